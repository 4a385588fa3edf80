#!/usr/bin/env bash
# The booted wine prefixes a Windows build's tests copy theirs from (prefix.sh), made
# once per test run (a CTest fixture):
#   wine_prefixes.sh FOLDER VERSION EXPECTED
# FOLDER gets booted/, a booted prefix (boot_prefix, prefix.sh), and VERSION/, the same with
# wine reporting that older Windows (as_windows_version.sh), checked by `ver`
# printing EXPECTED. WINE_LOADER picks the architecture. They come from the
# third-party cache, keyed by wine's version, the loader and these scripts, their
# files hard links to the cache's: a warm run boots nothing. FOLDER is kept from run
# to run while its key holds and no file in it has changed since (a test writing
# through a hard link would have changed a file of the cache's).
set -euo pipefail
folder=$1
version=$2
expected=$3
here=$(cd "$(dirname "$0")" && pwd)
loader=${WINE_LOADER:-/usr/lib/wine/wine64}
# shellcheck source=prefix.sh
source "$here/prefix.sh"
# shellcheck source=../../tools/cache/third-party-cache.sh
source "$here/../../tools/cache/third-party-cache.sh"

boot_both() {
    local into=$1 started=$SECONDS
    boot_prefix "$into/booted"
    copy_prefix "$into/booted" "$into/$version.boot"
    set_prefix_version "$into/$version.boot" "$version" "$expected"
    mv "$into/$version.boot" "$into/$version"
    echo "wine prefixes booted in $((SECONDS - started)) s" >&2
}

wine_version=$("$loader" --version) || { echo "FAIL: $loader does not run here" >&2; exit 1; }
key="wine prefixes: $wine_version, $(readlink -f "$loader"), $version $expected
$(cat "$here/wine_prefixes.sh" "$here/prefix.sh" "$here/wine_session.sh")"
stamp=$folder/key.txt
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ] && [ -z "$(find "$folder" -newer "$stamp" -print -quit)" ]; then
    echo "wine prefixes ($wine_version, $(basename "$loader")) as they were in $folder"
    exit 0
fi
started=$SECONDS
cached_build_linked "wine-prefixes-$(basename "$loader")" "$key" "$folder" boot_both
printf '%s' "$key" >"$stamp"
echo "wine prefixes ($wine_version, $(basename "$loader")) ready in $folder in $((SECONDS - started)) s"
