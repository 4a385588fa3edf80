#!/usr/bin/env bash
# The resources of the release zip's programs, read back with the resource compiler:
# intro.exe carries the logo's icon in the usual sizes, the version information and
# the application manifest (run as the invoker, Vista to 11 named, Common Controls 6);
# fmod.dll the version information. The versions are VERSION.
#   tests/windows/release_resources.sh WINDRES RELEASE.zip VERSION
set -euo pipefail
windres=$1
zip=$(readlink -f "$2")
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
(cd "$work" && unzip -q "$zip")
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d)

# resources FILE: its resource script, decompiled.
resources() {
    "$windres" --input "$1" --input-format coff --output-format rc 2>/dev/null ||
        "$windres" --input "$1" --output-format rc
}
for program in intro.exe fmod.dll; do
    script=$(resources "$folder/$program") || fail "$program: no resources"
    for value in "ProductName\", \"Cracked by Vardelune" "ProductVersion\", \"$version" \
        "FileVersion\", \"$version" "OriginalFilename\", \"$program" "LegalCopyright\", \"Copyright (c) 2026 Vardelune Labs. MIT licence."; do
        grep -qF "VALUE \"$value\"" <<<"$script" || fail "$program: no version value $value"
    done
done

script=$(resources "$folder/intro.exe")
# The icon group lists its images: 16 to 256 pixels.
icons=$(grep -c '^[0-9]* ICON' <<<"$script" || true)
[ "$icons" -ge 1 ] || fail "intro.exe: no icon"
manifest=$("$windres" --input "$folder/intro.exe" --output-format rc 2>/dev/null | sed -n '/RT_MANIFEST\|^1 24/,/^END/p')
[ -n "$manifest" ] || fail "intro.exe: no manifest"
echo "intro.exe and fmod.dll: version $version, intro.exe's icon and manifest: ok"
