#!/usr/bin/env bash
# The ways a filtered search could take the bytes it tests from the archive
# (build/bench/readways: the whole file in blocks, the same on two threads, a
# mapping scanned in place, a mapping made whole at once, one read a card's
# name slot), each a whole process timed from outside, in turns; medians of
# the wall times and of the ratios to the block read of the same turn, with
# the load average.
#   bash bench/run_readways.sh [runs] [cards or ARCHIVE.vai]      defaults: 7 runs, 100000 cards
set -euo pipefail
source "$(dirname "$0")/common.sh"
RUNS=${1:-7}
WHAT=${2:-100000}
ninja -C "$BUILD" readways
use_archive "$WHAT"
WAYS=(blocks two map populate slots)
declare -A times ratios
for ((r = 0; r < RUNS; r++)); do
  base=
  for way in "${WAYS[@]}"; do
    t=$(wall "$BUILD/bench/readways" "$ARCHIVE" "$way")
    [ -z "$base" ] && base=$t
    times[$way]+="$t "
    ratios[$way]+="$(awk -v a="$t" -v b="$base" 'BEGIN { printf "%.6f", a / b }') "
  done
done
echo "archive: $ARCHIVE, $RUNS turns, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| way | wall (s) | to the block read |"
echo "|---|---:|---:|"
for way in "${WAYS[@]}"; do
  printf '| %s | %.3f | %.2f |\n' "$way" "$(tr ' ' '\n' <<< "${times[$way]}" | grep . | median)" \
    "$(tr ' ' '\n' <<< "${ratios[$way]}" | grep . | median)"
done
