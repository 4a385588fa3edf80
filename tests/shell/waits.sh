# Waiting with a deadline, for the Linux and the Windows end-to-end scripts: for the
# program under test to end, for a file that another process writes on its own time,
# and for a virtual X server to start. Sourced after the caller has set $work.

now_ms() {
    local microseconds=${EPOCHREALTIME/[.,]/}
    echo $((10#$microseconds / 1000))
}

# wait_for_exit PID MILLISECONDS: waits that long at most for PID, a child of this
# shell, to end; false while it still runs. Sets exit_code.
wait_for_exit() {
    local deadline=$(($(now_ms) + $2))
    while kill -0 "$1" 2>/dev/null; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.02
    done
    exit_code=0
    wait "$1" || exit_code=$?
}

# poll_within MILLISECONDS COMMAND...: runs COMMAND until it succeeds, at most that
# long; false when the time runs out.
poll_within() {
    local deadline=$(($(now_ms) + $1))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

# wait_for_file_within PATH MILLISECONDS: until PATH has content; false when the time runs out.
wait_for_file_within() {
    poll_within "$2" test -s "$1"
}

# start_xvfb DEPTH: a 1024x768 screen of that depth on a display number the server
# picks itself (-displayfd), so that parallel tests never share one. Sets DISPLAY and
# xvfb_pid; stop_xvfb ends it and waits until its socket is gone.
# -noreset: by default the server resets when its last client leaves, and drops every
# connection still in its handshake; a test's window search leaving just as the
# program under test connects would make that program fail to open the display.
start_xvfb() {
    local number_file=$work/xvfb-display
    Xvfb -displayfd 3 -screen 0 "1024x768x$1" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    local deadline=$(($(now_ms) + 10000))
    until [ -s "$number_file" ]; do
        kill -0 "$xvfb_pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ] || {
            echo "Xvfb did not start" >&2
            return 1
        }
        sleep 0.05
    done
    export DISPLAY=":$(head -1 "$number_file")"
}

stop_xvfb() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
