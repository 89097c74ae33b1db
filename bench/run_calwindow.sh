#!/usr/bin/env bash
# Builds the calendar window's benchmark and runs it offscreen: the window of
# a 40-team two-leg round robin with every result in against the merit
# ranking of the same tournament, and a result typed into it.
#   bash bench/run_calwindow.sh [runs]      default: 11 runs
# Set QT_QPA_PLATFORM (e.g. xcb under xvfb-run) to time another platform.
set -euo pipefail
source "$(dirname "$0")/common.sh"
RUNS=${1:-11}
ninja -C "$BUILD" benchcalwindow
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$BUILD/bench/benchcalwindow" "$RUNS" | tee bench/out/last_calwindow.md
