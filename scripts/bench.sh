#!/usr/bin/env bash
# Builds a release and runs every benchmark, one section each. Timings, not tests; loopback
# only, a few minutes in all.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# The references the benchmarks compare with.
command -v socat >/dev/null || { apt-get update -qq && apt-get install -y -qq socat >/dev/null; }
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null

echo "== virtual printer: label render =="
cmake --build build-bench --target vprinter_render_bench
QT_QPA_PLATFORM=offscreen build-bench/bench/vprinter_render_bench

echo "== terminal and start-up, side by side with their references =="
cmake --build build-bench --target terminal_bench empty_window_bench vprinter
python3 bench/terminal_bench.py build-bench

echo "== the command line on a fleet of virtual printers =="
cmake --build build-bench --target tarnwick vprinter
python3 bench/fleet_bench.py build-bench

echo "== the exporter on a fleet of 4096 virtual printers =="
cmake --build build-bench --target tarnwick-exporter vprinter
python3 bench/exporter_bench.py build-bench
