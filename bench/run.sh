#!/usr/bin/env bash
# Builds the generator and the benchmark, makes a 100,000-card archive under
# bench/out/ (once; kept between runs) and runs the benchmark on it.
#   bash bench/run.sh [cards] [runs]      defaults: 100000 cards, 5 runs
set -euo pipefail
source "$(dirname "$0")/common.sh"
CARDS=${1:-100000}
RUNS=${2:-5}
ninja -C "$BUILD" benchmark
make_archive "$CARDS"
"$BUILD/bench/benchmark" "$ARCHIVE" "$RUNS" | tee bench/out/last.md
