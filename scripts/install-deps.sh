#!/usr/bin/env bash
# Installs, as root on Debian 12, every package the program and its tests need, and the packages
# named as arguments (the Windows build's, for one).
# usage: install-deps.sh [PACKAGE...]
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
    qt6-base-private-dev # the HTTP client test queues input as the windowing system does
    libgtest-dev libgmock-dev
    libcups2-dev cups cups-client cups-bsd
    libcurl4-openssl-dev
    libcli11-dev # the command line's arguments
    prometheus-cpp-dev # the exporter's metrics and their HTTP server
    nlohmann-json3-dev # configuration files that give a key twice
    xvfb xauth x11-utils x11-apps imagemagick
    fonts-wqy-microhei fonts-liberation fonts-dejavu-core
    fonts-wine # the faces the window was designed in; the window tests measure its captions in them
    libzint-dev libzxing-dev # labels drawn by the virtual printer, and read back by the tests
    python3 clang-format
    prometheus # promtool for the alerting rules, and the server of the exporter's end-to-end test
    dpkg-dev file desktop-file-utils appstream lintian # the Debian package and its test
    ansible-core ansible-lint # the Ansible collection's test
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
