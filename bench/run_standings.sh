#!/usr/bin/env bash
# Builds the standings benchmark and times the standings of a 40-team
# two-leg round robin (1,560 results, made from a fixed seed) against a plain
# table of the same results, and a season entered result by result.
#   bash bench/run_standings.sh [samples]      default: 21 samples
set -euo pipefail
source "$(dirname "$0")/common.sh"
SAMPLES=${1:-21}
ninja -C "$BUILD" benchstandings
"$BUILD/bench/benchstandings" "$SAMPLES" | tee bench/out/last_standings.md
