#!/usr/bin/env bash
# Cross-builds the Windows program as a release into build-windows/: tarnwick-support.exe with
# Pelcom32.dll beside it, the command line tarnwick.exe, and the installer
# tarnwick-support-VERSION-win64.exe.
# usage: scripts/build-windows.sh [QT_PREFIX]
# The static Qt for Windows: QT_PREFIX or TARNWICK_QT_WINDOWS when given, else see
# scripts/windows-qt-prefix.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-windows-deps.sh
qt=$(scripts/windows-qt-prefix.sh "$@")
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DQT_HOST_PATH=/usr
cmake --build build-windows --parallel 2
(cd build-windows && cpack -G NSIS)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
echo "Built build-windows/tarnwick-support.exe, build-windows/Pelcom32.dll,"
echo "build-windows/tarnwick.exe and"
echo "build-windows/tarnwick-support-$version-win64.exe"
