#!/usr/bin/env bash
# What a Debian maintainer checks before uploading, for each package given: lintian
# with no error and no warning; the menu entry by desktop-file-validate; the AppStream
# data by appstreamcli; both manual pages rendered by man without a warning; the
# version the same in the package, its changelog, its AppStream release and its manual pages.
#   tests/packaging/deb_static_checks.sh PACKAGE.deb...
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
for deb in "$@"; do
    name=$(basename "$deb")
    # lintian says it would rather not run as root, on every run.
    if ! lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1; then
        fail "$name: lintian: $(grep -v '^running with root' "$work/lintian")"
    fi
    version=$(dpkg-deb -f "$deb" Version)
    tree=$work/${name%.deb}
    dpkg-deb -x "$deb" "$tree"
    desktop=$tree/usr/share/applications/cracked-by-vardelune.desktop
    desktop-file-validate "$desktop" >"$work/desktop" 2>&1 || fail "$name: desktop-file-validate: $(cat "$work/desktop")"
    [ ! -s "$work/desktop" ] || fail "$name: desktop-file-validate: $(cat "$work/desktop")"
    # The entry and its actions start the program the package installs; one action
    # plays it softened.
    while read -r program options; do
        [ -x "$tree$program" ] || fail "$name: the menu entry starts '$program', which the package does not hold"
    done < <(sed -n 's/^Exec=//p' "$desktop")
    softened=$(sed -n '/^\[Desktop Action softened\]/,/^\[/p' "$desktop")
    grep -qx 'Name=Play with softened flashes' <<<"$softened" && grep -q '^Exec=[^ ]* --softened$' <<<"$softened" ||
        fail "$name: no menu action \"Play with softened flashes\" starting the intro with --softened"
    metainfo=$(find "$tree/usr/share/metainfo" -name '*.metainfo.xml')
    # --no-net: the screenshot's address is checked for its form, not fetched.
    appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream" 2>&1 ||
        fail "$name: appstreamcli validate: $(cat "$work/appstream")"
    for page in usr/share/man/man6/cracked-by-vardelune.6.gz usr/share/man/man1/cracked-by-vardelune-capture.1.gz; do
        [ -f "$tree/$page" ] || { fail "$name: no $page"; continue; }
        LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$tree/$page" >"$work/page" 2>"$work/man-warnings" ||
            fail "$name: man could not render $page"
        [ ! -s "$work/man-warnings" ] || fail "$name: man warns on $page: $(cat "$work/man-warnings")"
        grep -q 'EXIT STATUS' "$work/page" || fail "$name: $page has no EXIT STATUS"
        grep -q "cracked-by-vardelune $version" "$work/page" || fail "$name: $page is not of version $version"
    done
    changelog_version=$(zcat "$tree/usr/share/doc/cracked-by-vardelune/changelog.gz" | dpkg-parsechangelog -l - -S Version)
    [ "$changelog_version" = "$version" ] || fail "$name: version $version, its changelog says $changelog_version"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "$name: the AppStream data has no release $version"
    [[ $name == "cracked-by-vardelune_${version}_$(dpkg-deb -f "$deb" Architecture).deb" ]] ||
        fail "$name: not named after its version and architecture"
    [ $failed = 1 ] || echo "$name: lintian, menu entry, AppStream data, manual pages, version: ok"
done
exit $failed
