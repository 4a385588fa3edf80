#!/usr/bin/env bash
# Completes one Windows release folder and zips it:
#   tools/windows/package-release.sh BUILD_FOLDER DIST_FOLDER
# DIST_FOLDER (e.g. dist/intro-windows-x64, already holding intro.exe) gets fmod.dll,
# README.txt and the licences of libopenmpt and mingw-w64's runtime, and
# DIST_FOLDER.zip holds the folder whole.
set -euo pipefail
build=$1
dist=${2%/}
root=$(cd "$(dirname "$0")/../.." && pwd)
dll=$build/audio/fmod_dll/fmod.dll
# The built library's licence: its folder keeps only the library and headers, so it
# is read from Debian's notice for the same source package (installed with
# libopenmpt-dev), which holds libopenmpt's BSD licence.
licence=/usr/share/doc/libopenmpt0/copyright
# intro.exe and fmod.dll link mingw-w64's runtime (its C start-up and winpthreads)
# statically; its notices are in the package's copyright file.
runtime_licence=/usr/share/doc/mingw-w64-common/copyright
[ -f "$dist/intro.exe" ] || { echo "package-release.sh: no intro.exe in $dist" >&2; exit 1; }
[ -f "$dll" ] || { echo "package-release.sh: no fmod.dll in $build" >&2; exit 1; }
[ -f "$licence" ] || { echo "package-release.sh: no $licence (package libopenmpt0)" >&2; exit 1; }
[ -f "$runtime_licence" ] || { echo "package-release.sh: no $runtime_licence (package mingw-w64-common)" >&2; exit 1; }

cp "$dll" "$dist/fmod.dll"
# Windows line endings, for Notepad.
sed 's/$/\r/' "$root/tools/windows/release-readme.txt" >"$dist/README.txt"
sed 's/$/\r/' "$licence" >"$dist/LICENSE-libopenmpt.txt"
sed 's/$/\r/' "$runtime_licence" >"$dist/LICENSE-mingw-w64.txt"

zip_file=$dist.zip
rm -f "$zip_file"
# The folder itself goes in the zip, so that unpacking gives one folder.
(cd "$(dirname "$dist")" && zip -q -X -r "$(basename "$zip_file")" "$(basename "$dist")")
echo "$zip_file: $(cd "$dist" && ls | tr '\n' ' ')"
