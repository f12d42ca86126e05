#!/usr/bin/env bash
# The README's package command from a fresh clone: the committed state of the repository cloned
# into a folder of its own, scripts/package.sh run there as a user runs it, and the package it
# leaves checked as package_test checks one. Nothing of the tree running the test is used.
# usage: fresh-clone-package-test.sh SOURCE_DIR VERSION
set -euo pipefail
source=$1 version=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
git clone --quiet --no-hardlinks "$source" "$tmp/clone"
git -C "$tmp/clone" checkout --quiet --detach "$(git -C "$source" rev-parse HEAD)"

cd "$tmp/clone"
scripts/package.sh >"$tmp/package.log" 2>&1 || {
    tail -n 40 "$tmp/package.log" >&2
    exit 1
}
ls build-package/tarnwick-support_"$version"_*.deb >/dev/null
packaging/package-test.sh "$tmp/clone/build-package" "$version"
