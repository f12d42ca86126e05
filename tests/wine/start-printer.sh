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
if port=$(sh "$(dirname "$0")/announced-port.sh" "$dir/output" "$(cat "$dir/pid")"); then
    echo "$port" >"$dir/port"
    exit 0
fi
cat "$dir/errors" >&2
exit 1
