# On a 256-colour desktop there is no conversion: the intro runs without drawing
# and Esc still ends it and starts the demo.
# Usage: depth8.sh INTRO.exe JAVA.exe
. "$(dirname "$0")/lib.sh"
take_programs "$1" "$2"
open_intro 8
# Nothing to wait for on the screen: it must not end by itself meanwhile.
sleep 2
kill -0 "$intro_pid" 2>/dev/null || fail "the intro ended by itself"
escape_starts_demo
echo "depth 8: ok"
