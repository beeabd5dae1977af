#!/usr/bin/env bash
# Installs the Debian packages that building and testing Quorlmont needs, when they are
# missing. Runs apt-get as root, or through sudo otherwise.
set -euo pipefail

packages=(
    cmake
    g++
    make
    libgtest-dev
    googletest
    libgmock-dev
    libbenchmark-dev
    juce-modules-source-data
    pkg-config
    libexpat1-dev
    libcairo2-dev
    libxcb1-dev
    libxcb-xtest0-dev
    xvfb
    fonts-dejavu-core
    libsndfile1-dev
    g++-mingw-w64-x86-64-posix
    wine
    wine64
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
