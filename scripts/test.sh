#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test
# headless, the package test included, as many at a time as the machine has cores.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# One compile per library rather than per file: the quickest fresh build. The sanitized build
# (scripts/test-sanitize.sh) still compiles each file on its own.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_WERROR=ON -DCMAKE_UNITY_BUILD=ON
cmake --build build-test
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j "$(nproc)"
