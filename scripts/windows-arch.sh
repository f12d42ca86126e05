# shellcheck shell=bash disable=SC2034
# Sourced by the Windows scripts: takes a leading "--arch 64" or "--arch 32" off the arguments
# (64 when none is given) and names what differs by width: arch, the folder suffix (empty for
# 64-bit, so its folders stay where they were), the MinGW target and the toolchain file.
# usage: source scripts/windows-arch.sh "$@"; set -- "${arguments[@]}"
arch=64
arguments=("$@")
if [[ ${arguments[0]:-} == --arch ]]; then
    arch=${arguments[1]:-}
    arguments=("${arguments[@]:2}")
elif [[ ${arguments[0]:-} == --arch=* ]]; then
    arch=${arguments[0]#--arch=}
    arguments=("${arguments[@]:1}")
fi
case $arch in
64)
    arch_suffix=
    mingw_target=x86_64-w64-mingw32
    ;;
32)
    arch_suffix=-32
    mingw_target=i686-w64-mingw32
    ;;
*)
    echo "--arch takes 64 or 32, not '$arch'" >&2
    exit 2
    ;;
esac
mingw_toolchain=$PWD/cmake/mingw-w64-${mingw_target%%-*}.cmake
