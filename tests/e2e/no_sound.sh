# With an audio driver that does not exist the intro says once why it is silent, then
# runs as usual. $2: x_window_tool.
. "$(dirname "$0")/lib.sh"
tool=$2
make_stub_java
(cd "$work" && SDL_AUDIODRIVER=no-such-driver PATH="$work/bin:/usr/bin:/bin" exec "$intro") 2>"$work/stderr" &
intro_pid=$!
window=$(find_window "$title") || fail "no window"
wait_for_pixel "$window" 0x151618 10000 || fail "the window never showed the opening (stuck at $stored)"
xdotool key --window "$window" Escape 2>/dev/null || true
end_within 1000
[ "$exit_code" -eq "$demo_started" ] || fail "exit code $exit_code, expected $demo_started"
[ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "expected one line on standard error"
grep -q '^intro: no sound: .*no-such-driver' "$work/stderr" || fail "the line does not say why there is no sound"
echo "no sound: ok"
