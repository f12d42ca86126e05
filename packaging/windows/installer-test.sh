#!/usr/bin/env bash
# The Windows installer under Wine: a silent install for the whole machine puts the program and
# its library under Program Files with a Start-menu entry that names the installed program and
# opens its window, the installed program answers --version, and the silent uninstall takes
# every file, the entry and its registry keys away.
# Runs inside a Wine session (scripts/wine-session.sh).
# usage: installer-test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1 version=$2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The target a shortcut file names: the local path of its link information.
shortcut_target() {
    python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", data, 0x14)[0]
at = 0x4C
if flags & 0x1:  # an item list comes first
    at += 2 + struct.unpack_from("<H", data, at)[0]
if flags & 0x2:
    path_at = at + struct.unpack_from("<I", data, at + 0x10)[0]
    print(data[path_at:data.index(b"\0", path_at)].decode("latin-1"))
PY
}

window_shown() {
    xwininfo -root -tree 2>/dev/null | grep -q '"Tarnwick Printer Support App S-22.6.18"'
}

(cd "$build" && cpack -G NSIS >/dev/null) || {
    echo "FAIL: cpack"
    exit 1
}
installer=$build/tarnwick-support-$version-win64.exe
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Tarnwick Support"
entry="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tarnwick Support App/Tarnwick Support App.lnk"

timeout 120 wine "$installer" /S || fail "installer exited with $?"
for file in tarnwick-support.exe tarnwick.exe Pelcom32.dll Uninstall.exe; do
    [[ -f $folder/$file ]] || fail "not installed: $file"
done
[[ -f $entry ]] || fail "no Start-menu entry"
target=$(shortcut_target "$entry")
[[ $target == 'C:\Program Files\Tarnwick Support\tarnwick-support.exe' ]] ||
    fail "the Start-menu entry names '$target'"
# Started through the entry as the shell starts it, the program shows its window.
timeout 60 wine start "$(winepath -w "$entry")" || fail "starting the Start-menu entry failed"
for _ in $(seq 120); do window_shown && break; sleep 0.5; done
window_shown || fail "the Start-menu entry opened no window"
timeout 60 wine taskkill /F /IM tarnwick-support.exe >/dev/null 2>&1
for _ in $(seq 60); do window_shown || break; sleep 0.5; done
answer=$(timeout 60 wine "$folder/tarnwick-support.exe" --version | tr -d '\r')
[[ $answer == "Tarnwick Support App $version" ]] || fail "--version answered '$answer'"
answer=$(timeout 60 wine "$folder/tarnwick.exe" --version | tr -d '\r')
[[ $answer == "tarnwick $version" ]] || fail "tarnwick.exe --version answered '$answer'"

timeout 120 wine "$folder/Uninstall.exe" /S || fail "uninstaller exited with $?"
# The uninstaller hands over to a copy of itself that does the work and ends on its own.
for _ in $(seq 120); do [[ -e $folder || -e $entry ]] || break; sleep 0.5; done
if [[ -e $folder || -e $entry ]]; then
    fail "left behind: $(find "$folder" "$entry" 2>/dev/null)"
fi
for key in 'HKLM\Software\Tarnwick' \
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\tarnwick-support'; do
    for view in 32 64; do
        wine reg query "$key" /reg:$view >/dev/null 2>&1 && fail "registry key left: $key ($view-bit view)"
    done
done

((failures == 0)) && echo "installer installs, answers and uninstalls cleanly"
exit $((failures > 0))
