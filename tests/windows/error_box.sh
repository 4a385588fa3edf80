# The intro's error box, for the tests that expect one (sourced after lib.sh).

# find_box SECONDS: the X id of the error box, waiting at most that long. The box has
# the intro's title too; it is the visible window of that title less high than the
# intro's client area.
find_box() {
    local deadline=$((SECONDS + $1)) id height
    while :; do
        for id in $(xdotool search --onlyvisible --name "$title" 2>/dev/null || true); do
            # A window found a moment ago may be gone already (wine's start-up windows).
            height=$(xwininfo -id "$id" 2>/dev/null | awk '/Height:/ {print $NF}') || height=
            if [ -n "$height" ] && [ "$height" -lt 240 ]; then
                echo "$id"
                return 0
            fi
        done
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# press_return_on_box BOX: OK on the box, and waits for the intro to end (sets
# exit_code). The box closes as the key goes down, so xdotool may die on BadWindow
# sending the key's release: what shows that Return was taken is the intro ending.
# Wine may also have replaced the box's X window before the press: Return then goes
# to the box there is now.
press_return_on_box() {
    local box=$1 attempt
    for attempt in 1 2 3; do
        xdotool key --window "$box" Return 2>/dev/null || true
        if wait_for_exit "$intro_pid" $(($(stretched 5) * 1000)); then
            intro_pid=
            return
        fi
        [ "$attempt" -lt 3 ] || fail "Return on the box did not end the intro"
        # The box gone: Return was taken and the intro is ending, slowly on a busy machine.
        box=$(find_box 5) || {
            end_within 15
            return
        }
    done
}
