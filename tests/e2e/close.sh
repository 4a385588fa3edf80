# Closing the window as a window manager would ends the intro within a second and
# starts the demo. $2: x_window_tool.
. "$(dirname "$0")/lib.sh"
tool=$2
make_stub_java
start_intro "$work/bin:/usr/bin:/bin"
window=$(find_window "$title") || fail "no window"
# Closed from the running loop, once its frames show the logo's background.
wait_for_pixel "$window" 0x151618 10000 || fail "the window never showed the opening (stuck at $stored)"
"$tool" close "$window"
end_within "$hang_ms"
[ "$exit_code" -eq "$demo_started" ] || fail "exit code $exit_code, expected $demo_started"
wait_for_demo
[ -f "$work/java-ran" ] || fail "java was not started"
! grep -q '^SDL_VIDEO_X11_WMCLASS=' "$work/java-env" || fail "the window class setting reached the demo's environment"
echo "close: ok"
