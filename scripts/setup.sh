#!/usr/bin/env bash
# Installs the Debian packages that building and testing Quorlmont needs, when they are
# missing. Runs apt-get as root, or through sudo otherwise.
#
# QUORLMONT_BUILD_WINDOWS=OFF leaves out what only the 64-bit Windows module needs: mingw-w64,
# Wine with an X server for its Direct2D drawing (Xvfb, Mesa), and expat's Debian source package,
# which the cross build compiles for Windows (it needs a deb-src entry, added here for the
# release that /etc/os-release names when apt has none).
set -euo pipefail

packages=(
    clang-format-14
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
    libfontconfig-dev
    libxcb1-dev
    libxcb-xtest0-dev
    xvfb
    fonts-dejavu-core
    libsndfile1-dev
)

windows="${QUORLMONT_BUILD_WINDOWS:-ON}"
case "$windows" in
ON | on | 1 | TRUE | true | YES | yes) windows=ON ;;
*) windows=OFF ;;
esac
if [ "$windows" = ON ]; then
    packages+=(
        g++-mingw-w64-x86-64-posix
        wine
        wine64
        libgl1-mesa-dri
        dpkg-dev
    )
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
need_root() {
    if [ ${#as_root[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
        echo "setup: need root or sudo to $1" >&2
        exit 1
    fi
}

export DEBIAN_FRONTEND=noninteractive
updated=no

# apt-get source (expat for the Windows build) reads the archive's source indices.
deb_src_file=/etc/apt/sources.list.d/quorlmont-deb-src.sources
if [ "$windows" = ON ] && ! apt-cache showsrc expat 2>/dev/null | grep -q '^Package: expat$'; then
    if [ ! -e "$deb_src_file" ]; then
        # The source archive of the release this machine runs.
        codename=$( (. /etc/os-release && echo "${VERSION_CODENAME:-}") 2>/dev/null || true)
        if [ -z "$codename" ]; then
            echo "setup: /etc/os-release names no VERSION_CODENAME, so the Debian release for" \
                "$deb_src_file is unknown; add a deb-src entry for expat to apt yourself" >&2
            exit 1
        fi
        need_root "add $deb_src_file"
        echo "setup: adding Debian's source archive for $codename to apt ($deb_src_file)"
        "${as_root[@]}" tee "$deb_src_file" >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    fi
    "${as_root[@]}" apt-get update -qq
    updated=yes
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

need_root "install: ${missing[*]}"
echo "setup: installing ${missing[*]}"
if [ "$updated" = no ]; then
    "${as_root[@]}" apt-get update -qq
fi
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
