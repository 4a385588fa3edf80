#!/usr/bin/env bash
# The resources of the release zip's programs, read back with the resource compiler
# (decompiled to a resource script): intro.exe carries the logo's icon in the usual
# sizes, the version information and the application manifest (run as the invoker,
# Vista to 11 named, Common Controls 6, DPI-aware per monitor); fmod.dll the version
# information. The versions are VERSION.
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
# The icon group lists its images by width (octal; 256 is written as 0): 16 to 256.
sizes=$(sed -n 's/^ *"\\\([0-7]*\)\\[0-7]*\\000\\000", 1, 32,.*/\1/p' <<<"$script" | tr '\n' ' ')
[ "$sizes" = "020 030 040 060 100 200 000 " ] || fail "intro.exe: icon sizes (octal) '$sizes', not 16, 24, 32, 48, 64, 128, 256"
# The manifest, quoted line by line in the script (quotes doubled).
for part in 'level=""asInvoker""' 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""' \
    '{e2011457-1546-43c5-a5fe-008deee3d3f0}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' \
    '2005/WindowsSettings"">true/pm</dpiAware>' '2016/WindowsSettings"">PerMonitorV2, PerMonitor</dpiAwareness>'; do
    grep -qF "$part" <<<"$script" || fail "intro.exe: the manifest lacks $part"
done
echo "intro.exe and fmod.dll: version $version; intro.exe: icon of 7 sizes, manifest: ok"
