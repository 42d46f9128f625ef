#!/usr/bin/env bash
# Runs every benchmark executable of the host build.
set -euo pipefail
build=$1
found=0
for bench in "$build"/bench/*_bench; do
    [[ -x "$bench" ]] || continue
    found=1
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.2
done
[[ $found -eq 1 ]] || echo "no benchmarks built"
