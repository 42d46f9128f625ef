#!/usr/bin/env bash
# CTest's emulator for Windows executables: wine-run.sh <build-dir> program.exe [args...]
# Inside a wine-session.sh the environment is already set; alone it sets up the prefix.
set -euo pipefail
tools=$(dirname "$0")
build=$1
shift
if [[ -z "${FLIPSUM_WINE_SESSION:-}" ]]; then
    . "$tools/wine-env.sh" "$build"
    flipsum_wine_prefix
fi
exec wine "$@"
