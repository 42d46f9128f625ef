#!/usr/bin/env bash
# Installs every Debian package the builds and tests need. Idempotent: when all are
# present it only asks dpkg and returns.
set -euo pipefail

packages=(
    cmake make g++ clang libclang-rt-14-dev
    mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    wine wine64 fonts-wine
    xvfb xdotool xclip imagemagick x11-utils
    googletest libbenchmark-dev pkg-config libcairo2-dev
    python3 syncthing curl
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
