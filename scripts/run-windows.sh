#!/usr/bin/env bash
# Runs the Windows build under Wine against the virtual printer, as scripts/run.sh does on
# Linux: the virtual printer (a Linux program) on a free loopback port, the program with its
# USB connection pointing there, so the start-up read fills the label page. Every label printed
# becomes a picture in the build's labels/ folder. Without a display the window opens under
# Xvfb, a screenshot is saved to screenshots/window-windows.png (window-windows-32.png for the
# 32-bit build) and the script stops there.
# usage: scripts/run-windows.sh [--arch 64|32] [QT_PREFIX]   (as for scripts/build-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-arch.sh "$@"
build=build-windows$arch_suffix

if [[ -f $build/build.ninja ]]; then
    scripts/install-windows-deps.sh
    cmake --build "$build" --parallel 2
else
    scripts/build-windows.sh --arch "$arch" "${arguments[@]}"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build --target vprinter

pids=()
cleanup() {
    end_wine_session
    kill "${pids[@]}" 2>/dev/null || true
}
trap cleanup EXIT

labels=$PWD/$build/labels
mkdir -p "$labels"
rm -f "$labels"/label-*.png
coproc VPRINTER { exec build/vprinter/vprinter --port 0 --log "$build/vprinter.log" --labels "$labels"; }
pids+=("$VPRINTER_PID")
read -r -u "${VPRINTER[0]}" banner
port=${banner##*:}
echo "Virtual printer on 127.0.0.1:$port (log: $build/vprinter.log)"
echo "Printed labels appear as pictures in $labels/"
# Wine hands the environment on to the Windows program.
export PELCOM32_USB="tcp://127.0.0.1:$port"
exec {announcements}<&"${VPRINTER[0]}"
sed -u 's/^label: /Label picture: /' <&"$announcements" &
pids+=("$!")

had_display=${DISPLAY:-}
wine_prefix=$PWD/$build/wine
source scripts/wine-session.sh

if [[ -n $had_display ]]; then
    wine "$build/tarnwick-support.exe"
    exit 0
fi

wine "$build/tarnwick-support.exe" &
pids+=("$!")
title="Tarnwick Printer Support App S-22.6.18"
for _ in $(seq 300); do xwininfo -root -tree | grep -q "$title" && break; sleep 0.1; done
sleep 2 # let the first paint finish
mkdir -p screenshots
screenshot=screenshots/window-windows$arch_suffix.png
xwd -root -silent | convert xwd:- "$screenshot"
echo "No display: the window opened under Xvfb; screenshot saved to $screenshot"
