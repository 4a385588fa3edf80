#!/usr/bin/env bash
# The Debian packages' tests (label packages): each build tree packs its package
# (target deb) and checks it as a Debian maintainer would; this machine's is installed,
# run and purged in a clean Debian root; the arm64 one, when build-arm64/ is here, is
# compared with it and its intro run under emulation. Needs the trees configured with
# their tests (tools/run-tests.sh does it first). Runs as root (chroot, mounts): started
# by another user, it asks sudo.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=INTRO_CACHE_DIR,XDG_CACHE_HOME,INTRO_NO_CACHE,INTRO_EMULATION_SLOWDOWN HOME="$HOME" bash "$0" "$@"
fi
ctest --preset linux -L packages
if [ -f build-arm64/CMakeCache.txt ]; then
    ctest --preset arm64 -L packages
fi
