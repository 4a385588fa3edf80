# Started with standard error closed and a sound device that cannot be opened, whose
# library then complains on descriptor 2: the intro still draws, Esc still ends it and
# the demo starts. $2: x_window_tool.
. "$(dirname "$0")/lib.sh"
tool=$2
make_stub_java
(cd "$work" && SDL_AUDIODRIVER=alsa AUDIODEV=no-such-device PATH="$work/bin:/usr/bin:/bin" exec "$intro") 2>&- &
intro_pid=$!
window=$(find_window "$title") || fail "no window"
# The logo's background at depth 24: the frames reach the window.
wait_for_pixel "$window" 0x151618 10000 || fail "the window never showed the opening (stuck at $stored)"
xdotool key --window "$window" Escape 2>/dev/null || true
end_within 1000
[ "$exit_code" -eq "$demo_started" ] || fail "exit code $exit_code, expected $demo_started"
wait_for_demo
[ -f "$work/java-ran" ] || fail "java was not started"
echo "standard error closed: ok"
