#!/usr/bin/env bash
# Sets up (packages, build, program folder) and runs the whole test suite:
# first on the normal build, then again on a second build tree compiled
# with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The export is also checked in a real spreadsheet: LibreOffice Calc without
# its windows (about 400 MB installed), for the tests only.
source scripts/packages.sh
INSTALL_NO_RECOMMENDS=1 install_missing libreoffice-calc-nogui
export QT_QPA_PLATFORM=offscreen

status=0
ctest --test-dir build --output-on-failure -j2 || status=1

echo "== sanitizer build (address, undefined) =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRIVELA_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j2 || status=1

if [ -x fuzz/run.sh ]; then
  echo "== fuzz targets, short run on the seed corpus =="
  bash fuzz/run.sh --ci || status=1
fi
exit $status
