#!/usr/bin/env bash
# Photographs the calculator as a screen of a given resolution shows it, with a number on
# its display, in a private Wine session and a copy of the build's prefix set to that
# resolution.
#   screenshot-scaled.sh <win64 build dir> <dpi> <output.png>
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
dpi=$2
out=$(realpath -m "$3")

if [[ -z "${FLIPSUM_WINE_SESSION:-}" ]]; then
    exec "$tools/wine-session.sh" "$build" "$0" "$build" "$dpi" "$out"
fi

. "$tools/../tests/e2e/e2e_lib.sh"
cleanup() {
    stop_flipsum
    drop_scaled_prefix
}
trap cleanup EXIT

scale=$(((dpi + 48) / 96))
((scale >= 1)) || scale=1
size=$((125 * scale))x$((128 * scale))
use_prefix_at_dpi "$build" "$dpi"
wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
wine "$build/shell/flipsum.exe" >/dev/null 2>&1 &
flipsum_pid=$!
wait_for_window_of_size "$size" || { echo "no ${size} window appeared" >&2; exit 1; }
# 435 on the display: the keys 4, 3 and 5 at their enlarged places.
for key in 32,59 72,79 52,59; do
    click $((100 + ${key%,*} * scale)) $((65 + ${key#*,} * scale))
done
xdotool mousemove 0 0
sleep 0.5
import -window root -crop "$(window_of_size "$size")" +repage "$out"
echo "$out: $size at $dpi dpi"
