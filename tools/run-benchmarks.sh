#!/usr/bin/env bash
# Runs every benchmark executable of the host build, then, given a Win32 build, every one of
# its benchmark programs under Wine.
#   run-benchmarks.sh <host-build> [<win64-build>]
set -euo pipefail
build=$1
win=${2:-}
tools=$(cd "$(dirname "$0")" && pwd)
found=0
for bench in "$build"/bench/*_bench; do
    [[ -x "$bench" ]] || continue
    found=1
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.2
done
[[ $found -eq 1 ]] || echo "no benchmarks built"
if [[ -n "$win" ]]; then
    for bench in "$win"/bench/*_bench.exe; do
        [[ -f "$bench" ]] || continue
        echo "== $(basename "$bench" .exe) (Wine)"
        "$tools/wine-session.sh" "$win" wine "$bench"
    done
fi
