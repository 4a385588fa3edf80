# Builds that run beside the test stages at the lowest priority, so that they take
# only the processor time the stages leave idle and are done, or nearly, when the
# stage that tests them comes. The stage then builds again as it would alone: nothing
# left to do, or the same error shown where it belongs. Sourced by .ci/run and
# tools/run-tests.sh.

background_builds=$(mktemp -d "${TMPDIR:-/tmp}/intro-background.XXXXXX")
background_groups=()

# build_in_background NAME COMMAND...: the command, its output in
# $background_builds/NAME.log; NAME.pending until it has ended.
build_in_background() {
    local name=$1
    shift
    touch "$background_builds/$name.pending"
    # A process group of its own, so that stop_background_builds ends the compilers too.
    set -m
    (
        trap 'rm -f "$background_builds/$name.pending"' EXIT
        nice -n 19 "$@"
    ) >"$background_builds/$name.log" 2>&1 &
    background_groups+=($!)
    # Its end is read from the marker, not reported as a job.
    disown $!
    set +m
}

# wait_for_background_build NAME: until it has ended, however it went.
wait_for_background_build() {
    while [ -e "$background_builds/$1.pending" ]; do
        sleep 1
    done
}

# stop_background_builds: ends those still running (when the run ends early).
stop_background_builds() {
    local group
    for group in "${background_groups[@]}"; do
        kill -- -"$group" 2>/dev/null || true
    done
    rm -rf "$background_builds"
}
