#!/usr/bin/env bash
# Runs the whole suite of an existing test build (not the package test) twice at the same time,
# each as many tests at a time as the machine has cores: a hidden race or a bound that only an
# idle machine keeps shows here first. Both runs must pass.
# usage: test-under-load.sh [BUILD_DIR]   (default build-test, made by scripts/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-test}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
run() {
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)" \
        -LE package >"$logs/$1.log" 2>&1
}
run first &
first=$!
run second &
second=$!
status=0
wait "$first" || status=1
wait "$second" || status=1
for name in first second; do
    echo "== $name run"
    if ((status)); then cat "$logs/$name.log"; else tail -n 3 "$logs/$name.log"; fi
done
exit "$status"
