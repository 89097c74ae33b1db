# Sourced by the bench scripts: configures the build once (BUILD, default
# build/ with the default preset), and, for the scripts that need it, makes the archive of CARDS
# cards under bench/out/ (kept between runs; remade when its size is wrong).
cd "$(dirname "${BASH_SOURCE[0]}")/.."
BUILD=${BUILD:-build}
if [ ! -f "$BUILD/build.ninja" ]; then
  if [ "$BUILD" = build ]; then
    cmake --preset default
  else
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
fi
mkdir -p bench/out

# settle_cache FILE...: each file's pages dropped from the page cache and read
# back in one sequential read. How a file's pages came into the cache decides
# how fast it is read from there: one read in sequentially sits in 2 MB pieces
# ("FileHugePages" in /proc/meminfo), one just written by genarchive, or taken
# in piecemeal, in 4 KB pages, and the same 2.1 GB were read from the cache in
# 0.10 s in the first state and 0.27 s in the second. Every set of figures
# starts from the first.
settle_cache() {
  local f
  for f in "$@"; do
    sync "$f"
    dd if="$f" iflag=nocache count=0 status=none
    cat "$f" > /dev/null
  done
}

# make_archive CARDS: sets ARCHIVE to bench/out/bench-CARDS.vai, made if
# needed, its pages settled in the cache.
make_archive() {
  ninja -C "$BUILD" genarchive
  ARCHIVE=bench/out/bench-$1.vai
  if [ ! -f "$ARCHIVE" ] || [ "$(stat -c %s "$ARCHIVE")" -ne $(($1 * 5865)) ]; then
    "$BUILD/bench/genarchive" "$1" "$ARCHIVE" 1
  fi
  settle_cache "$ARCHIVE"
}

# wall COMMAND...: the wall seconds of one whole process, its output thrown away.
wall() {
  local t0 t1
  t0=$(date +%s%N)
  "$@" > /dev/null
  t1=$(date +%s%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f\n", (b - a) / 1e9 }'
}
# median: the median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# use_archive ARG: ARG an archive's path or a number of cards (made as
# make_archive makes it); sets ARCHIVE and CARDS, the archive settled in the
# page cache.
use_archive() {
  if [[ $1 == *.vai ]]; then
    ARCHIVE=$1
    CARDS=$(($(stat -c %s "$ARCHIVE") / 5865))
    settle_cache "$ARCHIVE"
  else
    make_archive "$1"
    CARDS=$1
  fi
}
