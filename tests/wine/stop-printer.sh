#!/bin/sh
# Ends the virtual printer that start-printer.sh started.
# usage: stop-printer.sh DIR
set -eu
pid=$(cat "$1/pid")
kill "$pid" 2>/dev/null || exit 0
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || exit 0
    sleep 0.1
done
kill -KILL "$pid" 2>/dev/null || true
