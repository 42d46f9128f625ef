#!/usr/bin/env bash
# The calculator on screens of 150 %, 200 % and 300 %, as a person uses it there: its window
# measures its size times the whole-number scale, keys clicked at their enlarged places
# compute, and a tap on the header folds it into an enlarged button that unfolds by a tap.
#   scaled_e2e.sh <win64 build dir>
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"
cleanup() {
    stop_flipsum
    drop_scaled_prefix
}
trap cleanup EXIT

# Key centres in the calculator's own pixels; the window's corner is at (100, 65).
declare -A keys=([4]=32,59 [3]=72,79 [x]=92,59 [=]=102,99 [COPY]=18,8 [header]=70,5)
click_at_scale() {
    local at=${keys[$1]}
    click $((100 + ${at%,*} * scale)) $((65 + ${at#*,} * scale))
}

for screen in 144:2 192:2 288:3; do
    dpi=${screen%:*} scale=${screen#*:}
    use_prefix_at_dpi "$1" "$dpi"
    wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
    wine "$1/shell/flipsum.exe" >/dev/null 2>&1 &
    flipsum_pid=$!
    open_size=$((125 * scale))x$((128 * scale))
    wait_for_window_of_size "$open_size" ||
        { echo "at $dpi dpi no ${open_size} window appeared" >&2; exit 1; }
    # The window's art, enlarged: the frame's last pixel and the title strip.
    wait_for_pixel $((100 + 125 * scale - 1)) $((65 + 128 * scale - 1)) '#000000' ||
        { echo "at $dpi dpi the frame is not at the enlarged corner" >&2; exit 1; }
    [[ "$(pixel $((100 + 70 * scale)) $((65 + 2 * scale)))" == '#00005F' ]] ||
        { echo "at $dpi dpi the title strip is not where it belongs" >&2; exit 1; }

    for k in 4 x 3 = COPY; do
        click_at_scale "$k"
    done
    copied=$(clipboard_becomes 12)
    [[ "$copied" == 12 ]] || { echo "at $dpi dpi 4 x 3 = COPY gave '$copied'" >&2; exit 1; }

    click_at_scale header
    folded_size=$((15 * scale))x$((17 * scale))
    wait_for_window_of_size "$folded_size" ||
        { echo "at $dpi dpi a tap on the header did not fold to ${folded_size}" >&2; exit 1; }
    folded=$(window_of_size "$folded_size")
    IFS='x+' read -r _ _ fx fy <<<"$folded"
    click $((fx + 7 * scale)) $((fy + 8 * scale))
    wait_for_window_of_size "$open_size" ||
        { echo "at $dpi dpi a tap on the folded button did not unfold" >&2; exit 1; }

    stop_flipsum
    flipsum_pid=
    drop_scaled_prefix
done
echo "scaled end to end: 150 %, 200 % and 300 %: sized, keys compute, folds and unfolds"
