#!/usr/bin/env bash
# The exporter as the package installs it: its unit as systemd reads it, the unit, its
# /etc/default file and the maintainer scripts agreeing on the names they share, the scripts
# run as dpkg runs them, and the program from the unpacked tree serving a virtual printer's
# metrics, every one of its own in its manual page and every one the alerting rules name.
# usage: exporter-package-test.sh ROOT CONTROL   (the package's files and its control files)
set -euo pipefail
root=$1 control=$2

tmp=$(mktemp -d)
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
pids=()

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

unit=$root/lib/systemd/system/tarnwick-exporter.service
setting() { sed -n "s/^$1=//p" "$unit"; }

# The unit waits for the very file its default arguments name, reads the file the package keeps
# as a conffile, and runs as the user the package makes.
condition=$(setting ConditionPathExists)
default_file=$(setting EnvironmentFile)
default_file=${default_file#-}
[[ $default_file == "$(cat "$control/conffiles")" ]] ||
    fail "the unit reads $default_file, the package keeps $(cat "$control/conffiles")"
[[ $(setting ExecStart) == *'$ARGS'* ]] || fail "the unit does not pass ARGS: $(setting ExecStart)"
args=$(ARGS= && . "$root$default_file" && echo "$ARGS")
[[ -n $condition && " $args " == *" --printers $condition "* ]] ||
    fail "the unit waits for '$condition', the default arguments are '$args'"
user=$(setting User)

# systemd's own reading of the unit, among the system's units, with the packaged program.
if command -v systemd-analyze >/dev/null && [[ -d /lib/systemd/system ]]; then
    mkdir -p "$tmp/system/usr/lib/systemd" "$tmp/system/usr/bin"
    cp -r /lib/systemd/system "$tmp/system/usr/lib/systemd/"
    ln -s usr/lib "$tmp/system/lib"
    cp "$unit" "$tmp/system/usr/lib/systemd/system/"
    cp "$root/usr/bin/tarnwick-exporter" "$tmp/system/usr/bin/"
    # It warns, and still succeeds, on keys it does not know or values it cannot parse.
    verified=$(systemd-analyze verify --root="$tmp/system" --man=no tarnwick-exporter.service 2>&1) ||
        fail "systemd-analyze verify: $verified"
    [[ -z $verified ]] || fail "systemd-analyze verify: $verified"
else
    echo "systemd-analyze or the system's units missing: the unit is not verified"
fi

# The maintainer scripts as dpkg runs them, with the system's tools replaced by recorders.
mkdir "$tmp/tools"
cat >"$tmp/tools/record" <<'EOF'
#!/bin/sh
echo "$(basename "$0") $*" >>"$RECORDED"
EOF
chmod +x "$tmp/tools/record"
for tool in adduser deluser delgroup getent deb-systemd-helper deb-systemd-invoke systemctl; do
    ln -s record "$tmp/tools/$tool"
done
maintainer_script() {
    local log=$tmp/$1-$2.log
    RECORDED=$log PATH="$tmp/tools:$PATH" sh "$control/$1" "${@:2}" ||
        fail "$* failed: $(cat "$log" 2>/dev/null)"
    touch "$log"
    cat "$log"
}
installed=$(maintainer_script postinst configure)
[[ $(head -n 3 <<<"$installed") == "adduser --system --group --no-create-home --home /nonexistent --quiet $user
adduser --quiet $user lp
adduser --quiet $user dialout" ]] || fail "postinst configure does not begin by making $user: $installed"
grep -qx "deb-systemd-helper enable tarnwick-exporter.service" <<<"$installed" ||
    fail "postinst configure does not enable the unit: $installed"
maintainer_script postinst configure 22.6.17 >/dev/null
maintainer_script prerm remove >/dev/null
removed=$(maintainer_script postrm remove)
! grep -q deluser <<<"$removed" || fail "postrm remove takes the user away: $removed"
purged=$(maintainer_script postrm purge)
grep -qx "deluser --system --quiet $user" <<<"$purged" || fail "postrm purge leaves the user: $purged"

# The program from the package, on a virtual printer of the package.
"$root/usr/bin/tarnwick-vprinter" --port 0 >"$tmp/vprinter.out" 2>&1 &
pids+=($!)
wait_for() { # FILE PATTERN: the line, once a program has written it
    for ((i = 0; i < 300; i++)); do
        grep -m1 -E "$2" "$1" && return
        sleep 0.1
    done
    fail "no line '$2' in $1: $(cat "$1")"
}
printer=$(wait_for "$tmp/vprinter.out" '^vprinter listening on ' | sed 's/.* on //')
"$root/usr/bin/tarnwick" read "$printer" --save "$tmp/profile.json" >/dev/null
"$root/usr/bin/tarnwick-exporter" "$printer" --profile "$tmp/profile.json" --interval 1 \
    --listen 127.0.0.1:0 >/dev/null 2>"$tmp/exporter.err" &
exporter=$!
pids+=("$exporter")
started=$(wait_for "$tmp/exporter.err" '^tarnwick-exporter: watching ')
[[ $started =~ http://127\.0\.0\.1:([0-9]+)/metrics ]] || fail "start line: $started"
port=${BASH_REMATCH[1]}
scrape() {
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    printf 'GET /metrics HTTP/1.0\r\n\r\n' >&3
    sed '1,/^\r$/d' <&3
    exec 3<&-
}
for ((i = 0; i < 300; i++)); do
    metrics=$(scrape)
    grep -q '^tarnwick_exporter_polls_total [1-9]' <<<"$metrics" && break
    sleep 0.1
done
grep -qxF "tarnwick_printer_up{printer=\"$printer\"} 1" <<<"$metrics" ||
    fail "the virtual printer is not up after a poll: $metrics"
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$root/usr/share/man/man1/tarnwick-exporter.1.gz" 2>/dev/null)
families=$(sed -n 's/^# TYPE \(tarnwick_[a-z_]*\) .*/\1/p' <<<"$metrics")
for family in $families; do
    grep -qw -- "$family" <<<"$page" || fail "tarnwick-exporter(1) lacks $family"
done
# A rule on a metric never served would never fire, and promtool cannot tell.
for name in $(grep -o 'tarnwick_[a-z_]*' "$root/usr/share/tarnwick-support/prometheus/tarnwick-rules.yml" | sort -u); do
    grep -qx -- "$name" <<<"$families" || fail "the alerting rules name $name, which is not served"
done
kill -TERM "$exporter"
status=0
wait "$exporter" || status=$?
[[ $status == 0 ]] || fail "tarnwick-exporter ends SIGTERM with status $status: $(cat "$tmp/exporter.err")"
