#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour
# sanitizers) from the core sources, Qt6Core and libsodium.
#   bash fuzz/build.sh            -> fuzz/build/fuzz_*
set -euo pipefail
cd "$(dirname "$0")"
# clang with libFuzzer and the sanitizer runtimes (Debian packages).
source ../scripts/packages.sh
install_missing clang-14 libclang-rt-14-dev pkg-config qt6-base-dev libsodium-dev
CXX=${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++)}
OUT=build
mkdir -p "$OUT/obj"
SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
FLAGS="-std=c++20 -g -O1 -fPIC $SAN -I../src/core -I../tests $(pkg-config --cflags Qt6Core libsodium)"
FLAGS="$FLAGS -DBRIVELA_INITIAL_PASSWORD=\"BRIVELA\" -DBRIVELA_WEBSITE=\"\" -DBRIVELA_SUPPORT_EMAIL=\"\""
LIBS="$(pkg-config --libs Qt6Core libsodium)"

# Core sources (no widgets) and the tests' reference lines. Files that need
# moc are left out.
objs=()
for src in ../src/core/*.cpp ../tests/ReferenceLines.cpp; do
  if grep -q Q_OBJECT "$src" "${src%.cpp}.h" 2>/dev/null; then continue; fi
  obj="$OUT/obj/$(basename "${src%.cpp}").o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$(find ../src/core ../tests -maxdepth 1 -name '*.h' -newer "$obj" | head -1)" ]; then
    echo "  CXX $src"
    $CXX $FLAGS -fsanitize=fuzzer-no-link -c "$src" -o "$obj"
  fi
  objs+=("$obj")
done
# Remove objects of sources that no longer exist.
for obj in "$OUT"/obj/*.o; do
  [ -f "../src/core/$(basename "${obj%.o}").cpp" ] || [ -f "../tests/$(basename "${obj%.o}").cpp" ] || rm -f "$obj"
done

for t in fuzz_*.cpp; do
  name=${t%.cpp}
  # A target names the core headers it needs; skip it while they are missing.
  missing=0
  for h in $(grep -oE '#include "[A-Za-z]+\.h"' "$t" | sed -E 's/#include "(.*)"/\1/'); do
    [ -f "../src/core/$h" ] || [ -f "../tests/$h" ] || [ -f "$h" ] || missing=1
  done
  if [ $missing = 1 ]; then echo "  skip $name (core module not there yet)"; continue; fi
  if [ -f "$OUT/$name" ] && [ "$OUT/$name" -nt "$t" ] && [ "$OUT/$name" -nt FuzzCheck.h ] && [ -z "$(find "$OUT/obj" -name '*.o' -newer "$OUT/$name" | head -1)" ]; then
    continue
  fi
  echo "  LINK $name"
  $CXX $FLAGS -fsanitize=fuzzer "$t" "${objs[@]}" $LIBS -o "$OUT/$name"
done
