# Wine prefixes for the Windows tests. Booting one takes seconds, minutes under
# user-mode emulation; so the test run boots one per architecture once
# (wine_prefixes.sh, which INTRO_WINE_PREFIXES names) and each test takes a copy of
# it. Sourced; WINE_LOADER is the architecture's loader.

# Programs, libraries and wine's data files: wine writes these only when it updates a
# prefix to another wine version (wine_prefixes.sh keys its prefixes by that), so a
# copy shares them as hard links. What a program may rewrite in place (the registry,
# win.ini) is copied: nearly all of 700 MB are the former.
prefix_shared_files='.*\.\(dll\|exe\|sys\|drv\|ocx\|cpl\|acm\|ax\|ds\|tlb\|com\|nls\|msstyles\)'

# copy_prefix FROM TO: TO (new) becomes a prefix like FROM.
copy_prefix() {
    local from=$1 to=$2
    mkdir -p "$to"
    (cd "$from" && find . -mindepth 1 \( -type d -o ! -regex "$prefix_shared_files" \) -print0 |
        tar --null --no-recursion -T - -cf -) | tar -C "$to" -xf - || return 1
    # Hard links need one file system; a copy otherwise.
    (cd "$from" && find . -type f -regex "$prefix_shared_files" -print0 |
        xargs -0 -r cp -l --parents -t "$to" 2>/dev/null) ||
        (cd "$from" && find . -type f -regex "$prefix_shared_files" -print0 |
            xargs -0 -r cp -p --parents --remove-destination -t "$to")
}

# in_session DIR COMMAND...: COMMAND with DIR as the prefix, in a wine session that
# has ended (the registry on disk) when it returns.
in_session() (
    export WINEPREFIX=$1 WINEDEBUG=-all
    shift
    # shellcheck source=wine_session.sh
    . "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
    trap end_wine_session EXIT
    local status=0
    "$@" || status=$?
    timeout $((300 * ${INTRO_TEST_SLOWDOWN:-1})) /usr/lib/wine/wineserver -w || true
    exit $status
)

# boot_prefix DIR: a prefix booted in DIR (new); the 32-bit loader gets a 32-bit one.
boot_prefix() {
    local loader=${WINE_LOADER:-/usr/lib/wine/wine64}
    if [ "$loader" = /usr/lib/wine/wine ]; then
        WINEARCH=win32 in_session "$1" "$loader" wineboot --init >/dev/null 2>&1 || true
    else
        in_session "$1" "$loader" wineboot --init >/dev/null 2>&1 || true
    fi
    [ -f "$1/system.reg" ] || { echo "FAIL: wineboot made no prefix in $1" >&2; return 1; }
    leave_out_unused_services "$1"
}

# Wine's services that neither the intro nor its tests use. A session's first program
# waits for the service manager to start those it starts by itself, and under user-mode
# emulation each program wine starts is a fork of a many-threaded emulated process,
# which now and then never gets as far as the program (a session held five minutes).
#   PlugPlay           device arrival and removal
#   Eventlog           the event log (svchost.exe)
#   MountMgr           volumes and drive letters beyond the prefix's own links; the
#                      intro reads its files by path
#   NDIS nsiproxy      the network; the intro opens no socket
#   RpcSs              RPC's endpoint mapper and out-of-process COM; DirectDraw and the
#                      sound library's waveOut are in-process
# The session-services test checks their programs do not run.
unused_services=(PlugPlay Eventlog MountMgr NDIS nsiproxy RpcSs)

# leave_out_unused_services DIR: those services disabled in the prefix DIR, and the
# desktop menu entries wine makes for a prefix's programs (winemenubuilder) no longer
# made at each session's start.
leave_out_unused_services() {
    local loader=${WINE_LOADER:-/usr/lib/wine/wine64} service
    {
        echo REGEDIT4
        for service in "${unused_services[@]}"; do
            printf '\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\%s]\n"Start"=dword:00000004\n' "$service"
        done
        printf '\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\RunServices]\n"winemenubuilder"=-\n'
    } >"$1/drive_c/unused-services.reg"
    in_session "$1" "$loader" regedit /S 'C:\unused-services.reg' >/dev/null 2>&1 ||
        { echo "FAIL: regedit would not disable wine's unused services in $1" >&2; return 1; }
    rm "$1/drive_c/unused-services.reg"
    grep -q '^"winemenubuilder"=' "$1/system.reg" &&
        { echo "FAIL: winemenubuilder still starts with each session of $1" >&2; return 1; }
    return 0
}

# set_prefix_version DIR VERSION EXPECTED: wine in the prefix DIR reports Windows
# VERSION (its name for it: winxp, winxp64), checked by what `ver` then prints
# (EXPECTED: 5.1.2600 for XP).
set_prefix_version() {
    local loader=${WINE_LOADER:-/usr/lib/wine/wine64} reported
    in_session "$1" "$loader" reg add 'HKCU\Software\Wine' /v Version /d "$2" /f >/dev/null 2>&1 ||
        { echo "FAIL: wine would not take $2 as its version" >&2; return 1; }
    reported=$(in_session "$1" "$loader" cmd /c ver 2>/dev/null | tr -d '\r' | grep -o '[0-9][0-9.]*[0-9]' | head -n 1 || true)
    [ "$reported" = "$3" ] || { echo "FAIL: wine reports Windows ${reported:-nothing}, not $3 ($2)" >&2; return 1; }
}

# use_new_prefix DIR [VERSION EXPECTED]: WINEPREFIX set to DIR (new), a copy of the
# run's booted prefix (the one reporting VERSION where given); booted here where the
# test runs outside ctest, without INTRO_WINE_PREFIXES.
use_new_prefix() {
    export WINEPREFIX=$1
    if [ -z "${INTRO_WINE_PREFIXES:-}" ]; then
        boot_prefix "$1" || return 1
        [ $# -lt 3 ] || set_prefix_version "$@"
        return
    fi
    local template=$INTRO_WINE_PREFIXES/${2:-booted}
    [ -f "$template/system.reg" ] || { echo "FAIL: no booted prefix $template (wine_prefixes.sh)" >&2; return 1; }
    copy_prefix "$template" "$1" || return 1
    if [ $# -ge 2 ] && ! grep -qxF "\"Version\"=\"$2\"" "$1/user.reg"; then
        echo "FAIL: the prefix $template does not name $2 as wine's Windows version" >&2
        return 1
    fi
}
