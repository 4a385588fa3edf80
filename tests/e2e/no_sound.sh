# Without sound the intro still draws, Esc still ends it and the demo starts.
# $2: x_window_tool. $3: how the sound is missing,
#   no-driver      an audio driver that does not exist: the intro says once, on
#                  standard error, why it is silent;
#   stderr-closed  a sound device that cannot be opened, whose library then complains
#                  on descriptor 2, and standard error closed.
. "$(dirname "$0")/lib.sh"
tool=$2
make_stub_java
path="$work/bin:/usr/bin:/bin"
case $3 in
    no-driver) (cd "$work" && SDL_AUDIODRIVER=no-such-driver PATH="$path" exec "$intro") 2>"$work/stderr" & ;;
    stderr-closed) (cd "$work" && SDL_AUDIODRIVER=alsa AUDIODEV=no-such-device PATH="$path" exec "$intro") 2>&- & ;;
    *) fail "no such case: $3" ;;
esac
intro_pid=$!
window=$(find_window "$title") || fail "no window"
# The logo's background at depth 24: the frames reach the window.
wait_for_pixel "$window" 0x151618 10000 || fail "the window never showed the opening (stuck at $stored)"
xdotool key --window "$window" Escape 2>/dev/null || true
end_within "$hang_ms"
[ "$exit_code" -eq "$demo_started" ] || fail "exit code $exit_code, expected $demo_started"
wait_for_demo
[ -f "$work/java-ran" ] || fail "java was not started"
if [ "$3" = no-driver ]; then
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "expected one line on standard error"
    grep -q '^intro: no sound: .*no-such-driver' "$work/stderr" || fail "the line does not say why there is no sound"
fi
echo "no sound ($3): ok"
