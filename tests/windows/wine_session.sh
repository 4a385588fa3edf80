# Ending the wine session of $WINEPREFIX: its wine server and every program the server
# runs, the background ones too (services, devices, the desktop). Those inherit the
# standard error of the program that began the session, so a session that outlives its
# test keeps ctest waiting on the test's output; and under user-mode emulation one of
# them now and then never ends (a 20 s test held until its deadline). Each test ends its
# session itself, with a deadline, before it ends. Sourced.

# wine_pids_under FOLDER: the processes of wine sessions whose prefix is FOLDER or
# inside it, found by the program they run (wine's, or the emulator running wine's)
# and the prefix in their environment. Read from each thread: under user-mode
# emulation a program's main thread sometimes ends before its others, and then the
# process itself no longer says what it runs.
wine_pids_under() {
    local task pid seen= entry environment
    for task in $(find /proc/[0-9]*/task/[0-9]*/exe -maxdepth 0 \( -lname '/usr/lib/wine/*' -o -lname '/usr/bin/qemu-*' \) \
        2>/dev/null); do
        pid=${task#/proc/}
        pid=${pid%%/*}
        [ "$pid" != "$seen" ] || continue
        seen=$pid
        # Read without a program of its own: a session's end scans many times.
        mapfile -d '' environment 2>/dev/null <"${task%/exe}/environ" || continue
        for entry in "${environment[@]}"; do
            if [ "$entry" = "WINEPREFIX=$1" ] || [[ $entry == "WINEPREFIX=$1/"* ]]; then
                echo "$pid"
                break
            fi
        done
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
# the session killed. The orderly end above has the server write the registry back to
# the prefix first, most of a second that a throwaway prefix does not need. The server
# goes last: a wine program that finds no server starts one, through Debian's shell
# script that the search above does not see, and that one would outlive the test.
# Whatever still runs after SECONDS (10 unless given, stretched) is named on standard
# error.
discard_wine_session() {
    local seconds=$((${1:-10} * ${INTRO_TEST_SLOWDOWN:-1})) pid programs servers
    local started=${EPOCHREALTIME/[.,]/}
    while :; do
        programs=() servers=()
        for pid in $(wine_session_pids); do
            case $(readlink "/proc/$pid/exe" 2>/dev/null) in
                */wineserver*) servers+=("$pid") ;;
                *) programs+=("$pid") ;;
            esac
        done
        [ ${#programs[@]} -gt 0 ] || [ ${#servers[@]} -gt 0 ] || return 0
        if [ $((${EPOCHREALTIME/[.,]/} - started)) -ge $((seconds * 1000000)) ]; then
            for pid in "${programs[@]}" "${servers[@]}"; do
                echo "wine session: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)still runs $seconds s after it was killed" >&2
            done
            return 0
        fi
        if [ ${#programs[@]} -gt 0 ]; then
            kill -KILL "${programs[@]}" 2>/dev/null || true
        else
            kill -KILL "${servers[@]}" 2>/dev/null || true
        fi
        sleep 0.02
    done
}
