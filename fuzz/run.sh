#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, into build-fuzz/) and runs
# every one on its seed corpus.
#   bash fuzz/run.sh [SECONDS]   each target for SECONDS (default 600); new
#                                inputs go to fuzz/out/<target>/, crashes to
#                                fuzz/out/crash-*; a summary is printed at the end
#   bash fuzz/run.sh --ci        each target briefly (10 s), nothing kept;
#                                exits non-zero on any crash, leak or timeout
set -uo pipefail
cd "$(dirname "$0")"
MODE=long
SECONDS_EACH=600
if [ "${1:-}" = "--ci" ]; then MODE=ci; SECONDS_EACH=10; elif [ -n "${1:-}" ]; then SECONDS_EACH=$1; fi
# clang with libFuzzer and the sanitizer runtimes, CMake and Ninja (Debian packages).
source ../scripts/packages.sh
install_missing clang-14 libclang-rt-14-dev cmake ninja-build pkg-config qt6-base-dev libsodium-dev libcsv-dev libzip-dev \
  libxlsxwriter-dev libsqlite3-dev libical-dev || exit 1
# The targets, built by the fuzz preset into build-fuzz/fuzz/.
(cd .. && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j"$(nproc)") || exit 1
mkdir -p out
status=0
summary=()
for target in fuzz_*.cpp; do
  name=${target%.cpp}
  bin=../build-fuzz/fuzz/$name
  seeds=corpus/$name
  mkdir -p "$seeds"
  if [ $MODE = ci ]; then
    work=$(mktemp -d)
  else
    work=out/$name
    mkdir -p "$work"
  fi
  log=out/$name.log
  maxlen=4096
  [ "$name" = fuzz_archive ] && maxlen=30000
  [ "$name" = fuzz_card ] && maxlen=6000
  [ "$name" = fuzz_calendar_store ] && maxlen=16384
  [ "$name" = fuzz_ods ] && maxlen=30000
  [ "$name" = fuzz_xlsx ] && maxlen=30000
  "$bin" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=$maxlen \
    -print_final_stats=1 -artifact_prefix=out/crash-$name- "$work" "$seeds" >"$log" 2>&1
  rc=$?
  execs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
  if [ $rc -ne 0 ]; then
    status=1
    summary+=("$name: FAILED (exit $rc) after ${execs:-?} executions, see fuzz/$log")
    tail -40 "$log"
  else
    summary+=("$name: ${execs:-?} executions in ${SECONDS_EACH} s, no crash")
  fi
  [ $MODE = ci ] && rm -rf "$work"
done
printf '%s\n' "${summary[@]}"
exit $status
