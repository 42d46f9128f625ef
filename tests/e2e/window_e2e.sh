#!/usr/bin/env bash
# The window as a person handles it with the mouse: dragged by its header to a new place,
# which is stored when the button is released; folded by a tap on the header and unfolded
# by a tap on the small button.
#   window_e2e.sh <win64 build dir>
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"
trap stop_flipsum EXIT

# Size and place of the program's X window, as WIDTHxHEIGHT+X+Y.
geometry() {
    xwininfo -root -tree | awk '/"flipsum.exe"/ && $0 !~ /Default IME/ && $0 !~ /1x1\+/ {
        print $(NF-1); exit }'
}

expect_geometry() {
    local i now=
    for i in $(seq 30); do
        now=$(geometry)
        [[ "$now" == "$1" ]] && return 0
        sleep 0.1
    done
    echo "window is $now, expected $1 ($2)" >&2
    return 1
}

start_flipsum "$1"
expect_geometry 125x128+100+65 "first start"

# Drag by the header (between PASTE and the menu mark) 100 px right and 80 px down.
xdotool mousemove 180 70 mousedown 1
for step in 1 2 3 4 5; do
    xdotool mousemove $((180 + 20 * step)) $((70 + 16 * step))
    sleep 0.05
done
xdotool mouseup 1
expect_geometry 125x128+200+145 "after the drag"
x=$(setting MaxPosCalcX) y=$(setting MaxPosCalcY)
[[ "$x,$y" == "200,145" ]] || { echo "stored place is $x,$y, expected 200,145" >&2; exit 1; }

# A quick tap on the header folds the window into the small button at its own place.
click 280 150
expect_geometry 15x17+190+285 "folded"
[[ "$(setting Minimized)" == 1 ]] || { echo "Minimized not stored" >&2; exit 1; }

# A tap on the button unfolds it where the calculator was.
click 197 293
expect_geometry 125x128+200+145 "unfolded"
[[ "$(setting Minimized)" == 0 ]] || { echo "Minimized not cleared" >&2; exit 1; }
echo "window end to end: dragged to 200,145 and stored; folded and unfolded by taps"
