#!/usr/bin/env bash
# The bash completion as bash runs it: the completion function called on command lines, what it
# offers checked against the program's own help, preset list and configuration files.
# usage: completion-test.sh COMPLETION_FILE TARNWICK_PROGRAM VPRINTER_PROGRAM
set -uo pipefail
completion=$(realpath "$1") tarnwick=$(realpath "$2") vprinter=$(realpath "$3")
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
# shellcheck source=/dev/null
source "$completion"

# The candidates for a command line whose words are the arguments, the last being completed,
# one a line, sorted.
offered() {
    COMP_WORDS=("$tarnwick" "$@")
    COMP_CWORD=$#
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _tarnwick 2>/dev/null
    ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

# expect WANTED -- WORD...: WANTED one candidate a line.
expect() {
    local wanted=$1
    shift 2
    local got
    got=$(offered "$@")
    if [[ $got != "$(printf '%s' "$wanted" | LC_ALL=C sort)" ]]; then
        echo "FAIL: tarnwick $* <Tab>"
        diff <(printf '%s\n' "$wanted" | LC_ALL=C sort) <(printf '%s\n' "$got") | sed 's/^/  /'
        failures=$((failures + 1))
    fi
}


commands=$("$tarnwick" --help | sed -n '/^Subcommands:/,$s/^  \([a-z][a-z-]*\) .*/\1/p')
[[ -n $commands ]] || { echo "FAIL: no commands in tarnwick --help"; exit 1; }
expect "$commands
--help
--version" -- ""
expect "read" -- re
expect "$commands" -- help ""

# Each command is offered the options its help lists, and no other.
for command in $commands; do
    [[ $command == help ]] && continue
    options=$("$tarnwick" "$command" --help | grep -oE '^ +(-[a-z],)?--[a-z][a-z-]*' |
        sed 's/.*\(--\)/\1/')
    expect "$options" -- "$command" --
done
expect "--help
--json
--transcript" -- purge --

# A value that is a number or a port is no file.
touch "labels one.prn" "labels two.prn" good.json
mkdir backups
for option in "apply --jobs" "apply --canary" "scan --port"; do
    read -ra words <<<"$option"
    expect "" -- "${words[@]}" ""
done
# A name with blanks is one candidate; a folder is offered where one is wanted.
expect "labels one.prn" -- send "labels o"
expect "labels one.prn
labels two.prn" -- send --transcript "lab"
expect "backups" -- apply --backup-dir ""
expect "good.json" -- apply good
expect "usb
usb:" -- apply good.json us

# The presets by name for the command of query, and printers after it.
presets=$("$tarnwick" query --list | cut -d ' ' -f 1)
expect "$presets" -- query ""
expect "factory-reset" -- query fac
expect "usb
usb:" -- query status us

# --only: the fields of a configuration file, one after another, those given kept and not
# offered again.
"$vprinter" --port 0 >vprinter.out 2>vprinter.err &
vprinter_pid=$!
for ((i = 0; i < 200; i++)); do
    grep -q '^vprinter listening on ' vprinter.out && break
    kill -0 "$vprinter_pid" 2>/dev/null || break
    sleep 0.1
done
port=$(sed -n 's/^vprinter listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' vprinter.out)
if [[ -n $port ]] && "$tarnwick" read "127.0.0.1:$port" --save saved.json >/dev/null; then
    fields=$(python3 -c 'import json, sys; print("\n".join(json.load(open(sys.argv[1]))["setup"]))' \
        saved.json)
    expect "$fields" -- apply --only ""
    expect "darkness,speed" -- apply --only darkness,sp
    expect "$(grep -vx darkness <<<"$fields" | sed 's/^/darkness,/')" -- apply --only darkness,
else
    echo "FAIL: no configuration read from the virtual printer: $(cat vprinter.err)"
    failures=$((failures + 1))
fi
kill "$vprinter_pid" 2>/dev/null
wait "$vprinter_pid" 2>/dev/null

((failures == 0)) && echo "completion as expected"
exit $((failures > 0))
