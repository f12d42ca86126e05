#!/bin/sh
# tarnwick.exe under Wine against virtual printers on the host: read saves a printer's
# configuration, apply puts a changed one back and reads it back, diff then finds them equal;
# a fleet of three is read at once.
# usage: cli-under-wine.sh TARNWICK_EXE VPRINTER WORK_DIR
set -eu
tarnwick=$1 vprinter=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
cd "$work"
setsid "$vprinter" --port 0 --serial WINE000042 >printer.out 2>printer.err </dev/null &
printer=$!
setsid "$vprinter" --fleet 3 --port 0 >fleet.out 2>fleet.err </dev/null &
fleet=$!
trap 'kill $printer $fleet 2>/dev/null || true' EXIT
port=$(sh "$here/announced-port.sh" printer.out $printer)
fail() { echo "FAIL: $*" >&2; exit 1; }

wine "$tarnwick" read "127.0.0.1:$port" --save saved/ >read.txt || fail "read: $(cat read.txt)"
grep -q 'serial  *WINE000042' read.txt || fail "read shows no serial: $(cat read.txt)"
[ -f saved/WINE000042.json ] || fail "read saved no file named by the serial"
sed 's/"darkness": [0-9]*/"darkness": 13/' saved/WINE000042.json >wanted.json
wine "$tarnwick" apply wanted.json "127.0.0.1:$port" --backup-dir backups >apply.txt ||
    fail "apply: $(cat apply.txt)"
ls backups/backup-WINE000042-*.json >/dev/null || fail "apply kept no backup"
wine "$tarnwick" diff wanted.json "127.0.0.1:$port" >diff.txt || fail "diff after apply: $(cat diff.txt)"
if wine "$tarnwick" diff saved/WINE000042.json wanted.json >diff.txt; then
    fail "diff found no difference"
fi
grep -q 'darkness' diff.txt || fail "diff does not name the field: $(cat diff.txt)"
for _ in $(seq 300); do grep -q '^vprinter fleet ready' fleet.out && break; sleep 0.1; done
fleet_printers=$(sed -n 's/^vprinter listening on \([0-9.:]*\) serial .*/\1/p' fleet.out)
[ "$(echo "$fleet_printers" | grep -c .)" -eq 3 ] || fail "the fleet announced: $(cat fleet.out)"
# shellcheck disable=SC2086 # one argument a printer
wine "$tarnwick" read $fleet_printers --json >fleet-read.txt || fail "fleet read: $(cat fleet-read.txt)"
[ "$(grep -c '"ok":true' fleet-read.txt)" -eq 3 ] || fail "fleet read: $(cat fleet-read.txt)"
echo "tarnwick.exe reads, applies and compares under Wine, and reads a fleet"
