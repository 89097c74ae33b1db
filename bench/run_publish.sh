#!/usr/bin/env bash
# Builds the publishing benchmark and times "Pubblica" for a 40-team two-leg
# round robin with all 1,560 results in (the page and the iCalendar file)
# against the same two files' bytes written whole, synced and renamed.
#   bash bench/run_publish.sh [samples]      default: 21 samples
set -euo pipefail
source "$(dirname "$0")/common.sh"
SAMPLES=${1:-21}
ninja -C "$BUILD" benchpublish
"$BUILD/bench/benchpublish" "$SAMPLES" | tee bench/out/last_publish.md
