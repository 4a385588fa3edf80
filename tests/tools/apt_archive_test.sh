#!/usr/bin/env bash
# Which archive address and keyring the install script takes from apt's own sources.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=../../tools/setup/apt-archive.sh
source "$repo/tools/setup/apt-archive.sh"
failures=0

# name | file under sources.list.d (or sources.list) | its text | expected "URI KEYRING"
cases=(
  "deb822, security listed first|d/debian.sources|Types: deb
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main

Types: deb
URIs: http://mirror.example/debian http://other.example/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
|http://mirror.example/debian /usr/share/keyrings/debian-archive-keyring.gpg"
  "deb822, a disabled entry is passed over|d/debian.sources|Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb deb-src
URIs: http://on.example/debian
Suites: bookworm
Components: main
|http://on.example/debian "
  "one-line list with a keyring|sources.list|# deb http://commented.example/debian bookworm main
deb http://security.example/debian-security bookworm-security main
deb [arch=amd64 signed-by=/etc/k.gpg] http://mirror.example/debian bookworm main non-free
|http://mirror.example/debian /etc/k.gpg"
  "no entry for the release|sources.list|deb http://mirror.example/debian bullseye main
|"
)
for row in "${cases[@]}"; do
  IFS='|' read -r -d '' name file text expected <<<"$row" || true
  expected=${expected%$'\n'}
  export APT_ETC=$scratch/$RANDOM
  mkdir -p "$APT_ETC/sources.list.d"
  [ "$file" = sources.list ] && path=$APT_ETC/sources.list || path=$APT_ETC/sources.list.d/${file#d/}
  printf '%s' "$text" >"$path"
  actual=$(debian_archive_of bookworm)
  if [ "$actual" != "$expected" ]; then
    echo "FAIL: $name: expected '$expected', got '$actual'"
    failures=$((failures + 1))
  fi
done
# The release's archive as the clean Debian root and the extra entries take it: Debian's
# own keyring when the entry names none. (The machine's release is read from os-release.)
. /etc/os-release
release_cases=(
  "deb http://mirror.example/debian $VERSION_CODENAME main|http://mirror.example/debian /usr/share/keyrings/debian-archive-keyring.gpg"
  "deb [signed-by=/etc/k.gpg] http://mirror.example/debian $VERSION_CODENAME main|http://mirror.example/debian /etc/k.gpg"
)
for row in "${release_cases[@]}"; do
  export APT_ETC=$scratch/$RANDOM
  mkdir -p "$APT_ETC/sources.list.d"
  printf '%s\n' "${row%%|*}" >"$APT_ETC/sources.list"
  actual=$(debian_release_archive)
  if [ "$actual" != "${row#*|}" ]; then
    echo "FAIL: release archive of '${row%%|*}': expected '${row#*|}', got '$actual'"
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] && echo "apt archive: all cases passed"
exit $((failures > 0))
