#!/usr/bin/env bash
# Compares the effects' and the timeline's benchmarks of an older commit with the
# working tree's. Both are built in Release with every function and loop aligned to 64
# bytes: with the compiler's own alignment, where the linker happened to place a hot
# loop moved single effects by up to 1.6x between builds of unchanged code on the
# processors measured, more than most changes move them. The two programs then run
# alternately, ROUNDS times (5 unless given), at the level given (every level this
# machine runs when none is). Each round compares the fastest of each benchmark's
# repetitions, which other work on the machine slows least.
# Usage: bench/compare.sh OLD-COMMIT [ROUNDS] [--level NAME]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: bench/compare.sh OLD-COMMIT [ROUNDS] [--level NAME]" >&2; exit 2; }
old=$(git rev-parse --verify "$1^{commit}")
shift
rounds=5
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
    rounds=$1
    shift
fi
level=()
if [ $# -gt 0 ]; then
    [ $# -eq 2 ] && [ "$1" = --level ] || { echo "usage: bench/compare.sh OLD-COMMIT [ROUNDS] [--level NAME]" >&2; exit 2; }
    level=(--level "$2")
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/intro-bench-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The old commit is checked out beside the builds, in build-bench/old-source, kept
# between runs so that its build is only brought up to date.
if [ -d build-bench/old-source ]; then
    git -C build-bench/old-source checkout -q --detach "$old"
else
    mkdir -p build-bench
    git worktree add -q --detach build-bench/old-source "$old"
fi

aligned="-falign-functions=64 -falign-loops=64"
for side in old new; do
    source_dir=$PWD
    [ $side = old ] && source_dir=$PWD/build-bench/old-source
    cmake -S "$source_dir" -B "build-bench/$side" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS="$aligned" -DCMAKE_C_FLAGS="$aligned" >/dev/null
    cmake --build "build-bench/$side" --target render_bench timeline_bench >/dev/null
done

options=(--benchmark_repetitions=5 --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true
    --benchmark_out_format=json)
for ((round = 1; round <= rounds; round++)); do
    for side in old new; do
        for program in render_bench timeline_bench; do
            "build-bench/$side/bench/$program" "${options[@]}" "${level[@]}" \
                --benchmark_out="$work/$side-$program-$round.json" >/dev/null
        done
    done
    echo "round $round of $rounds done" >&2
done

# Each round's fastest real time per benchmark (the JSON's "name" line, then its
# "real_time" line) on each side. Per benchmark: the new time over the old one in each
# round, their median, smallest and largest, and the new side's fastest round over the
# old side's. The last is the steadiest: a process's buffers land at addresses of
# its own (address-space randomisation), and some effects measure bimodal with them,
# the same binary up to 1.5x apart between runs.
for ((round = 1; round <= rounds; round++)); do
    for program in render_bench timeline_bench; do
        for side in old new; do
            awk -v side="$side" -v round="$round" '
                /"name": / { name = $0; sub(/^[^:]*: "/, "", name); sub(/",?$/, "", name) }
                /"real_time": / && name ~ /_min$/ {
                    value = $0; sub(/^[^:]*: /, "", value); sub(/,$/, "", value)
                    sub(/_min$/, "", name); print name, side, round, value + 0 }' "$work/$side-$program-$round.json"
        done
    done
done | awk '
    { time[$1, $2, $3] = $4; names[$1] = 1; if ($3 > rounds) rounds = $3
      if (!(($1, $2) in best) || $4 < best[$1, $2]) best[$1, $2] = $4 }
    END {
        for (name in names) {
            n = 0
            for (k = 1; k <= rounds; k++) if (time[name, "old", k] > 0) r[++n] = time[name, "new", k] / time[name, "old", k]
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (r[j] < r[i]) { t = r[i]; r[i] = r[j]; r[j] = t }
            median = n % 2 ? r[(n + 1) / 2] : (r[n / 2] + r[n / 2 + 1]) / 2
            printf "%-40s %8.3f %8.3f %8.3f %8.3f\n", name, median, r[1], r[n], best[name, "new"] / best[name, "old"]
        }
    }' | sort | { printf '%-40s %8s %8s %8s %8s\n' benchmark median lowest highest fastest; cat; }
