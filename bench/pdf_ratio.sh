#!/usr/bin/env bash
# Every report drawn to PDF against the same report as JSON, by
# `ranchbook-cli report`, on the bundled farm and on the largest farm (36
# enterprises, full ledgers), alternating, in one run. Prints one ratio per
# report and farm (the target is at most 1.3) with the peak memory.
# Run after a build (build/), with RUNS (default 9) runs of each.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-9}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build/bench/make_large_farm "$work/large.rbd"
export QT_QPA_PLATFORM=offscreen
for farm in data/ranchbook.rbd "$work/large.rbd"; do
  for kind in livestock crop pasture other farm winners transfers; do
    build/bench/time_ratio "$runs" "$kind report of $(basename "$farm"), pdf against json" \
      -- build/src/ranchbook-cli report "$kind" "$farm" --format pdf --out "$work/report.pdf" \
      -- build/src/ranchbook-cli report "$kind" "$farm" --out "$work/report.json"
  done
done
