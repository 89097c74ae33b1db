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

# make_archive CARDS: sets ARCHIVE to bench/out/bench-CARDS.vai, made if needed.
make_archive() {
  ninja -C "$BUILD" genarchive
  ARCHIVE=bench/out/bench-$1.vai
  if [ ! -f "$ARCHIVE" ] || [ "$(stat -c %s "$ARCHIVE")" -ne $(($1 * 5865)) ]; then
    "$BUILD/bench/genarchive" "$1" "$ARCHIVE" 1
  fi
}
