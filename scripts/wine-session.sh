# shellcheck shell=bash disable=SC2154
# Sourced by the scripts that run the Windows build under Wine: a private Wine prefix in the
# build folder, an X display (Xvfb when there is none: Wine needs one even for programs that
# show nothing), and a Wine server kept up for the whole session, watched, and ended with it.
# Wine's helper processes would otherwise outlive each program and hold on to its output.
# Needs: wine_prefix set; adds to the array pids, which the caller ends on exit.

end_wine_session() {
    kill "${wine_server_watcher:-}" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
}

# The processes of Wine's own programs (of those named NAME…) that serve this session's prefix.
wine_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ//[^0-9]/}
        if [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == /usr/lib/wine/${1:-}* ]] &&
            grep -qzx "WINEPREFIX=$WINEPREFIX" "$environ" 2>/dev/null; then
            echo "$pid"
        fi
    done
}

# With 32-bit Wine beside the 64-bit one, "wine" runs Wine's own programs (taskkill, reg) as
# 32-bit ones, and a 32-bit taskkill finds no 64-bit program by its name. wine64 runs them as
# 64-bit ones.
wine64=/usr/lib/wine/wine64
[[ -x $wine64 ]] || wine64=$(command -v wine)
export wine64

export WINEPREFIX=$wine_prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
# The printer's texts are GBK bytes: the program takes them in the system's ANSI code page,
# which Wine derives from the locale.
export LC_ALL=zh_CN.UTF-8

if [[ -z ${DISPLAY:-} ]]; then
    for number in $(seq 90 600); do [[ -e /tmp/.X$number-lock ]] || break; done
    export DISPLAY=:$number
    Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=("$!")
    for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
fi

mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true # one left from an earlier session would not be watched
wine_server_log=$WINEPREFIX-server.log
wineserver -p 2>"$wine_server_log" # returns once it serves
# Wine 8's server can fail an assertion and end, and the prefix's programs then wait on it for
# ever. Its watcher ends them, so that the tests fail at once, and says what the server said.
wine_server=$(wine_processes wineserver)
(
    while kill -0 "$wine_server" 2>/dev/null; do sleep 1; done
    echo "Wine's server ended during the session: $(tail -n 3 "$wine_server_log")" >&2
    wine_processes | xargs -r kill -KILL
) &
wine_server_watcher=$!
# Starts the prefix's helper processes now, with no output to hold on to.
wine wineboot >/dev/null 2>&1 </dev/null

