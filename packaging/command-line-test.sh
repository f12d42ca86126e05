#!/usr/bin/env bash
# The programs' command lines: help and version on standard output with status 0, an unknown
# option a message on standard error and status 2, without opening the window; and the virtual
# printer and tarnwick's test label, which start Qt's application object, quiet and leaving
# nothing behind where the session names no runtime folder (cron, scripts, a bare ssh login).
# usage: command-line-test.sh WINDOW_PROGRAM VPRINTER_PROGRAM TARNWICK_PROGRAM VERSION
set -uo pipefail
window=$1 vprinter=$2 tarnwick=$3 version=$4
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# An empty pattern wants nothing at all; "any" takes whatever came (Qt may warn about the
# environment).
matches() {
    if [[ $1 == any ]]; then return 0; fi
    if [[ -z $1 ]]; then [[ ! -s $2 ]]; else grep -Eq -- "$1" "$2"; fi
}

# expect STATUS STDOUT_PATTERN STDERR_PATTERN -- COMMAND...
expect() {
    local status=$1 out=$2 err=$3
    shift 4
    timeout 20 "$@" >"$tmp/out" 2>"$tmp/err"
    local got=$?
    if [[ $got != "$status" ]] || ! matches "$out" "$tmp/out" || ! matches "$err" "$tmp/err"; then
        echo "FAIL: $* -> status $got (wanted $status)"
        echo "  stdout: $(head -c 400 "$tmp/out")"
        echo "  stderr: $(head -c 400 "$tmp/err")"
        failures=$((failures + 1))
    fi
}

expect 0 "^Tarnwick Support App ${version//./\\.}$" any -- "$window" --version
expect 0 '--version' any -- "$window" --help
expect 2 '' "Unknown option 'bogus'" -- "$window" --bogus
expect 2 '' "Unexpected argument 'extra'" -- "$window" extra
expect 0 "vprinter ${version//./\\.}$" '' -- "$vprinter" --version
expect 0 '--port N' '' -- "$vprinter" --help
expect 2 '' 'unknown option --bogus' -- "$vprinter" --bogus x

sessionless=(env -u XDG_RUNTIME_DIR TMPDIR="$tmp/temp")
mkdir "$tmp/temp"
"${sessionless[@]}" "$vprinter" --port 0 >"$tmp/vprinter.out" 2>"$tmp/vprinter.err" &
vprinter_pid=$!
for ((i = 0; i < 200; i++)); do
    grep -q '^vprinter listening on ' "$tmp/vprinter.out" && break
    kill -0 "$vprinter_pid" 2>/dev/null || break
    sleep 0.1
done
port=$(sed -n 's/^vprinter listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$tmp/vprinter.out")
if [[ -z $port ]]; then
    echo "FAIL: the virtual printer did not start: $(cat "$tmp/vprinter.err")"
    failures=$((failures + 1))
else
    expect 0 'test label printed' '' -- "${sessionless[@]}" "$tarnwick" test-label "127.0.0.1:$port"
fi
kill "$vprinter_pid" 2>/dev/null
wait "$vprinter_pid" 2>/dev/null
if [[ -s $tmp/vprinter.err ]]; then
    echo "FAIL: the virtual printer wrote to standard error: $(head -c 400 "$tmp/vprinter.err")"
    failures=$((failures + 1))
fi
if [[ -n $(ls -A "$tmp/temp") ]]; then
    echo "FAIL: left in the temporary folder: $(ls -A "$tmp/temp")"
    failures=$((failures + 1))
fi

((failures == 0)) && echo "command lines as expected"
exit $((failures > 0))
