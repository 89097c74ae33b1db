#!/usr/bin/env bash
# Builds the generator and the spreadsheet benchmark, makes the archive of
# CARDS cards under bench/out/ (once; kept between runs) and times the import
# of its cards from CSV and from .xlsx, and the .xlsx export.
#   bash bench/run_sheets.sh [cards] [runs]      defaults: 100000 cards, 3 runs
set -euo pipefail
source "$(dirname "$0")/common.sh"
CARDS=${1:-100000}
RUNS=${2:-3}
ninja -C "$BUILD" benchsheets
make_archive "$CARDS"
"$BUILD/bench/benchsheets" "$ARCHIVE" "$RUNS" | tee bench/out/last-sheets.md
