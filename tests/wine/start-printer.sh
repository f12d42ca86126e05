#!/bin/sh
# Starts the virtual printer for the tests under Wine: its port goes to DIR/port, its output
# (the label pictures it drew) to DIR/output.
# usage: start-printer.sh VPRINTER DIR SERIAL
set -eu
vprinter=$1 dir=$2 serial=$3
rm -rf "$dir"
mkdir -p "$dir/labels"
# A session of its own and none of CTest's pipes: CTest waits for whoever holds them.
setsid "$vprinter" --port 0 --dpi 300 --serial "$serial" --labels "$dir/labels" \
    --log "$dir/received.log" >"$dir/output" 2>"$dir/errors" </dev/null &
echo $! >"$dir/pid"
# It announces its port within milliseconds; the bound only ends a start that failed.
for _ in $(seq 300); do
    port=$(sed -n 's/^vprinter listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$dir/output")
    if [ -n "$port" ]; then
        echo "$port" >"$dir/port"
        exit 0
    fi
    kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
    sleep 0.1
done
echo "the virtual printer announced no port" >&2
cat "$dir/errors" >&2
exit 1
