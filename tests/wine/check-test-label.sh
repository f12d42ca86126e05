#!/bin/sh
# Reads back the one label the virtual printer drew: it must carry the printer's serial in its
# QR code's lookup address and in its Code 128 USB identity, and no other symbol.
# usage: check-test-label.sh LABEL_CODES DIR SERIAL
set -eu
reader=$1 dir=$2 serial=$3
labels=$(sed -n 's/^label: //p' "$dir/output")
if [ "$(printf '%s' "$labels" | grep -c .)" -ne 1 ]; then
    echo "expected one label picture, the printer drew: ${labels:-none}" >&2
    exit 1
fi
read=$("$reader" "$labels" | LC_ALL=C sort)
expected=$(printf 'Code128 USBID:%s\nQRCode http://sn.test/sn/?i=%s\n' "$serial" "$serial")
if [ "$read" != "$expected" ]; then
    printf 'read from %s:\n%s\nexpected:\n%s\n' "$labels" "$read" "$expected" >&2
    exit 1
fi
echo "$labels: $read"
