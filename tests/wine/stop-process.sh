#!/bin/sh
# Ends the process that a start script of these tests started (the virtual printer, the private
# scheduler): the one its folder's pid file names, if it ever started.
# usage: stop-process.sh DIR
set -eu
pid=$(cat "$1/pid" 2>/dev/null) || exit 0
kill "$pid" 2>/dev/null || exit 0
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || exit 0
    sleep 0.1
done
kill -KILL "$pid" 2>/dev/null || true
