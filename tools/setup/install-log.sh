# Sourced by the install scripts: apt's and npm's own output goes to one log, shown
# only when a step fails, so that a run says in a few lines what it changed.
#   INTRO_INSTALL_LOG  the log's path (default: build/install.log in the checkout)

install_log=${INTRO_INSTALL_LOG:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/install.log}
export INTRO_INSTALL_LOG=$install_log
mkdir -p "$(dirname "$install_log")"

# logged COMMAND...: runs it with its output appended to the log; on failure prints the
# log's last lines and its path, and returns the command's exit code.
logged() {
    local status=0
    printf '\n$ %s\n' "$*" >>"$install_log"
    "$@" >>"$install_log" 2>&1 || status=$?
    if [ $status -ne 0 ]; then
        echo "failed (exit $status): $*" >&2
        echo "the last lines of $install_log:" >&2
        tail -n 30 "$install_log" >&2
        echo "(the whole log: $install_log)" >&2
    fi
    return $status
}
