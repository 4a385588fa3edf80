# Without any display the intro ends at once with one line on standard error and
# exit code 1, and starts nothing.
. "$(dirname "$0")/lib.sh"
make_stub_java
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:/usr/bin:/bin" "$intro") 2>"$work/stderr" &
intro_pid=$!
end_within "$hang_ms"
[ "$exit_code" -eq 1 ] || fail "exit code $exit_code, expected 1"
[ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "expected one line on standard error"
grep -q 'display' "$work/stderr" || fail "the message does not mention the display"
# The demo would start on its own time after the intro ended: give it that time.
! wait_for_file_within "$work/java-ran" 1000 || fail "the demo was started"
echo "no display: ok"

# A display that is named but not there: the message says which one was tried.
(cd "$work" && env -u WAYLAND_DISPLAY DISPLAY=:1999 PATH="$work/bin:/usr/bin:/bin" "$intro") 2>"$work/stderr" &
intro_pid=$!
end_within "$hang_ms"
[ "$exit_code" -eq 1 ] || fail "exit code $exit_code with DISPLAY=:1999, expected 1"
grep -q "DISPLAY=':1999'" "$work/stderr" || fail "the message does not name the display tried"
echo "absent display named: ok"
