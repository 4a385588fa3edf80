# Closing the window as a window manager would ends the run and starts the demo.
# Usage: close.sh INTRO.exe JAVA.exe X_WINDOW_TOOL
. "$(dirname "$0")/lib.sh"
take_programs "$1" "$2"
open_intro 24
# Closed from the running loop, once its frames show.
wait_for_opening
"$3" close "$window"
demo_started
echo "close: ok"
