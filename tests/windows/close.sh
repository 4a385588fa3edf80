# Closing the window as a window manager would ends the run and starts the demo.
# Usage: close.sh INTRO.exe JAVA.exe X_WINDOW_TOOL
. "$(dirname "$0")/lib.sh"
cp "$1" "$work/intro.exe"
cp "$2" "$work/java.exe"
start_xvfb 24
start_intro
window=$(find_window "$title") || fail "no window titled $title"
sleep 1
"$3" close "$window"
end_within 10
[ "$exit_code" -gt 32 ] || fail "exit code $exit_code, expected above 32"
wait_for_file "$work/java-ran"
grep -q ' demoplayer$' "$work/java-ran" || fail "java.exe was not started with demoplayer"
echo "close: ok"
