#!/usr/bin/env bash
# Saves a picture of every page of the window, offscreen, to build-test/screenshots/ (the test
# build of scripts/test.sh, so the two share their work).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_WERROR=ON
cmake --build build-test --target window_screenshots
QT_QPA_PLATFORM=offscreen build-test/tests/window/window_screenshots
ls build-test/screenshots
