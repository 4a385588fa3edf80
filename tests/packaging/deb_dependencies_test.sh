#!/usr/bin/env bash
# The package's dependencies as each Debian release named can meet them: apt, given
# that release's package lists for the package's architecture (from the archive the
# machine's own apt entries name) and a system with nothing installed, works out an
# install of the package and everything it needs without installing anything. Tells
# a dependency on a library that a release has renamed without providing the old name
# (or of too old a version) from one it can install.
#   tests/packaging/deb_dependencies_test.sh PACKAGE.deb SUITE...
set -euo pipefail
project=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../tools/setup/apt-archive.sh
source "$project/tools/setup/apt-archive.sh"
# shellcheck source=../../tools/cache/third-party-cache.sh
source "$project/tools/cache/third-party-cache.sh"
deb=$(readlink -f "$1")
shift
arch=$(dpkg-deb -f "$deb" Architecture)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for suite in "$@"; do
    # The lists are kept between runs (apt checks them against the signed release file),
    # so that a warm run fetches only what changed.
    state=$(third_party_cache_root)/debian-lists-$suite-$arch
    mkdir -p "$state/lists/partial" "$work/$suite/etc/preferences.d"
    # deb822, which apt reads from a file ending in .sources.
    debian_archive_entry deb "$suite" >"$work/$suite/etc/archive.sources"
    : >"$work/$suite/status"
    options=(-o "APT::Architecture=$arch" -o "APT::Architectures=$arch" -o "APT::Sandbox::User=root"
        -o "Dir::Etc::sourcelist=-" -o "Dir::Etc::sourceparts=$work/$suite/etc"
        -o "Dir::Etc::preferencesparts=$work/$suite/etc/preferences.d"
        -o "Dir::State::lists=$state/lists" -o "Dir::State::status=$work/$suite/status"
        -o "Dir::Cache=$work/$suite/cache" -o "APT::Get::List-Cleanup=false")
    exec {lock}>"$state.lock"
    flock "$lock"
    apt-get "${options[@]}" update -qq >"$work/update" 2>&1 || {
        echo "FAIL: $suite $arch: apt-get update: $(cat "$work/update")" >&2
        exit 1
    }
    if apt-get "${options[@]}" install -s -q --no-install-recommends "$deb" >"$work/plan" 2>&1; then
        echo "$suite $arch: $(dpkg-deb -f "$deb" Depends) met by $(grep -c '^Inst ' "$work/plan") packages: ok"
    else
        echo "FAIL: $suite $arch: apt cannot install $(basename "$deb"): $(grep -i 'depends\|^E:' "$work/plan" | tr -s ' ')" >&2
        failed=1
    fi
    flock -u "$lock"
done
exit $failed
