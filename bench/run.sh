#!/usr/bin/env bash
# Builds the generator and the benchmark, makes a 100,000-card archive under
# bench/out/ (once; kept between runs) and runs the benchmark on it.
#   bash bench/run.sh [cards] [runs]      defaults: 100000 cards, 5 runs
set -euo pipefail
cd "$(dirname "$0")/.."
CARDS=${1:-100000}
RUNS=${2:-5}
BUILD=${BUILD:-build}
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
ninja -C "$BUILD" genarchive benchmark
mkdir -p bench/out
ARCHIVE=bench/out/bench-$CARDS.vai
if [ ! -f "$ARCHIVE" ] || [ "$(stat -c %s "$ARCHIVE")" -ne $((CARDS * 5865)) ]; then
  "$BUILD/bench/genarchive" "$CARDS" "$ARCHIVE" 1
fi
"$BUILD/bench/benchmark" "$ARCHIVE" "$RUNS" | tee bench/out/last.md
