#!/bin/sh
# Starts a CUPS scheduler of the Windows tests' own, reachable only through ROOT/cups.sock, with
# three raw queues: Tarnwick_Label, whose device is the virtual printer that start-printer.sh
# started in PRINTER_DIR, and two the window's list leaves out, Office_Laser and tarnwick_spare.
# Wine's spooler reaches it through libcups when CUPS_SERVER names the socket.
# usage: start-cups.sh ROOT PRINTER_DIR
set -eu
root=$1 printer_dir=$2
# lpstat's answer is read below, so in the untranslated words; the Wine session sets Chinese.
export LC_ALL=C
socket=$root/cups.sock
rm -rf "$root"
mkdir -p "$root/conf" "$root/spool" "$root/cache" "$root/state" "$root/temp" "$root/log"
# cupsd runs its backends as lp, which must reach the spool through here.
chmod 755 "$root"
cat >"$root/conf/cups-files.conf" <<CONF
ServerRoot $root/conf
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/temp
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
Printcap $root/state/printcap
SystemGroup root
CONF
# Announcing nothing; whoever reaches the socket may do anything.
cat >"$root/conf/cupsd.conf" <<CONF
LogLevel debug
Listen $socket
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
# A session of its own and none of CTest's pipes: CTest waits for whoever holds them.
setsid /usr/sbin/cupsd -f -c "$root/conf/cupsd.conf" -s "$root/conf/cups-files.conf" \
    >"$root/log/cupsd.out" 2>&1 </dev/null &
echo $! >"$root/pid"
# It takes connections within a second; the bound only ends a start that failed.
up=
for _ in $(seq 300); do
    if lpstat -h "$socket" -r 2>/dev/null | grep -q 'is running'; then
        up=1
        break
    fi
    kill -0 "$(cat "$root/pid")" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$up" ]; then
    echo "the private CUPS scheduler did not start" >&2
    tail -c 2000 "$root/log/cupsd.out" "$root/log/error_log" >&2 || true
    exit 1
fi
port=$(cat "$printer_dir/port")
# Without a PPD a queue is raw: no filter touches the bytes.
lpadmin -h "$socket" -p Tarnwick_Label -E -v "socket://127.0.0.1:$port"
lpadmin -h "$socket" -p Office_Laser -E -v "socket://127.0.0.1:9"
lpadmin -h "$socket" -p tarnwick_spare -E -v "socket://127.0.0.1:9"
