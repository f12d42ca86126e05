#!/bin/sh
# Reads back the first label the virtual printer drew, the test label: it must carry the
# printer's serial in its QR code's lookup address and in its Code 128 USB identity, and no
# other symbol.
# usage: check-test-label.sh LABEL_CODES DIR SERIAL
set -eu
reader=$1 dir=$2 serial=$3
label=$(sed -n 's/^label: //p' "$dir/output" | head -n 1)
if [ -z "$label" ]; then
    echo "the printer drew no label" >&2
    exit 1
fi
read=$("$reader" "$label" | LC_ALL=C sort)
expected=$(printf 'Code128 USBID:%s\nQRCode http://sn.test/sn/?i=%s\n' "$serial" "$serial")
if [ "$read" != "$expected" ]; then
    printf 'read from %s:\n%s\nexpected:\n%s\n' "$label" "$read" "$expected" >&2
    exit 1
fi
echo "$label: $read"
