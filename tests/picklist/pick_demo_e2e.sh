#!/usr/bin/env bash
# Drives the pick list with the real pointer and keyboard on the private X display: a click
# on a row picks it and the pressed row is painted in the selection colour; a drag from a
# row out of the list picks nothing; Down, Down, Enter picks the second row; typed digits
# narrow the list to the matching note, and two Escapes close it.
#   pick_demo_e2e.sh <win64-build-dir>
set -euo pipefail
build=$1
exe="$build/tests/picklist/pick_demo.exe"
work=$(mktemp -d)
demo=
trap '[[ -n "$demo" ]] && kill "$demo" 2>/dev/null; rm -rf "$work"' EXIT

start_demo() {
    xdotool mousemove 790 590
    # Emptied here, not only by the background job's redirection: that happens in the job,
    # after this shell may already have found the previous run's lines.
    : >"$work/out"
    wine "$exe" >>"$work/out" 2>/dev/null &
    demo=$!
    local i
    for i in $(seq 300); do
        grep -q "row height" "$work/out" 2>/dev/null && break
        sleep 0.1
    done
    row_height=$(tr -d '\r' <"$work/out" | sed -n 's/^row height \([0-9]*\)$/\1/p')
    [[ -n "$row_height" ]] || { echo "the demo did not start"; exit 1; }
    sleep 1 # until the list is shown
}

finish_demo() {
    local expected=$1 i
    for i in $(seq 150); do
        kill -0 "$demo" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$demo" 2>/dev/null; then
        echo "the list did not end (expected picked $expected)"
        exit 1
    fi
    wait "$demo" || true
    demo=
    local picked
    picked=$(sed -n 's/^picked //p' "$work/out" | tr -d '\r')
    if [[ "$picked" != "$expected" ]]; then
        echo "expected picked $expected, got '${picked}'"
        exit 1
    fi
}

# The middle of row `n` on the screen: one border pixel, then the rows.
row_y() { echo $((100 + 1 + $1 * row_height + row_height / 2)); }

start_demo
xdotool mousemove 110 "$(row_y 3)" mousedown 1
sleep 0.3
import -window root "$work/pressed.png"
colour=$(convert "$work/pressed.png" -crop "1x1+102+$(row_y 3)" -format '%[hex:p{0,0}]' info:)
xdotool mouseup 1
finish_demo 503
[[ "$colour" == 000082* ]] || { echo "pressed row painted $colour, not the selection colour"; exit 1; }

start_demo
xdotool mousemove 110 "$(row_y 3)" mousedown 1 mousemove 600 "$(row_y 3)" mouseup 1
finish_demo 0

start_demo
xdotool key Down Down Return
finish_demo 501

# Typing narrows the list to the matching notes and Enter opens the first; Escape takes the
# typed text back first and closes the list the second time.
start_demo
xdotool type 15
xdotool key Return
finish_demo 515

start_demo
xdotool type 1
xdotool key Escape Escape
finish_demo 0

echo "5 passed, 0 failed"
