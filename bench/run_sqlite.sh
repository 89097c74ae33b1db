#!/usr/bin/env bash
# The filtered search against SQLite on the same cards. Each archive is
# converted once to a SQLite database (build/bench/vai2sql: one table, the
# record number as key, the seven text fields and the completed mark) kept
# beside it; then the search with one filter (name) and with two (name and
# matches played) runs as whole processes taking turns with `sqlite3` running
# the same query (LIKE '%...%' folds A-Z as the search does, and both list the
# cards found with the four fields of their lines, in archive order): as the
# search window lists them (kept as bytes, a screenful of lines made), and
# with every line found made as a text of its own. Medians
# of the wall times and of the ratios of each pair; the numbers of cards found
# are compared first.
#   bash bench/run_sqlite.sh [runs] [cards or ARCHIVE.vai ...]      defaults: 9 runs, 100000 cards
# (a number makes the archive under bench/out/ as run.sh does; the database
# goes to bench/out/ either way).
set -euo pipefail
source "$(dirname "$0")/common.sh"
source scripts/packages.sh
install_missing sqlite3
RUNS=${1:-9}
shift || true
SIZES=("${@:-100000}")
ninja -C "$BUILD" benchmark vai2sql

ONE="concorrente LIKE '%pol%'"
TWO="concorrente LIKE '%pol%' AND gare LIKE '%persa ai rigori%'"
declare -A FILTERS=(
  ["search with one filter (name), as the window lists it"]=$ONE
  ["search with two filters (name, matches), as the window lists it"]=$TWO
  ["search with one filter (name)"]=$ONE
  ["search with two filters (name, matches)"]=$TWO
)

echo "| cards | search | cards found | ours (s) | sqlite3 (s) | ours / sqlite3 | load average |"
echo "|---:|---|---:|---:|---:|---:|---|"
for size in "${SIZES[@]}"; do
  use_archive "$size"
  DB=bench/out/$(basename "${ARCHIVE%.vai}").db
  if [ ! -f "$DB" ] || [ "$ARCHIVE" -nt "$DB" ]; then
    rm -f "$DB"
    "$BUILD/bench/vai2sql" "$ARCHIVE" | sqlite3 "$DB" > /dev/null
  fi
  settle_cache "$DB"
  for name in "search with one filter (name), as the window lists it" \
    "search with two filters (name, matches), as the window lists it" \
    "search with one filter (name)" "search with two filters (name, matches)"; do
    QUERY="SELECT concorrente, responsabile, note, punteggio FROM schede WHERE ${FILTERS[$name]} ORDER BY numero;"
    ours_found=$("$BUILD/bench/benchmark" "$ARCHIVE" --once "$name" | cut -d' ' -f2)
    theirs_found=$(sqlite3 "$DB" "$QUERY" | grep -c . || true)
    if [ "$ours_found" != "$theirs_found" ]; then
      echo "$name: $ours_found cards found, sqlite3 found $theirs_found" >&2
      exit 1
    fi
    ours=() theirs=() ratios=()
    for ((r = 0; r < RUNS; r++)); do
      a=$(wall "$BUILD/bench/benchmark" "$ARCHIVE" --once "$name")
      b=$(wall sqlite3 "$DB" "$QUERY")
      ours+=("$a") theirs+=("$b")
      ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.6f\n", a / b }')")
    done
    printf '| %s | %s | %s | %.3f | %.3f | %.2f | %s |\n' "$CARDS" "$name" "$ours_found" \
      "$(printf '%s\n' "${ours[@]}" | median)" "$(printf '%s\n' "${theirs[@]}" | median)" \
      "$(printf '%s\n' "${ratios[@]}" | median)" "$(cut -d' ' -f1-3 /proc/loadavg)"
  done
done
