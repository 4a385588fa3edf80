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

# press_return_on_box BOX: one Return to the box, once it has the keyboard focus, as a
# user's key goes to it; the intro must then end (sets exit_code). Wine may have
# replaced the box's X window since it was found: it is looked for again first.
press_return_on_box() {
    local box
    box=$(find_box 5) || box=$1
    focused() {
        timeout 2 xdotool windowfocus --sync "$box" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ]
    }
    poll_within 10000 focused || fail "the box $box never had the keyboard focus"
    xdotool key Return
    wait_for_exit "$intro_pid" $(($(stretched 15) * 1000)) ||
        fail "one Return on the focused box did not end the intro"
    intro_pid=
}
