#!/usr/bin/env bash
# The export against its yardstick: the grid filled from the archive, and
# filled and written as Torneo.xls (synced), each as a whole process taking
# turns with build/bench/csvpeer writing the same cards' seven fields as a
# synced CSV. Medians of the wall times and of the ratios of each pair, with
# the files' sizes and the load average. The files go to the system's
# temporary folder.
#   bash bench/run_export.sh [runs] [cards or ARCHIVE.vai ...]      defaults: 7 runs, 100000 cards
set -euo pipefail
source "$(dirname "$0")/common.sh"
RUNS=${1:-7}
shift || true
SIZES=("${@:-100000}")
ninja -C "$BUILD" benchmark csvpeer
TMP=${TMPDIR:-/tmp}

echo "| cards | path | ours (s) | CSV (s) | ours / CSV | Torneo.xls | CSV | load average |"
echo "|---:|---|---:|---:|---:|---:|---:|---|"
for size in "${SIZES[@]}"; do
  use_archive "$size"
  for name in "export grid model (fill from the archive)" "export fill and file (Torneo.xls written and synced)"; do
    ours=() theirs=() ratios=()
    wall "$BUILD/bench/benchmark" "$ARCHIVE" --once "$name" > /dev/null # warm-up, not counted
    for ((r = 0; r < RUNS; r++)); do
      a=$(wall "$BUILD/bench/benchmark" "$ARCHIVE" --once "$name")
      b=$(wall "$BUILD/bench/csvpeer" "$ARCHIVE" "$TMP/brivela-bench-peer.csv")
      ours+=("$a") theirs+=("$b")
      ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.6f\n", a / b }')")
    done
    xls="-" # the fill writes no file
    if [[ $name == *written* ]]; then
      xls=$(awk -v b="$(stat -c %s "$TMP/brivela-bench-Torneo.xls")" 'BEGIN { printf "%.1f MB", b / 1e6 }')
    fi
    csv=$(awk -v b="$(stat -c %s "$TMP/brivela-bench-peer.csv")" 'BEGIN { printf "%.1f MB", b / 1e6 }')
    printf '| %d | %s | %.3f | %.3f | %.2f | %s | %s | %s |\n' "$CARDS" "$name" \
      "$(printf '%s\n' "${ours[@]}" | median)" "$(printf '%s\n' "${theirs[@]}" | median)" \
      "$(printf '%s\n' "${ratios[@]}" | median)" "$xls" "$csv" "$(cut -d' ' -f1-3 /proc/loadavg)"
  done
done
rm -f "$TMP/brivela-bench-peer.csv" "$TMP/brivela-bench-Torneo.xls"
