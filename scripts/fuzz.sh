#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for a bounded time, starting from
# its seed corpus (tests/fuzz/corpus). Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] (default 60).
# New inputs go to build-fuzz/corpus/<target>; crashes to build-fuzz/crashes/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-deps.sh
if ! dpkg-query -W -f='${Status}' clang libclang-rt-dev 2>/dev/null | grep -q "install ok installed"; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNWICK_FUZZ=ON >/dev/null
targets=(config_reply number_text split_delimited reply_reader pcx_image vprinter_stream)
cmake --build build-fuzz --target "${targets[@]/%/_fuzzer}"

printf '%-18s %12s %10s\n' target executions "exec/s"
for target in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$target
    crashes=build-fuzz/crashes/$target
    mkdir -p "$corpus" "$crashes"
    log=build-fuzz/$target.log
    status=0
    build-fuzz/tests/fuzz/${target}_fuzzer -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1 ||
        status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    printf '%-18s %12s %10s\n' "$target" "${runs:-?}" "${rate:-?}"
    if ((status != 0)); then
        echo "  $target found a fault: see $log and $crashes" >&2
    fi
done
