#!/usr/bin/env bash
# Builds the print benchmark, makes the archives under bench/out/ (once;
# shared with run.sh) and prints each list's summary report to a PDF file,
# each print a fresh process, medians over the runs: time, pages, peak memory
# and the ratio to one 8 MB-block read of the same archive in the same process.
# With enscript and ps2pdf installed (apt-get install enscript ghostscript),
# the same lines through `enscript -r -B -f Courier7 | ps2pdf` are timed too,
# for the lists named in ENSCRIPT_LISTS (default: merit; "" for none).
#   bash bench/run_print.sh [runs] [cards ...]    defaults: 3 runs; 10000 100000 366152 cards
set -euo pipefail
source "$(dirname "$0")/common.sh"
RUNS=${1:-3}
shift || true
SIZES=("${@:-10000 100000 366152}")
ninja -C "$BUILD" benchprint
OUT=bench/out/last_print.md
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
{
  echo "| list | cards | lines | pages | build (s) | print (s) | whole (s) | ratio to one block read | peak (MB) | above resting (MB) | list text (MB) | enscript \| ps2pdf (s) |"
  echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
} | tee "$OUT"
for CARDS in ${SIZES[*]}; do
  make_archive "$CARDS"
  for LIST in merit alphabetical toplay search; do
    PDF=bench/out/print-$LIST-$CARDS.pdf
    LINES=bench/out/print-$LIST-$CARDS.txt
    : >bench/out/print.runs
    for _ in $(seq "$RUNS"); do
      QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$BUILD/bench/benchprint" "$LIST" "$ARCHIVE" "$PDF" >>bench/out/print.runs
    done
    field() { awk -v k="$1" '{for (i = 1; i < NF; i++) if ($i == k) print $(i + 1)}' bench/out/print.runs | median; }
    build=$(field build); print=$(field print); read=$(field read)
    whole=$(awk -v b="$build" -v p="$print" 'BEGIN {printf "%.3f", b + p}')
    ratio=$(awk -v w="$whole" -v r="$read" 'BEGIN {printf "%.2f", w / r}')
    peak=$(field peak); resting=$(field resting); text=$(field text)
    ens="-"
    if [[ " ${ENSCRIPT_LISTS-merit} " == *" $LIST "* ]] && command -v enscript >/dev/null && command -v ps2pdf >/dev/null; then
      QT_QPA_PLATFORM=offscreen "$BUILD/bench/benchprint" "$LIST" "$ARCHIVE" "$PDF" --lines "$LINES" >/dev/null
      : >bench/out/enscript.runs
      for _ in $(seq "$RUNS"); do
        s=$(date +%s.%N)
        enscript -q -r -B -f Courier7 -o - "$LINES" | ps2pdf - bench/out/print-enscript.pdf
        e=$(date +%s.%N)
        awk -v s="$s" -v e="$e" 'BEGIN {printf "%.3f\n", e - s}' >>bench/out/enscript.runs
      done
      ens=$(median <bench/out/enscript.runs)
    fi
    printf "| %s | %d | %d | %d | %.3f | %.3f | %.3f | %s | %.1f | %.1f | %.1f | %s |\n" "$LIST" "$CARDS" \
      "$(field lines)" "$(field pages)" "$build" "$print" "$whole" "$ratio" "$(echo "$peak / 1024" | bc -l)" \
      "$(echo "($peak - $resting) / 1024" | bc -l)" "$(echo "$text / 1048576" | bc -l)" "$ens" | tee -a "$OUT"
  done
done
