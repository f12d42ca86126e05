#!/bin/sh
# Prints the port a virtual printer announces on its standard output, which goes to OUTPUT_FILE,
# once it has. The file may not exist yet: the printer's start in the background creates it.
# usage: announced-port.sh OUTPUT_FILE PID
set -eu
output=$1 pid=$2
# It announces its port within milliseconds; the bound only ends a start that failed.
for _ in $(seq 300); do
    if [ -f "$output" ]; then
        port=$(sed -n 's/^vprinter listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$output")
        if [ -n "$port" ]; then
            echo "$port"
            exit 0
        fi
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
echo "the virtual printer announced no port" >&2
exit 1
