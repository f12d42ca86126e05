#!/usr/bin/env bash
# Cross-builds the tests for Windows (warnings as errors) into build-windows-test/ and runs them
# under Wine through CTest: the core, command-layer, platform and window tests, the window on
# Windows' own platform under Xvfb.
# usage: scripts/test-windows.sh [QT_PREFIX] (as for scripts/build-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-windows-deps.sh
qt=$(scripts/windows-qt-prefix.sh "$@")
# The virtual printer and the reader of its label pictures run on the host.
[[ -f build-test/build.ninja ]] || cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTARNWICK_WERROR=ON
cmake --build build-test --parallel 2 --target vprinter label_codes
cmake -S . -B build-windows-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DQT_HOST_PATH=/usr \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)" -DTARNWICK_HOST_BUILD="$PWD/build-test"
cmake --build build-windows-test --parallel 2

pids=()
cleanup() {
    end_wine_session
    kill "${pids[@]}" 2>/dev/null || true
}
trap cleanup EXIT
unset DISPLAY # the tests' windows go to a display of their own
wine_prefix=$PWD/build-windows-test/wine
source scripts/wine-session.sh
ctest --test-dir build-windows-test --output-on-failure --parallel 2
