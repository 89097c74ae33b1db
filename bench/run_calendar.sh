#!/usr/bin/env bash
# Builds the calendar benchmark and times, in FOLDER (default: a temporary
# folder), a 40-team two-leg league's 1,560 results entered one by one
# against plain card saves, its read and standings, and a round robin of 500
# and a knockout of 65,536 written into the store.
#   bash bench/run_calendar.sh [FOLDER]
set -euo pipefail
source "$(dirname "$0")/common.sh"
ninja -C "$BUILD" benchcalendar
"$BUILD/bench/benchcalendar" "$@" | tee bench/out/last_calendar.md
