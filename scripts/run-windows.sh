#!/usr/bin/env bash
# Runs the Windows build under Wine against the virtual printer, as scripts/run.sh does on
# Linux: the virtual printer (a Linux program) on a free loopback port, the program with its
# USB connection pointing there, so the start-up read fills the label page. Every label printed
# becomes a picture in build-windows/labels/. Without a display the window opens under Xvfb,
# a screenshot is saved to screenshots/window-windows.png and the script stops there.
# usage: scripts/run-windows.sh [QT_PREFIX]   (as for scripts/build-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -f build-windows/build.ninja ]]; then
    scripts/install-windows-deps.sh
    cmake --build build-windows --parallel 2
else
    scripts/build-windows.sh "$@"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build --target vprinter

pids=()
cleanup() {
    end_wine_session
    kill "${pids[@]}" 2>/dev/null || true
}
trap cleanup EXIT

labels=$PWD/build-windows/labels
mkdir -p "$labels"
rm -f "$labels"/label-*.png
coproc VPRINTER { exec build/vprinter/vprinter --port 0 --log build-windows/vprinter.log --labels "$labels"; }
pids+=("$VPRINTER_PID")
read -r -u "${VPRINTER[0]}" banner
port=${banner##*:}
echo "Virtual printer on 127.0.0.1:$port (log: build-windows/vprinter.log)"
echo "Printed labels appear as pictures in $labels/"
# Wine hands the environment on to the Windows program.
export PELCOM32_USB="tcp://127.0.0.1:$port"
exec {announcements}<&"${VPRINTER[0]}"
sed -u 's/^label: /Label picture: /' <&"$announcements" &
pids+=("$!")

had_display=${DISPLAY:-}
wine_prefix=$PWD/build-windows/wine
source scripts/wine-session.sh

if [[ -n $had_display ]]; then
    wine build-windows/tarnwick-support.exe
    exit 0
fi

wine build-windows/tarnwick-support.exe &
pids+=("$!")
title="Tarnwick Printer Support App S-22.6.18"
for _ in $(seq 300); do xwininfo -root -tree | grep -q "$title" && break; sleep 0.1; done
sleep 2 # let the first paint finish
mkdir -p screenshots
xwd -root -silent | convert xwd:- screenshots/window-windows.png
echo "No display: the window opened under Xvfb; screenshot saved to screenshots/window-windows.png"
