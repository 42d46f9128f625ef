#!/usr/bin/env bash
# Runs a command with a private Wine world: the build tree's prefix, a persistent
# wineserver, a private Xvfb display on a free number and a keeper window that stops
# CTest from waiting on Wine's desktop process. Everything started here is stopped
# here, by process id, whatever the command's outcome.
#   wine-session.sh <build-dir> command [args...]
set -uo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
build=$1
shift
. "$tools/wine-env.sh" "$build"

xvfb_pid= keeper_pid= server_started=
cleanup() {
    [[ -n "$keeper_pid" ]] && kill "$keeper_pid" 2>/dev/null
    [[ -n "$server_started" ]] && wineserver -k 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_xvfb() {
    local n
    for n in $(seq 90 190); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        local i
        for i in $(seq 50); do
            if ! kill -0 "$xvfb_pid" 2>/dev/null; then
                xvfb_pid=
                break # lost the race for this number; try the next
            fi
            if [[ -e /tmp/.X11-unix/X$n ]]; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
    done
    echo "wine-session: no free X display" >&2
    return 1
}

start_xvfb || exit 1
flipsum_wine_prefix
wineserver -p && server_started=1
export FLIPSUM_WINE_SESSION=1

keeper="$build/tools/keeper/keeper.exe"
if [[ -f "$keeper" ]]; then
    ready="$flipsum_build_dir/.keeper-ready"
    rm -f "$ready"
    wine "$keeper" "Z:$ready" >/dev/null 2>&1 </dev/null &
    keeper_pid=$!
    # The command starts only once Wine's desktop belongs to the keeper.
    for _ in $(seq 100); do
        [[ -e "$ready" ]] && break
        sleep 0.1
    done
    rm -f "$ready"
fi

"$@"
