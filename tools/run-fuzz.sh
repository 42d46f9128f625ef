#!/usr/bin/env bash
# Runs one libFuzzer target for FLIPSUM_FUZZ_SECONDS (default 20) seconds.
#   run-fuzz.sh <fuzzer> <work-corpus> <seed-corpus> [dictionary]
# New inputs go to the work corpus in the build tree; the seeds in the repository are only read.
set -euo pipefail
mkdir -p "$2"
dictionary=()
[[ -n "${4:-}" ]] && dictionary=(-dict="$4")
exec "$1" -max_total_time="${FLIPSUM_FUZZ_SECONDS:-20}" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 "${dictionary[@]}" "$2" "$3"
