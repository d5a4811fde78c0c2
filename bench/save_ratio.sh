#!/usr/bin/env bash
# Load and save at the speed of the disk: `ranchbook-cli save` of the largest
# farm (36 enterprises, 2,000 lines in every money ledger) against a byte scan
# of the same file, `grep -c '<COL>'`, alternating, in one run. Prints the
# ratio of the median times (the target is at most 5) and the peak memory.
# Run after a build (build/), with RUNS (default 15) runs of each.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-15}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build/bench/make_large_farm "$work/large.rbd"
echo "farm file: $(stat -c %s "$work/large.rbd") bytes"
build/bench/time_ratio "$runs" "save of the largest farm against grep -c '<COL>'" \
  -- build/src/ranchbook-cli save "$work/large.rbd" "$work/saved.rbd" \
  -- grep -c '<COL>' "$work/large.rbd"
