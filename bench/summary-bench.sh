#!/usr/bin/env bash
# Summarising many farm files against reading them one report at a time:
# times `ranchbook-cli summary` over 200 farm files and 200 runs of
# `report winners --format json` (one per file), and prints the ratio of the
# summary's time to the reports' time divided by the number of cores. Below 1
# means the summary, which builds every statement of every file, beats an
# advisor running one report per farm on every core at once.
#
# usage: bench/summary-bench.sh [FARM.rbd] [BUILD_DIR]
#   FARM.rbd   the farm each of the 200 files copies (default: the bundled farm)
#   BUILD_DIR  where ranchbook-cli was built (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
farm=${1:-data/ranchbook.rbd}
cli=${2:-build}/src/ranchbook-cli
files=200
[ -x "$cli" ] || { echo "no $cli: build the ranchbook-cli target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq 1 $files); do cp "$farm" "$work/farm-$i.rbd"; done

now() { date +%s.%N; }

start=$(now)
for i in $(seq 1 $files); do "$cli" report winners "$work/farm-$i.rbd" --format json >/dev/null; done
reports=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')

start=$(now)
"$cli" summary "$work"/farm-*.rbd --out "$work/summary.csv"
summary=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')

cores=$(nproc)
awk -v r="$reports" -v s="$summary" -v c="$cores" -v n="$files" -v f="$farm" 'BEGIN {
  printf "farm file:                            %s (%d copies)\n", f, n
  printf "%d runs of report winners:           %.3f s\n", n, r
  printf "summary of %d files:                 %.3f s\n", n, s
  printf "cores:                                %d\n", c
  printf "ratio summary / (reports / cores):    %.3f (below 1 meets the target)\n", s / (r / c)
}'
