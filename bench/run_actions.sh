#!/usr/bin/env bash
# Builds the actions benchmark, makes the archives under bench/out/ (once;
# shared with the other scripts) and runs it offscreen on each, in a program
# folder beside the archive (on its file system, as the copies are).
#   bash bench/run_actions.sh [runs] [cards ...]      defaults: 3 runs; 10000 100000 366152 cards
# Extra arguments for benchactions (--only NAME, --pause MS) go in ACTIONS_ARGS.
set -euo pipefail
source "$(dirname "$0")/common.sh"
RUNS=${1:-3}
shift || true
SIZES=("${@:-10000 100000 366152}")
ninja -C "$BUILD" benchactions genarchive
for size in ${SIZES[@]}; do
  use_archive "$size"
  echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  # shellcheck disable=SC2086
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$BUILD/bench/benchactions" "$ARCHIVE" "$RUNS" ${ACTIONS_ARGS:-}
  echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
done
