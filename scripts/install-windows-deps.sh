#!/usr/bin/env bash
# Installs, as root on Debian 12, what the Windows builds, their installers and their runs under
# Wine need: the MinGW-w64 compilers of both widths (posix threads: the win32 variant lacks
# std::mutex), Qt's host tools, NSIS, Wine, GoogleTest's sources, the Chinese locale Wine runs
# in, and the Linux build's own packages for the virtual printer.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    g++-mingw-w64-i686-posix binutils-mingw-w64-i686
    qt6-base-dev-tools nsis googletest
    wine wine64 wine32:i386 xvfb x11-utils fonts-wqy-microhei
    libcups2:i386 # 32-bit Wine reaches the print scheduler through its own libcups
    socat # two joined pseudo-terminals stand in for a wired pair of COM ports
    locales
)
# 32-bit Wine comes from Debian's i386 side (its apt-get update follows in install-deps.sh).
if ! grep -qx i386 <<<"$(dpkg --print-foreign-architectures)"; then
    dpkg --add-architecture i386
fi
scripts/install-deps.sh "${packages[@]}"
# Wine names the files of the Linux side in the locale's character set: without the locale, a
# file with a Chinese name cannot even be made.
if ! locale -a 2>/dev/null | grep -qx 'zh_CN.utf8'; then
    localedef -i zh_CN -c -f UTF-8 -A /usr/share/locale/locale.alias zh_CN.UTF-8
fi
