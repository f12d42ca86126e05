#!/usr/bin/env bash
# Installs what is missing, makes the release build and from it the Debian package
# tarnwick-support_<version>_<arch>.deb in build-package/ (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-package}
scripts/install-deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}"
# Everything, so that whatever the package installs has been built.
cmake --build "$build"
rm -f "$build"/tarnwick-support_*.deb
(cd "$build" && cpack -G DEB)
ls "$build"/tarnwick-support_*.deb
