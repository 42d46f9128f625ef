#!/usr/bin/env bash
# Starts flipsum.exe under Wine in the build tree's prefix. On the user's display when
# there is one; otherwise on a private Xvfb, with a screenshot saved and its path printed.
# Runs until the program ends or Ctrl+C.
set -uo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
build=$1
. "$tools/wine-env.sh" "$build"
flipsum_wine_prefix
exe="$flipsum_build_dir/shell/flipsum.exe"

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
    exec wine "$exe"
fi

"$tools/wine-session.sh" "$build" bash -c '
    wine "$1" &
    program=$!
    sleep 3
    shot="$2/flipsum-screenshot.png"
    import -window root "$shot" && echo "Screenshot: $shot (display $DISPLAY)"
    echo "flipsum is running; press Ctrl+C to stop."
    wait $program' _ "$exe" "$flipsum_build_dir"
