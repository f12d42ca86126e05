#!/usr/bin/env bash
# The Windows installer of one width under Wine: a silent install for the whole machine puts
# the program and its library into the Program Files of that width (a 32-bit one into
# "Program Files (x86)" on 64-bit Windows, into "Program Files" on 32-bit Windows) with a
# Start-menu entry that names the installed program and opens its window, the installed program
# answers --version, and the silent uninstall takes every file, the entry and its registry keys
# away. An install that leaves a file out ends the test at once.
# Runs inside a Wine session (scripts/wine-session.sh) of a 64-bit prefix.
# usage: installer-test.sh BUILD_DIR VERSION WIDTH
set -uo pipefail
build=$1 version=$2 width=$3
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
installer=$build/tarnwick-support-$version-win$width.exe
files=(tarnwick-support.exe tarnwick.exe Pelcom32.dll Uninstall.exe)
entry_in="ProgramData/Microsoft/Windows/Start Menu/Programs/Tarnwick Support App/Tarnwick Support App.lnk"
if ((width == 64)); then
    windows_folder='C:\Program Files\Tarnwick Support'
    other_folder="$WINEPREFIX/drive_c/Program Files (x86)/Tarnwick Support"
else
    windows_folder='C:\Program Files (x86)\Tarnwick Support'
    other_folder="$WINEPREFIX/drive_c/Program Files/Tarnwick Support"
fi
folder=$(winepath -u "$windows_folder")
entry="$WINEPREFIX/drive_c/$entry_in"

# Whether the installer put every file into the folder, and nothing into the other width's.
installed_into() {
    local missing=()
    for file in "${files[@]}"; do [[ -f $1/$file ]] || missing+=("$file"); done
    ((${#missing[@]} == 0)) && return 0
    fail "not installed into $1: ${missing[*]}"
    [[ -z ${2:-} || ! -e $2 ]] || fail "installed into $2 instead: $(cd "$2" && echo *)"
    return 1
}

timeout 120 wine "$installer" /S || fail "installer exited with $?"
# The rest would only wait on a program that is not there.
installed_into "$folder" "$other_folder" || exit 1
[[ -f $entry ]] || fail "no Start-menu entry"
target=$(shortcut_target "$entry")
[[ $target == "$windows_folder\tarnwick-support.exe" ]] ||
    fail "the Start-menu entry names '$target'"
# Started through the entry as the shell starts it, the program shows its window. (Its output
# goes nowhere: a program left running would hold the test's own output, and CTest would wait.)
timeout 60 wine start "$(winepath -w "$entry")" >/dev/null 2>&1 </dev/null ||
    fail "starting the Start-menu entry failed"
for _ in $(seq 120); do window_shown && break; sleep 0.5; done
window_shown || fail "the Start-menu entry opened no window"
# Only a taskkill of the program's width finds it by its name (wine64: scripts/wine-session.sh).
if ((width == 64)); then taskkill=("$wine64" taskkill); else taskkill=(wine taskkill); fi
timeout 60 "${taskkill[@]}" /F /IM tarnwick-support.exe >/dev/null 2>&1
for _ in $(seq 60); do window_shown || break; sleep 0.5; done
window_shown && fail "the program did not end"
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

# On 32-bit Windows the 32-bit installer's folder is the one Program Files.
if ((width == 32)); then
    (
        export WINEPREFIX=$build/wine-win32 WINEARCH=win32
        failures=0
        rm -rf "$WINEPREFIX"
        wine wineboot >/dev/null 2>&1 </dev/null
        timeout 120 wine "$installer" /S || fail "installer exited with $? on 32-bit Windows"
        installed_into "$WINEPREFIX/drive_c/Program Files/Tarnwick Support"
        wineserver -k
        exit $((failures > 0))
    ) || failures=$((failures + 1))
fi

((failures == 0)) && echo "the $width-bit installer installs, answers and uninstalls cleanly"
exit $((failures > 0))
