#!/usr/bin/env bash
# Cross-builds the Windows program as a release: tarnwick-support.exe with Pelcom32.dll beside
# it, the command line tarnwick.exe, and the installer. 64-bit by default, into build-windows/
# with the installer tarnwick-support-VERSION-win64.exe; with --arch 32 into build-windows-32/
# with tarnwick-support-VERSION-win32.exe, the build that can load a 32-bit Pelcom32.dll.
# usage: scripts/build-windows.sh [--arch 64|32] [QT_PREFIX]
# The static Qt for Windows: QT_PREFIX or TARNWICK_QT_WINDOWS (TARNWICK_QT_WINDOWS32) when
# given, else see scripts/windows-qt-prefix.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-arch.sh "$@"

scripts/install-windows-deps.sh
qt=$(scripts/windows-qt-prefix.sh --arch "$arch" "${arguments[@]}")
build=build-windows$arch_suffix
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$mingw_toolchain" -DQT_HOST_PATH=/usr
cmake --build "$build" --parallel 2
(cd "$build" && cpack -G NSIS)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
echo "Built $build/tarnwick-support.exe, $build/Pelcom32.dll,"
echo "$build/tarnwick.exe and"
echo "$build/tarnwick-support-$version-win$arch.exe"
