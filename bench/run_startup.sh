#!/usr/bin/env bash
# Builds the start-up comparison and runs it twice: offscreen (no display
# server at all) and on an X display (xcb on Xvfb), where a window is really
# put on a screen.
#   bash bench/run_startup.sh [runs]      default: 20 runs of each program
set -euo pipefail
source "$(dirname "$0")/common.sh"
RUNS=${1:-20}
ninja -C "$BUILD" startupcompare
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
{
  QT_QPA_PLATFORM=offscreen "$BUILD/bench/startupcompare" "$RUNS"
  echo
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$BUILD/bench/startupcompare" "$RUNS"
  else
    echo "(xvfb-run not found: no X display figures)"
  fi
} | tee bench/out/last_startup.md
