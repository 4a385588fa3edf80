#!/usr/bin/env bash
# Builds the Debian packages (tools/build-linux.sh) and tests them: lintian, the menu
# entry, AppStream data and manual pages of each; this machine's package installed,
# run and purged in a clean Debian root; the arm64 one, when build-arm64/ is here,
# checked against it and its intro run under emulation. The build/ tree must have its
# tests built (tools/run-tests.sh does it first). Runs as root (chroot, mounts):
# started by another user, it asks sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=INTRO_CACHE_DIR,XDG_CACHE_HOME,INTRO_NO_CACHE,INTRO_EMULATION_SLOWDOWN HOME="$HOME" bash "$0" "$@"
fi
bash tools/build-linux.sh
version=$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)
host_deb=dist/cracked-by-vardelune_${version}_$(dpkg --print-architecture).deb
debs=("$host_deb")
[ -f build-arm64/CMakeCache.txt ] && debs+=("dist/cracked-by-vardelune_${version}_arm64.deb")
bash tests/packaging/deb_static_checks.sh "${debs[@]}"
bash tests/packaging/deb_install_test.sh "$host_deb" build
if [ ${#debs[@]} -gt 1 ]; then
    bash tests/packaging/deb_arm64_test.sh "${debs[1]}" "$host_deb"
fi
