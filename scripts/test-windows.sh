#!/usr/bin/env bash
# Cross-builds the tests for Windows (warnings as errors) and runs them under Wine through
# CTest: the core, command-layer, platform, library and window tests, the window on Windows'
# own platform under Xvfb. Both widths by default, each in a folder and a Wine prefix of its
# own: 64-bit in build-windows-test/, then 32-bit in build-windows-test-32/.
# usage: scripts/test-windows.sh [--arch 64|32 [QT_PREFIX]]
# (QT_PREFIX as for scripts/build-windows.sh: a prefix is of one width, so it needs --arch.)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} != --arch* ]]; then
    if (($#)); then
        echo "a Qt prefix is of one width: give --arch 64 or --arch 32 with it" >&2
        exit 2
    fi
    for arch in 64 32; do
        started=$SECONDS
        "$0" --arch "$arch"
        echo "The $arch-bit Windows tests took $((SECONDS - started)) s"
    done
    exit 0
fi
source scripts/windows-arch.sh "$@"

scripts/install-windows-deps.sh
qt=$(scripts/windows-qt-prefix.sh --arch "$arch" "${arguments[@]}")
build=$PWD/build-windows-test$arch_suffix
# The virtual printer and the reader of its label pictures run on the host.
[[ -f build-test/build.ninja ]] || cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTARNWICK_WERROR=ON
cmake --build build-test --parallel 2 --target vprinter label_codes
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$mingw_toolchain" -DQT_HOST_PATH=/usr \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)" -DTARNWICK_HOST_BUILD="$PWD/build-test"
cmake --build "$build" --parallel 2

pids=()
cleanup() {
    end_wine_session
    kill "${pids[@]}" 2>/dev/null || true
}
trap cleanup EXIT
unset DISPLAY # the tests' windows go to a display of their own
wine_prefix=$build/wine
source scripts/wine-session.sh

# Two pseudo-terminals joined back to back, mapped to COM8 and COM9 in the prefix: the library's
# serial test plays the printer on the second.
serial=$build/serial
rm -rf "$serial"
mkdir -p "$serial"
socat pty,raw,echo=0,link="$serial/a" pty,raw,echo=0,link="$serial/b" >/dev/null 2>&1 &
pids+=("$!")
for _ in $(seq 100); do [[ -e $serial/a && -e $serial/b ]] && break; sleep 0.1; done
ln -sfn "$(readlink -f "$serial/a")" "$WINEPREFIX/dosdevices/com8"
ln -sfn "$(readlink -f "$serial/b")" "$WINEPREFIX/dosdevices/com9"
export PELCOM32_TEST_SERIAL_PAIR=COM8,COM9

ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
