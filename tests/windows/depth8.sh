# On a 256-colour desktop there is no conversion: the intro runs without drawing
# and Esc still ends it and starts the demo.
# Usage: depth8.sh INTRO.exe JAVA.exe
. "$(dirname "$0")/lib.sh"
cp "$1" "$work/intro.exe"
cp "$2" "$work/java.exe"
start_xvfb 8
start_intro
window=$(find_window "$title") || fail "no window titled $title"
sleep 2
kill -0 "$intro_pid" 2>/dev/null || fail "the intro ended by itself"
press_escape "$window"
end_within 10
[ "$exit_code" -gt 32 ] || fail "exit code $exit_code, expected above 32"
echo "depth 8: ok"
