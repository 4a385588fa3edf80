# Ending the wine session of $WINEPREFIX: its wine server and every program the server
# runs, the background ones too (services, devices, the desktop). Those inherit the
# standard error of the program that began the session, so a session that outlives its
# test keeps ctest waiting on the test's output; and under user-mode emulation one of
# them now and then never ends (a 20 s test held until its deadline). Each test ends its
# session itself, with a deadline, before it ends. Sourced.

# wine_pids_under FOLDER: the processes of wine sessions whose prefix is FOLDER or
# inside it, found by the program they run (wine's, or the emulator running wine's)
# and the prefix in their environment.
wine_pids_under() {
    local pid
    for pid in $(find /proc -mindepth 2 -maxdepth 2 -name exe \( -lname '/usr/lib/wine/*' -o -lname '/usr/bin/qemu-*' \) \
        2>/dev/null | cut -d/ -f3); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null |
            awk -v f="WINEPREFIX=$1" '$0 == f || index($0, f "/") == 1 { found = 1 } END { exit !found }' && echo "$pid"
    done
}

# wine_session_pids: the processes of $WINEPREFIX's session.
wine_session_pids() {
    wine_pids_under "$WINEPREFIX"
}

# end_wine_session [SECONDS]: the server ends every program of the session and then
# itself (wineserver -k); whatever is left after SECONDS (10 unless given, stretched by
# INTRO_TEST_SLOWDOWN) is killed, with one line on standard error naming it.
end_wine_session() {
    local seconds=$((${1:-10} * ${INTRO_TEST_SLOWDOWN:-1})) left pid
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    local started=${EPOCHREALTIME/[.,]/}
    while left=$(wine_session_pids) && [ -n "$left" ]; do
        if [ $((${EPOCHREALTIME/[.,]/} - started)) -ge $((seconds * 1000000)) ]; then
            for pid in $left; do
                echo "wine session: killed $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)(still running $seconds s after wineserver -k)" >&2
                kill -KILL "$pid" 2>/dev/null || true
            done
            break
        fi
        sleep 0.1
    done
}

# discard_wine_session [SECONDS]: for a prefix about to be deleted: every program of
# the session killed at once. The orderly end above has the server write the registry
# back to the prefix first, most of a second that a throwaway prefix does not need.
# Whatever still runs after SECONDS (10 unless given, stretched) is named on standard
# error.
discard_wine_session() {
    local seconds=$((${1:-10} * ${INTRO_TEST_SLOWDOWN:-1})) left pid
    local started=${EPOCHREALTIME/[.,]/}
    while left=$(wine_session_pids) && [ -n "$left" ]; do
        if [ $((${EPOCHREALTIME/[.,]/} - started)) -ge $((seconds * 1000000)) ]; then
            for pid in $left; do
                echo "wine session: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)still runs $seconds s after it was killed" >&2
            done
            break
        fi
        # shellcheck disable=SC2086 # one word per process
        kill -KILL $left 2>/dev/null || true
        sleep 0.02
    done
}
