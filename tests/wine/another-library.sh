#!/bin/sh
# The program file as built, under Wine beside a Pelcom32.dll that is not the library: beside
# the recording stand-in it starts and reads the printer through it, call by call; beside a DLL
# that lacks operations the program imports, the loader names each of them.
# usage: another-library.sh PROGRAM STAND_IN_DLL INCOMPLETE_DLL WORK_DIR
set -eu
program=$1 stand_in=$2 incomplete=$3 work=$4
rm -rf "$work"
mkdir -p "$work/stand-in" "$work/incomplete"
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$program" "$stand_in" "$work/stand-in/"
printf '\r\nTW-2408 V1.2.3 Build\r\nUSB S/N: ABC123\r\n' >"$work/reply"
# Its output goes to files: a program left running would hold CTest's.
PELCOM32_STAND_IN_LOG=$(winepath -w "$work/calls.log") \
    PELCOM32_STAND_IN_REPLY=$(winepath -w "$work/reply") \
    wine "$work/stand-in/$(basename "$program")" >"$work/out" 2>"$work/err" </dev/null &
started=$!
trap 'kill $started 2>/dev/null || true' EXIT
for _ in $(seq 600); do
    grep -q '^closeport()' "$work/calls.log" 2>/dev/null && break
    kill -0 $started 2>/dev/null || fail "the program ended beside the stand-in: $(cat "$work/err")"
    sleep 0.1
done
expected='openport(6)
sendcommand(^XSET,NETCONFIG\r\n^XGET,CONFIG)
RcvBuf(2049)
RcvBuf(2049)
closeport()'
[ "$(cat "$work/calls.log" 2>/dev/null)" = "$expected" ] ||
    fail "the start-up read through the stand-in: $(cat "$work/calls.log" 2>/dev/null)"
kill $started
wait $started 2>/dev/null || true

# Windows' loader refuses to start the program, naming the first operation it lacks. Wine's
# loader names every one, and starts the program anyway: --version calls none of them.
cp "$program" "$work/incomplete/"
cp "$incomplete" "$work/incomplete/Pelcom32.dll"
WINEDEBUG=warn+module timeout 60 wine "$work/incomplete/$(basename "$program")" --version \
    >"$work/out" 2>"$work/err" </dev/null || fail "--version beside an incomplete DLL: $?"
missing=$(grep -c 'No implementation for Pelcom32.dll\.[A-Za-z_0-9]* imported from' "$work/err")
[ "$missing" -eq 38 ] ||
    fail "the loader named $missing missing operations, not 38: $(grep Pelcom32 "$work/err")"
grep -q 'No implementation for Pelcom32.dll.closeport' "$work/err" &&
    fail "the loader found closeport missing, which the DLL has"
echo "the program reads through another Pelcom32.dll, and the loader names what an incomplete one lacks"
