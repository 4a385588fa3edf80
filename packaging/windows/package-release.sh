#!/usr/bin/env bash
# Makes one Windows release folder and zips it (the build's windows_release target):
#   packaging/windows/package-release.sh STRIP INTRO.exe FMOD.dll FOLDER
# FOLDER (emptied) gets intro.exe without its symbols (of no use to the user and more
# than half its size), fmod.dll, README.txt, its own licence, those of libopenmpt and
# mingw-w64's runtime, and FOLDER.zip holds the folder whole.
set -euo pipefail
strip=$1
intro=$2
dll=$3
dist=${4%/}
root=$(cd "$(dirname "$0")/../.." && pwd)
# The built library's licence: its folder keeps only the library and headers, so it
# is read from Debian's notice for the same source package (installed with
# libopenmpt-dev), which holds libopenmpt's BSD licence.
licence=/usr/share/doc/libopenmpt0/copyright
# intro.exe and fmod.dll link mingw-w64's runtime (its C start-up and winpthreads)
# statically; its notices are in the package's copyright file.
runtime_licence=/usr/share/doc/mingw-w64-common/copyright
[ -f "$intro" ] || { echo "package-release.sh: no $intro" >&2; exit 1; }
[ -f "$dll" ] || { echo "package-release.sh: no $dll" >&2; exit 1; }
[ -f "$licence" ] || { echo "package-release.sh: no $licence (package libopenmpt0)" >&2; exit 1; }
[ -f "$runtime_licence" ] || { echo "package-release.sh: no $runtime_licence (package mingw-w64-common)" >&2; exit 1; }

# The same build gives the same zip: the date of the changelog's last entry (or
# SOURCE_DATE_EPOCH) in the stripped program's header, where strip would write the
# time of day, and on every file in the zip.
epoch=${SOURCE_DATE_EPOCH:-$(date -d "$(sed -n 's/^ -- .*>  //p' "$root/packaging/debian/changelog" | head -n 1)" +%s)}

rm -rf "$dist"
mkdir -p "$dist"
SOURCE_DATE_EPOCH=$epoch "$strip" -o "$dist/intro.exe" "$intro"
cp "$dll" "$dist/fmod.dll"
# Windows line endings, for Notepad.
sed 's/$/\r/' "$root/packaging/windows/release-readme.txt" >"$dist/README.txt"
sed 's/$/\r/' "$root/LICENSE" >"$dist/LICENSE.txt"
sed 's/$/\r/' "$licence" >"$dist/LICENSE-libopenmpt.txt"
sed 's/$/\r/' "$runtime_licence" >"$dist/LICENSE-mingw-w64.txt"

# In UTC, with fixed permissions, in a fixed order.
chmod 755 "$dist" "$dist/intro.exe" "$dist/fmod.dll"
chmod 644 "$dist"/*.txt
find "$dist" -exec touch -h -d "@$epoch" {} +
zip_file=$dist.zip
rm -f "$zip_file"
# The folder itself goes in the zip, so that unpacking gives one folder.
(cd "$(dirname "$dist")" && find "$(basename "$dist")" | LC_ALL=C sort |
    TZ=UTC zip -q -X -@ "$(basename "$zip_file")")
echo "$zip_file: $(cd "$dist" && ls | tr '\n' ' ')"
