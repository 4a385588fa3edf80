# Sourced by .ci/run and tools/run-tests.sh: times the stages of a run, so that a slow
# one shows at a glance. When INTRO_STAGE_TIMES names a file, each stage appends a line
# "NAME<TAB>SECONDS<TAB>EXIT-CODE" to it; .ci/run prints them as a table at its end.

# timed_stage NAME COMMAND...: runs the command and returns its exit code.
timed_stage() {
    local name=$1 start=$SECONDS status errexit=$-
    shift
    # Not "|| status=$?", which would switch off -e inside the stage.
    set +e
    (set -e; "$@")
    status=$?
    [[ $errexit == *e* ]] && set -e
    if [ -n "${INTRO_STAGE_TIMES:-}" ]; then
        printf '%s\t%s\t%s\n' "$name" $((SECONDS - start)) "$status" >>"$INTRO_STAGE_TIMES"
    fi
    return $status
}

# print_stage_times FILE: the table, with the total.
print_stage_times() {
    [ -s "$1" ] || return 0
    awk -F'\t' '
        { name[NR] = $1; secs[NR] = $2; code[NR] = $3; total += $2; if (length($1) > width) width = length($1) }
        END {
            if (width < 5) width = 5
            printf "\n%-*s  %9s  %s\n", width, "stage", "wall time", "result"
            for (i = 1; i <= NR; i++)
                printf "%-*s  %4dm %02ds  %s\n", width, name[i], secs[i] / 60, secs[i] % 60, code[i] == 0 ? "ok" : "failed (" code[i] ")"
            printf "%-*s  %4dm %02ds\n", width, "total", total / 60, total % 60
        }' "$1"
}
