#!/bin/sh
# Ends the scheduler that start-cups.sh started.
# usage: stop-cups.sh ROOT
set -eu
pid=$(cat "$1/pid" 2>/dev/null) || exit 0
kill "$pid" 2>/dev/null || exit 0
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || exit 0
    sleep 0.1
done
kill -KILL "$pid" 2>/dev/null || true
