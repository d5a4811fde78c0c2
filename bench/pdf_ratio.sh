#!/usr/bin/env bash
# Every report drawn to PDF against the same report as JSON, by
# `ranchbook-cli report` on the largest farm (36 enterprises, 2,000 lines in
# every money ledger), alternating, in one run. Prints one ratio per report
# (the target is at most 1.3) with the peak memory of each command.
# Run after a build (build/), with RUNS (default 11) runs of each.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-11}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build/bench/make_large_farm "$work/large.rbd"
export QT_QPA_PLATFORM=offscreen
for kind in livestock crop pasture other farm winners transfers; do
  build/bench/time_ratio "$runs" "$kind report, pdf against json" \
    -- build/src/ranchbook-cli report "$kind" "$work/large.rbd" --format pdf --out "$work/report.pdf" \
    -- build/src/ranchbook-cli report "$kind" "$work/large.rbd" --out "$work/report.json"
done
