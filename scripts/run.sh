#!/usr/bin/env bash
# Installs what is missing, builds, starts the virtual printer and opens the window talking to it
# over the "USB" connection. Every label the window prints becomes a picture in build/labels/.
# Without a display the window opens under Xvfb and a screenshot is saved to
# screenshots/window.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build --target tarnwick-support vprinter

pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; }
trap cleanup EXIT

labels=$PWD/build/labels
mkdir -p "$labels"
rm -f "$labels"/label-*.png # numbering starts again at 0001
coproc VPRINTER { exec build/vprinter/vprinter --port 0 --log build/vprinter.log --labels "$labels"; }
pids+=("$VPRINTER_PID")
read -r -u "${VPRINTER[0]}" banner
port=${banner##*:}
echo "Virtual printer on 127.0.0.1:$port (log: build/vprinter.log)"
echo "Printed labels appear as pictures in $labels/ (label-0001.png, label-0002.png, ...)"
export PELCOM32_USB="tcp://127.0.0.1:$port"
# Names each picture as it is written, e.g. after a click on the test print button.
exec {announcements}<&"${VPRINTER[0]}"
sed -u 's/^label: /Label picture: /' <&"$announcements" &
pids+=("$!")

if [[ -n "${DISPLAY:-}" ]]; then
    build/app/tarnwick-support
    exit 0
fi

export DISPLAY=:97
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp &
pids+=("$!")
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

build/app/tarnwick-support &
pids+=("$!")
title="Tarnwick Printer Support App S-22.6.18"
for _ in $(seq 100); do xwininfo -root -tree | grep -q "$title" && break; sleep 0.1; done
sleep 1 # let the first paint finish
mkdir -p screenshots
xwd -root -silent | convert xwd:- screenshots/window.png
echo "No display: the window opened under Xvfb; screenshot saved to screenshots/window.png"
