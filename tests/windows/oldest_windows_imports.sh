#!/usr/bin/env bash
# Every .exe and .dll that a release zip ships starts on the oldest Windows it is for:
# each function it imports is on the list (xp_imports.txt) for its architecture, with a
# first Windows no later than that one, and its header names that Windows as the least
# it needs. Given a program instead of a zip, that program alone is checked.
# Usage: oldest_windows_imports.sh OBJDUMP LIST RELEASE.zip|PROGRAM
set -euo pipefail
objdump=$1
list=$2
zip=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$zip" ] || fail "no release zip $zip: the build's windows_release target makes it"
[ -f "$list" ] || fail "no list $list"
work=$(mktemp -d "${TMPDIR:-/tmp}/intro-imports.XXXXXX")
trap 'rm -rf "$work"' EXIT
if [[ $zip == *.zip ]]; then
    unzip -q "$zip" -d "$work"
else
    cp "$zip" "$work/"
fi
mapfile -t programs < <(find "$work" -type f \( -iname '*.exe' -o -iname '*.dll' \) | sort)
[ ${#programs[@]} -gt 0 ] || fail "$zip holds no .exe or .dll"

# "5.1" -> 501, for comparing versions.
version_number() { awk -F. '{ print $1 * 100 + $2 }' <<<"$1"; }

problems=()
for program in "${programs[@]}"; do
    name=${program#"$work"/}
    dump=$("$objdump" -p "$program") || fail "$objdump cannot read $name"
    arch=$(sed -n 's/.*file format pei-\(.*\)$/\1/p' <<<"$dump" | head -n 1)
    oldest=$(awk -v arch="$arch" '$1 == "oldest" && $2 == arch { print $3 }' "$list")
    [ -n "$oldest" ] || fail "$list names no oldest Windows for $arch ($name)"
    # The loader refuses a program whose header asks for a later system; a header that
    # asks for less claims it runs where it does not.
    for field in OSystem Subsystem; do
        header=$(awk -v f="$field" '$1 == "Major" f "Version" { major = $2 } $1 == "Minor" f "Version" { minor = $2 }
                                    END { print major "." minor }' <<<"$dump")
        if [ "$header" != "$oldest" ]; then
            label=${field/OSystem/operating system}
            problems+=("$name: its header's least ${label,,} version is $header, the list's oldest Windows for $arch is $oldest")
        fi
    done
    # "dll function" for each import by name; "dll #ordinal" for one by number.
    imports=$(awk '
        /^\tDLL Name: / { dll = tolower($3); next }
        /^$/ { dll = ""; next }
        dll != "" && /^\t[0-9a-f]+\t/ {
            if (NF >= 3) print dll, $3
            else print dll, "#" $2
        }' <<<"$dump")
    [ -n "$imports" ] || fail "no imports read from $name"
    count=0
    while read -r dll function; do
        count=$((count + 1))
        # The first Windows, and the one architecture that has it (the x64 unwinding
        # calls) or "any".
        read -r first only < <(awk -v dll="$dll" -v name="$function" '
            $1 == dll && $2 == name { print $3, (NF >= 4 ? $4 : "any"); exit }' "$list") || true
        if [ -z "${first:-}" ]; then
            problems+=("$name imports $function from $dll, which is not on the list ($list)")
        elif [ "$only" != any ] && [ "$only" != "$arch" ]; then
            problems+=("$name imports $function from $dll, which Windows has on $only alone, not on $arch")
        elif [ "$(version_number "$first")" -gt "$(version_number "$oldest")" ]; then
            problems+=("$name imports $function from $dll, which Windows has from $first on, later than $oldest")
        fi
    done <<<"$imports"
    echo "$name ($arch, oldest Windows $oldest): $count imports from $(cut -d' ' -f1 <<<"$imports" | sort -u | tr '\n' ' ')"
done
if [ ${#problems[@]} -gt 0 ]; then
    printf 'FAIL: %s\n' "${problems[@]}" >&2
    exit 1
fi
