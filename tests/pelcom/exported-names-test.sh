#!/usr/bin/env bash
# Pelcom32.dll exports exactly the operations the header declares, under their plain names;
# the window program imports exactly those from it, and the other programs some of them and
# nothing else, so any DLL with the same exports can stand in. Every file is of the width's own
# format (PE32 or PE32+).
# usage: exported-names-test.sh OBJDUMP HEADER FORMAT DLL WINDOW_PROGRAM [PROGRAM...]
set -uo pipefail
export LC_ALL=C # one order for sort and comm
objdump=$1 header=$2 format=$3 dll=$4 window=$5
shift 5
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

declared=$(sed -n 's/^PELCOM_API int32_t PELCOM_CALL \([A-Za-z_0-9]*\)(.*/\1/p' "$header" | sort)
(($(wc -l <<<"$declared") == 39)) || fail "the header declares $(wc -l <<<"$declared") operations"

# The names in the export table's name pointer table.
exports=$("$objdump" -p "$dll" | awk '
    /^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
    table && NF == 0 { exit }
    table { print $NF }' | sort)
# The names a program imports from Pelcom32.dll, by hint and name.
imports() {
    "$objdump" -p "$1" | awk '
        /DLL Name:/ { from = tolower($NF) == "pelcom32.dll"; next }
        from && /vma:/ { next }
        from && NF == 0 { from = 0 }
        from { print $NF }' | sort
}

for file in "$dll" "$window" "$@"; do
    magic=$("$objdump" -p "$file" | sed -n 's/^Magic.*(\(.*\))$/\1/p')
    [[ $magic == "$format" ]] || fail "$(basename "$file") is ${magic:-no PE file}, not $format"
done
[[ $exports == "$declared" ]] ||
    fail "the DLL's exports differ from the header's names:
$(diff <(echo "$declared") <(echo "$exports"))"
imported=$(imports "$window")
[[ $imported == "$declared" ]] ||
    fail "$(basename "$window") imports from Pelcom32.dll otherwise than the header names:
$(diff <(echo "$declared") <(echo "$imported"))"
for program in "$@"; do
    imported=$(imports "$program")
    [[ -n $imported ]] || fail "$(basename "$program") imports nothing from Pelcom32.dll"
    unknown=$(comm -13 <(echo "$declared") <(echo "$imported"))
    [[ -z $unknown ]] ||
        fail "$(basename "$program") imports names the header does not declare:"$'\n'"$unknown"
done

((failures == 0)) && echo "Pelcom32.dll and $(($# + 1)) programs agree on the 39 plain names ($format)"
exit $((failures > 0))
