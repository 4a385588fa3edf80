# With a real java and a compiled demoplayer class, the demo runs in the intro's
# working directory once the intro has ended. $2: the fixture's source.
. "$(dirname "$0")/lib.sh"
javac -d "$work" "$2" || fail "javac failed"
start_intro "$(dirname "$(readlink -f "$(command -v java)")"):/usr/bin:/bin"
window=$(find_window "$title") || fail "no window"
xdotool key --window "$window" Escape 2>/dev/null || true
# Esc comes as soon as the window shows, while the intro may still be loading its
# pictures and sound, which a loaded machine stretches past a second: the deadline is
# there to catch a hang, not to time the exit.
end_within "$hang_ms"
[ "$exit_code" -eq "$demo_started" ] || fail "exit code $exit_code, expected $demo_started"
wait_for_file_within "$work/demoplayer-ran" 10000 || true
[ "$(cat "$work/demoplayer-ran" 2>/dev/null)" = "$work" ] || fail "demoplayer did not run in $work"
echo "demoplayer: ok"
