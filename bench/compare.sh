#!/usr/bin/env bash
# Compares the effects' and the timeline's benchmarks of an older commit with the
# working tree's. Both are built in Release with every function and loop aligned to 64
# bytes: with the compiler's own alignment, where the linker happened to place a hot
# loop moved single effects by up to 1.6x between builds of unchanged code on the
# processors measured, more than most changes move them. The two programs then run
# alternately, ROUNDS times (5 unless given), at the level given (every level this
# machine runs when none is). Prints each benchmark's new time over its old one: the
# median of the rounds and their smallest and largest.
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
trap 'git worktree remove --force "$work/old" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
git worktree add --detach "$work/old" "$old" >/dev/null 2>&1

aligned="-falign-functions=64 -falign-loops=64"
for side in old new; do
    source_dir=$PWD
    [ $side = old ] && source_dir=$work/old
    cmake -S "$source_dir" -B "build-bench-$side" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS="$aligned" -DCMAKE_C_FLAGS="$aligned" >/dev/null
    cmake --build "build-bench-$side" --target render_bench timeline_bench >/dev/null
done

options=(--benchmark_repetitions=5 --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true
    --benchmark_out_format=csv)
for ((round = 1; round <= rounds; round++)); do
    for side in old new; do
        for program in render_bench timeline_bench; do
            "build-bench-$side/bench/$program" "${options[@]}" "${level[@]}" \
                --benchmark_out="$work/$side-$program-$round.csv" >/dev/null
        done
    done
    echo "round $round of $rounds done" >&2
done

# Each round's median real time per benchmark, new over old; then per benchmark the
# median of those ratios and their range.
for ((round = 1; round <= rounds; round++)); do
    for program in render_bench timeline_bench; do
        awk -F, -v round="$round" '
            FNR == 1 { side++ }
            $1 ~ /_median"?$/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); time[side, name] = $3 }
            END { for (key in time) { split(key, k, SUBSEP); if (k[1] == 2 && time[1, k[2]] > 0)
                      printf "%s %.4f\n", k[2], time[2, k[2]] / time[1, k[2]] } }' \
            <(grep -v '^[a-z ]*:' "$work/old-$program-$round.csv" | sed -n '/^name,/,$p') \
            <(grep -v '^[a-z ]*:' "$work/new-$program-$round.csv" | sed -n '/^name,/,$p')
    done
done | sort | awk '
    { ratios[$1] = ratios[$1] " " $2 }
    END {
        printf "%-40s %8s %8s %8s\n", "benchmark", "median", "lowest", "highest"
        for (name in ratios) {
            n = split(substr(ratios[name], 2), r, " ")
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (r[j] < r[i]) { t = r[i]; r[i] = r[j]; r[j] = t }
            median = n % 2 ? r[(n + 1) / 2] : (r[n / 2] + r[n / 2 + 1]) / 2
            printf "%-40s %8.3f %8.3f %8.3f\n", name, median, r[1], r[n]
        }
    }' | sort
