#!/usr/bin/env bash
# First use as whole processes: each action of the benchmark runs in a fresh
# process (`benchmark ARCHIVE --once NAME`) taking turns with two fresh
# processes that read the same file once in 8 MB blocks, one into fresh
# memory (`--once reference`) and one into a buffer written before its clock
# starts (`--once "reference, buffer touched"`); the wall time of each process
# is taken from outside, start-up included, and the table gives the medians
# of the three and of the ratios of each turn, with the load average beside
# them (the machine may be shared).
#   bash bench/run_turns.sh [runs] [cards or ARCHIVE.vai] [NAME ...]
#   defaults: 7 runs, 100000 cards, the list paths and the export's fill
set -euo pipefail
source "$(dirname "$0")/common.sh"
RUNS=${1:-7}
WHAT=${2:-100000}
shift 2 || shift $#
NAMES=("$@")
if [ ${#NAMES[@]} -eq 0 ]; then
  NAMES=("alphabetical ranking" "alphabetical ranking, first find" "alphabetical ranking, every line walked (find, print)"
    "merit ranking" "merit ranking, first find" "merit ranking, every line walked (find, print)"
    "matches-to-play list" "matches-to-play list, first find"
    "search with no filter, as the window lists it" "export grid model (fill from the archive)")
fi
ninja -C "$BUILD" benchmark
use_archive "$WHAT"

echo "archive: $ARCHIVE, $RUNS pairs"
echo "| action (fresh process) | seconds | fresh read (s) | touched read (s) | ratio to fresh | ratio to touched | load average |"
echo "|---|---:|---:|---:|---:|---:|---|"
for name in "${NAMES[@]}"; do
  ours=() refs=() touched=() ratios=() tratios=()
  wall "$BUILD/bench/benchmark" "$ARCHIVE" --once "$name" > /dev/null # warm-up, not counted
  for ((r = 0; r < RUNS; r++)); do
    a=$(wall "$BUILD/bench/benchmark" "$ARCHIVE" --once "$name")
    b=$(wall "$BUILD/bench/benchmark" "$ARCHIVE" --once reference)
    c=$(wall "$BUILD/bench/benchmark" "$ARCHIVE" --once "reference, buffer touched")
    ours+=("$a") refs+=("$b") touched+=("$c")
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.6f\n", a / b }')")
    tratios+=("$(awk -v a="$a" -v c="$c" 'BEGIN { printf "%.6f\n", a / c }')")
  done
  printf '| %s | %.3f | %.3f | %.3f | %.2f | %.2f | %s |\n' "$name" "$(printf '%s\n' "${ours[@]}" | median)" \
    "$(printf '%s\n' "${refs[@]}" | median)" "$(printf '%s\n' "${touched[@]}" | median)" \
    "$(printf '%s\n' "${ratios[@]}" | median)" "$(printf '%s\n' "${tratios[@]}" | median)" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
done
