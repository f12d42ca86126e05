#!/usr/bin/env bash
# Packages the built tree as scripts/package.sh does, into a folder of its own, and checks what
# a user would install: the file list, the programs running from the unpacked tree, the
# exporter's unit and maintainer scripts, the desktop entry, the metainfo, lintian. The tree is
# not built again.
# usage: package-test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" ||
    { cat "$tmp/cpack.log" >&2; exit 1; }
deb=$(ls "$tmp/package"/tarnwick-support_"$version"_*.deb)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
dpkg-deb -x "$deb" "$tmp/root"
dpkg-deb -e "$deb" "$tmp/control"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expected="./etc/default/tarnwick-exporter
./lib/systemd/system/tarnwick-exporter.service
./usr/bin/tarnwick
./usr/bin/tarnwick-exporter
./usr/bin/tarnwick-support
./usr/bin/tarnwick-vprinter
./usr/lib/$multiarch/tarnwick-support/libPelcom32.so
./usr/lib/$multiarch/tarnwick-support/libtarnwick-http.so
$(printf './usr/share/ansible/collections/ansible_collections/tarnwick/printers/%s\n' \
    README.md galaxy.yml meta/runtime.yml plugins/action/config.py \
    plugins/module_utils/tarnwick.py plugins/modules/config.py plugins/modules/info.py \
    plugins/modules/scan.py playbooks/keep_profiles.yml playbooks/inventory.yml \
    playbooks/files/profiles/pharmacy.json playbooks/files/profiles/shipping.json |
    LC_ALL=C sort)
./usr/share/applications/tarnwick-support.desktop
./usr/share/bash-completion/completions/tarnwick
./usr/share/doc/tarnwick-support/changelog.gz
./usr/share/doc/tarnwick-support/copyright
./usr/share/icons/hicolor/scalable/apps/tarnwick-support.svg
./usr/share/man/man1/tarnwick-exporter.1.gz
./usr/share/man/man1/tarnwick-support.1.gz
./usr/share/man/man1/tarnwick-vprinter.1.gz
./usr/share/man/man1/tarnwick.1.gz
./usr/share/man/man5/tarnwick-configuration.5.gz
./usr/share/metainfo/example.tarnwick.Support.metainfo.xml
./usr/share/tarnwick-support/prometheus/tarnwick-rules.yml"
actual=$(cd "$tmp/root" && find . ! -type d | LC_ALL=C sort)
[[ $actual == "$expected" ]] || fail "file list differs:
$(diff <(echo "$expected") <(echo "$actual"))"

# The exporter's arguments are the one configuration file; the scripts are the exporter's user
# and unit.
control_files=$(cd "$tmp/control" && ls | LC_ALL=C sort | tr '\n' ' ')
[[ $control_files == "conffiles control md5sums postinst postrm prerm " ]] ||
    fail "control files: $control_files"
[[ $(cat "$tmp/control/conffiles") == /etc/default/tarnwick-exporter ]] ||
    fail "conffiles: $(cat "$tmp/control/conffiles")"
grep -q '^Depends:.*adduser' "$tmp/control/control" || fail "no dependency on adduser"
grep -q '^Depends:.*fonts-wqy-microhei' "$tmp/control/control" || fail "no font dependency"
grep -q '^Depends:.*fonts-wine' "$tmp/control/control" || fail "no dependency on the design fonts"
grep -q '^Depends:.*libqt6widgets6' "$tmp/control/control" || fail "no computed dependencies"

# The library comes from the package's private folder, never from the build tree.
program="$tmp/root/usr/bin/tarnwick-support"
runpath=$(readelf -d "$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[[ $runpath == "\$ORIGIN/../lib/$multiarch/tarnwick-support" ]] || fail "RUNPATH: $runpath"
found=$(ldd "$program" | sed -n 's/.*libPelcom32\.so => \(.*\) (0x.*/\1/p')
[[ -n $found && $(readlink -f "$found") == "$tmp/root/usr/lib/$multiarch/tarnwick-support/libPelcom32.so" ]] ||
    fail "libPelcom32.so not found through RUNPATH: $found"

# libcurl and what it brings load with the web query's module, never at start.
module="$tmp/root/usr/lib/$multiarch/tarnwick-support/libtarnwick-http.so"
! ldd "$program" | grep -q libcurl || fail "the program itself needs libcurl"
# Named relative to the program's folder, as a UTF-16 Qt string.
strings -el "$program" | grep -qxF "../lib/$multiarch/tarnwick-support/libtarnwick-http.so" ||
    fail "the program does not look for its HTTP module in its private folder"
readelf -d "$module" | grep -q 'NEEDED.*libcurl' || fail "the HTTP module does not need libcurl"
readelf --dyn-syms --wide "$module" | grep -q ' tarnwick_new_http_client$' ||
    fail "the HTTP module lacks its entry point"

[[ $(QT_QPA_PLATFORM=offscreen "$program" --version) == "Tarnwick Support App $version" ]] ||
    fail "tarnwick-support --version"
[[ $("$tmp/root/usr/bin/tarnwick-vprinter" --version) == "tarnwick-vprinter $version" ]] ||
    fail "tarnwick-vprinter --version"
[[ $("$tmp/root/usr/bin/tarnwick" --version) == "tarnwick $version" ]] || fail "tarnwick --version"
[[ $("$tmp/root/usr/bin/tarnwick-exporter" --version) == "tarnwick-exporter $version" ]] ||
    fail "tarnwick-exporter --version"
# Neither the command line nor the exporter loads a widget library.
for program in tarnwick tarnwick-exporter; do
    if ldd "$tmp/root/usr/bin/$program" | grep -q Widgets; then
        fail "$program loads the widget library"
    fi
done

"$(dirname "$0")/exporter-package-test.sh" "$tmp/root" "$tmp/control"

# Every manual page renders without a warning, and the configuration files' page, made from
# their document, names every field the document does.
for page in "$tmp"/root/usr/share/man/man*/*.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$(basename "$page") renders with warnings: $warnings"
done
configuration_page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$tmp/root/usr/share/man/man5/tarnwick-configuration.5.gz" 2>/dev/null)
document=$(dirname "$0")/../docs/configuration-files.md
fields=$(sed -n 's/^| `\([a-zA-Z]*\)` |.*/\1/p' "$document")
[[ -n $fields ]] || fail "no fields found in $document"
for field in $fields; do
    grep -qw -- "$field" <<<"$configuration_page" || fail "tarnwick-configuration(5) lacks $field"
done

# Ansible finds the collection's modules where the package puts them.
if command -v ansible-doc >/dev/null; then
    for module in config info scan; do
        doc=$(HOME="$tmp" ANSIBLE_CONFIG="$tmp/none.cfg" \
            ANSIBLE_COLLECTIONS_PATH="$tmp/root/usr/share/ansible/collections" \
            ansible-doc "tarnwick.printers.$module" 2>&1) || fail "ansible-doc tarnwick.printers.$module: $doc"
        grep -qF "($tmp/root/usr/share/ansible/collections/ansible_collections/tarnwick/printers/plugins/modules/$module.py)" <<<"$doc" ||
            fail "ansible-doc found tarnwick.printers.$module elsewhere: $(head -1 <<<"$doc")"
    done
fi

desktop-file-validate "$tmp/root/usr/share/applications/tarnwick-support.desktop"
appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/example.tarnwick.Support.metainfo.xml"
lintian --fail-on error "$deb"

echo "package checked: $(basename "$deb"), $(stat -c %s "$deb") bytes"
