#!/usr/bin/env bash
# Prints the folder of the static Qt for Windows of one width, making it first if needed: the
# prefix given (argument, or TARNWICK_QT_WINDOWS for 64-bit and TARNWICK_QT_WINDOWS32 for
# 32-bit), else one unpacked before into build-windows-qt/, else the shared archive beside the
# repository unpacked there, else one built from Debian's source (about an hour,
# scripts/build-qt-windows.sh).
# usage: scripts/windows-qt-prefix.sh [--arch 64|32] [QT_PREFIX]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-arch.sh "$@"

if ((arch == 64)); then
    given=${arguments[0]:-${TARNWICK_QT_WINDOWS:-}}
else
    given=${arguments[0]:-${TARNWICK_QT_WINDOWS32:-}}
fi
if [[ -n $given ]]; then
    [[ -f $given/lib/cmake/Qt6/qt.toolchain.cmake ]] || {
        echo "no Qt for Windows in $given" >&2
        exit 1
    }
    realpath "$given"
    exit 0
fi

home=$PWD/build-windows-qt
prefix=$home/qt6-win$arch-static
archive=../shared/toolchains/qt6-base-6.4.2-win$arch-mingw-static.tar.gz
if [[ ! -f $prefix/lib/cmake/Qt6/qt.toolchain.cmake ]]; then
    mkdir -p "$home"
    if [[ -f $archive ]]; then
        tar -xzf "$archive" -C "$home" >&2
    else
        scripts/build-qt-windows.sh --arch "$arch" "$prefix" >&2
    fi
fi
echo "$prefix"
