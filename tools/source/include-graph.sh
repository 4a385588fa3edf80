#!/usr/bin/env bash
# Prints the folder-level include graph of the sources ("from -> to  count") and
# fails when an include runs back up the layers. From the bottom:
#   base, assets, render, then audio, media and the platform's interfaces (platform/),
#   the timeline (app/), then the run (app/run/) and the platform's back ends
#   (platform/*/) side by side, then the programs (entry/, capture/) and the
#   generators (tools/), then tests and bench.
# A folder may include its own layer and those below it; the run and the back ends
# never see each other (entry/ joins them). Each layer's library already sees only the
# headers of those it links, so a build refuses most wrong includes; this also checks
# headers no source of the build includes and the files of other platforms' builds.
# With --check only the offending includes are printed.
set -euo pipefail
cd "$(dirname "$0")/../.."

check_only=0
[ "${1:-}" = "--check" ] && check_only=1

# The sources: those git tracks, or outside a checkout every file but the build folders.
list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files
  else
    find . -path './build*' -prune -o -path './.git' -prune -o -type f -print | sed 's#^\./##'
  fi
}
files=$(list_files)

# One pass over every source: "file<TAB>included path" per quoted include.
grep -E '\.(h|cpp|c)$' <<<"$files" | xargs grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  sed 's/^\([^:]*\):[^"]*"\([^"]*\)".*/\1\t\2/' |
  awk -F '\t' -v check_only="$check_only" -v files="$files" '
    function layer(dir) {
      if (dir ~ /^base/) return 0
      if (dir ~ /^assets/) return 1
      if (dir ~ /^render/) return 2
      if (dir ~ /^(audio|media)/) return 3
      if (dir ~ /^platform\/./) return 6
      if (dir ~ /^platform/) return 4
      if (dir ~ /^app\/./) return 6
      if (dir ~ /^app/) return 5
      if (dir ~ /^(entry|capture|tools)/) return 7
      if (dir ~ /^(tests|bench)/) return 8
      return 99
    }
    function dirname(path) { return sub(/\/[^\/]*$/, "", path) ? path : "." }
    BEGIN { n = split(files, list, "\n"); for (i = 1; i <= n; i++) tracked[list[i]] = 1 }
    {
      from = dirname($1)
      # Paths are taken from the top of the tree, else beside the including file;
      # generated and system headers are left out.
      if ($2 in tracked) to = dirname($2)
      else if ((from "/" $2) in tracked) to = dirname(from "/" $2)
      else next
      if (to == from) next
      count[from " -> " to]++
      side_by_side = (from ~ /^app/ && to ~ /^platform\/./) || (from ~ /^platform\/./ && to ~ /^app/) ||
                     (from ~ /^media/ && to ~ /^audio/) || (from ~ /^audio/ && to ~ /^media/)
      if (layer(to) > layer(from) || side_by_side) {
        print "upward include: " $1 " includes " $2 > "/dev/stderr"
        bad = 1
      }
    }
    END {
      if (!check_only) for (edge in count) { split(edge, e, " -> "); printf "%-26s -> %-26s %3d\n", e[1], e[2], count[edge] | "sort" }
      exit bad
    }'
