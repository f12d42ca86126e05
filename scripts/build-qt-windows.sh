#!/usr/bin/env bash
# Builds the static Qt for 64- or 32-bit Windows from Debian's own qt6-base source into PREFIX: Core, Gui,
# Widgets, Network, the windows and offscreen platforms and the image formats, cross-compiled
# with MinGW-w64. About an hour on 2 cores. Needs a deb-src line for bookworm, which it adds
# on the machine's existing mirror when there is none.
# usage: scripts/build-qt-windows.sh [--arch 64|32] PREFIX
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-arch.sh "$@"
prefix=$(realpath -m "${arguments[0]}")
repo=$PWD

scripts/install-windows-deps.sh
# shellcheck disable=SC2016 # apt's own field syntax
if ! apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx Sources; then
    mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    [[ -n $mirror ]] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)
    echo "deb-src $mirror bookworm main" >/etc/apt/sources.list.d/qt6-base-source.list
    apt-get update -qq
fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq --no-install-recommends dpkg-dev qt6-base-dev

work=$(mktemp -d "${TMPDIR:-/tmp}/qt6-windows.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-get source -qq qt6-base
source=$(find . -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
# The Windows platform plugin used an OpenGL helper even with OpenGL off.
patch -d "$source" -p1 <"$repo/packaging/windows/qt/qwindows-noopengl.patch"
"$repo/packaging/windows/qt/configure.sh" "$PWD/$source" "$PWD/build" "$prefix" \
    "$mingw_toolchain"
cmake --build build --parallel 2
cmake --install build
echo "Qt for Windows installed in $prefix"
