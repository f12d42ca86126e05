#!/usr/bin/env bash
# Builds a release and runs every benchmark, one section each. Timings, not tests.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null

echo "== virtual printer: label render =="
cmake --build build-bench --target vprinter_render_bench
QT_QPA_PLATFORM=offscreen build-bench/bench/vprinter_render_bench
