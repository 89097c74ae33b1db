#!/usr/bin/env bash
# Builds the window benchmark, makes the 100,000-card archive under bench/out/
# (once; shared with run.sh) and runs it offscreen.
#   bash bench/run_windows.sh [cards] [runs]
#   defaults: 100000 cards, 5 runs
# Set QT_QPA_PLATFORM (e.g. xcb under xvfb-run) to time another platform.
set -euo pipefail
cd "$(dirname "$0")/.."
CARDS=${1:-100000}
RUNS=${2:-5}
BUILD=${BUILD:-build}
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
ninja -C "$BUILD" genarchive benchwindows
mkdir -p bench/out
ARCHIVE=bench/out/bench-$CARDS.vai
if [ ! -f "$ARCHIVE" ] || [ "$(stat -c %s "$ARCHIVE")" -ne $((CARDS * 5865)) ]; then
  "$BUILD/bench/genarchive" "$CARDS" "$ARCHIVE" 1
fi
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
  "$BUILD/bench/benchwindows" "$ARCHIVE" "$RUNS" | tee bench/out/last_windows.md
