#!/usr/bin/env bash
# Builds the window benchmark, makes the 100,000-card archive under bench/out/
# (once; shared with run.sh) and runs it offscreen.
#   bash bench/run_windows.sh [cards] [runs]
#   defaults: 100000 cards, 5 runs
# Set QT_QPA_PLATFORM (e.g. xcb under xvfb-run) to time another platform.
set -euo pipefail
source "$(dirname "$0")/common.sh"
CARDS=${1:-100000}
RUNS=${2:-5}
ninja -C "$BUILD" benchwindows
make_archive "$CARDS"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
  "$BUILD/bench/benchwindows" "$ARCHIVE" "$RUNS" | tee bench/out/last_windows.md
