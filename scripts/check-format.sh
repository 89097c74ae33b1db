#!/usr/bin/env bash
# Checks that the C++ sources the repository holds (git ls-files under src
# tests bench fuzz tools) are laid out as .clang-format says (clang-format-14
# --dry-run --Werror). Lists every file that clang-format would change, with
# the number of places, and exits 1 when there is one.
#   bash scripts/check-format.sh      the list
#   bash scripts/check-format.sh -v   clang-format's report of every place too
# clang-format-14 -i FILE... lays the files out.
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$CLANG_FORMAT" >/dev/null; then
  echo "format check: $CLANG_FORMAT is not installed (Debian package clang-format-14)"
  exit 1
fi

mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
                                    'fuzz/*.cpp' 'fuzz/*.h' 'tools/*.cpp' 'tools/*.h')
if report=$("$CLANG_FORMAT" --dry-run --Werror "${files[@]}" 2>&1); then
  echo "format check: all ${#files[@]} files as .clang-format lays them out"
  exit 0
fi
[ "${1:-}" = -v ] && printf '%s\n' "$report"
places=$(printf '%s\n' "$report" | grep -E '^[^ :]+:[0-9]+:[0-9]+: error:' | cut -d: -f1 | uniq -c || true)
if [ -z "$places" ]; then
  printf '%s\n' "$report"
  echo "format check: $CLANG_FORMAT failed"
  exit 1
fi
printf '%s\n' "$places" | awk '{ printf "  %s: %d place%s\n", $2, $1, $1 == 1 ? "" : "s" }'
echo "format check: $(printf '%s\n' "$places" | wc -l) of ${#files[@]} files differ from .clang-format"
exit 1
