#!/usr/bin/env bash
# Puts a clean Debian root of this machine's architecture into FOLDER (emptied first),
# as `debootstrap --variant=minbase` makes it, of SUITE (this machine's release when
# not given), from the archive the machine's own apt entries name. The root is built
# once per machine and kept in the third-party cache; each use gets a fresh copy, so a
# test may install into it freely.
#   tests/packaging/clean-debian-root.sh FOLDER [SUITE]
# Needs root (debootstrap makes device nodes and sets owners).
set -euo pipefail
project=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../tools/setup/apt-archive.sh
source "$project/tools/setup/apt-archive.sh"
# shellcheck source=../../tools/cache/third-party-cache.sh
source "$project/tools/cache/third-party-cache.sh"
dest=$1
suite=${2:-$(debian_codename)}
arch=$(dpkg --print-architecture)
archive=$(debian_release_archive)
uri=${archive%% *}
keyring=${archive#* }

build_root() {
    local target=$1
    debootstrap --variant=minbase --arch="$arch" --keyring="$keyring" "$suite" "$target" "$uri" >"$target.log" 2>&1 || {
        tail -n 20 "$target.log" >&2
        rm -f "$target.log"
        return 1
    }
    rm -f "$target.log"
    # Nothing of the download stays: apt fetches its lists afresh in each copy.
    rm -rf "$target"/var/cache/apt/archives/*.deb "$target"/var/lib/apt/lists/*
}

key="debian root $suite $arch minbase
debootstrap: $(dpkg-query -W -f='${Version}' debootstrap)
archive: $uri
script: $(sha256sum <"${BASH_SOURCE[0]}" | cut -d" " -f1)"
cached_build "debian-root-$suite-$arch" "$key" "$dest" build_root
