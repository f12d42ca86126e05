#!/usr/bin/env bash
# The two programs' command lines: help and version on standard output with status 0, an
# unknown option a message on standard error and status 2, without opening the window.
# usage: command-line-test.sh WINDOW_PROGRAM VPRINTER_PROGRAM VERSION
set -uo pipefail
window=$1 vprinter=$2 version=$3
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

((failures == 0)) && echo "command lines as expected"
exit $((failures > 0))
