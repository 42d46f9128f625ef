#!/usr/bin/env bash
# Runs every benchmark executable of the host build, then, given a Win32 build, every one of
# its benchmark programs under Wine.
#   run-benchmarks.sh <host-build> [<win64-build>]
set -euo pipefail
build=$1
win=${2:-}
tools=$(cd "$(dirname "$0")" && pwd)
# The ink renderer is measured against cairo; without it that comparison would be missing.
if [[ ! -x "$build/bench/ink_render_bench" ]]; then
    echo "ink_render_bench was not built: cairo is missing (tools/install-deps.sh installs" \
         "libcairo2-dev; then configure $build again)" >&2
    exit 1
fi
for bench in "$build"/bench/*_bench; do
    [[ -x "$bench" ]] || continue
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.2
done
if [[ -n "$win" ]]; then
    for bench in "$win"/bench/*_bench.exe; do
        [[ -f "$bench" ]] || continue
        echo "== $(basename "$bench" .exe) (Wine)"
        "$tools/wine-session.sh" "$win" wine "$bench"
    done
fi
