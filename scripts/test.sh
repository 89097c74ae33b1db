#!/usr/bin/env bash
# Sets up (packages, build, program folder) and runs the whole test suite,
# with compiler warnings as errors in every build (the presets ci, ci-asan, fuzz):
#   1. the ci preset's suite (build/: the default build, warnings as errors),
#      with the installed layout (cmake --install into a temporary folder),
#      the Debian package (cpack) and the desktop files' validators;
#   2. the ci-asan preset's suite (build-asan/: address and undefined-behaviour
#      sanitizers, leak detection on, tests/lsan.supp for what the system
#      libraries keep);
#   3. each fuzz target briefly on its seed corpus (fuzz preset, build-fuzz/);
#   4. last, the format check (scripts/check-format.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

# 1 (the default) makes a format check that finds differences fail the run; 0 only reports them.
FORMAT_CHECK_STRICT=${FORMAT_CHECK_STRICT:-1}

# The export is also checked in a real spreadsheet: LibreOffice Calc without
# its windows (about 400 MB installed), for the tests only.
source scripts/packages.sh
INSTALL_NO_RECOMMENDS=1 install_missing libreoffice-calc-nogui
# The validators of the desktop entry and of the AppStream metainfo, and
# Debian's package checker; xprop (x11-utils) reads the class of the
# program's windows on a virtual screen; Gnumeric's ssconvert reads the
# exported workbook's column widths back, as LibreOffice does.
install_missing desktop-file-utils appstream lintian x11-utils
INSTALL_NO_RECOMMENDS=1 install_missing gnumeric
export QT_QPA_PLATFORM=offscreen
bash scripts/setup.sh ci

status=0
ctest --preset ci || status=1

echo "== sanitizer build (address, undefined, leaks) =="
cmake --preset ci-asan >/dev/null
cmake --build --preset ci-asan -j"$(nproc)"
ctest --preset ci-asan || status=1

echo "== fuzz targets, short run on the seed corpus =="
bash fuzz/run.sh --ci || status=1

echo "== format check =="
if ! bash scripts/check-format.sh; then
  if [ "$FORMAT_CHECK_STRICT" = 1 ]; then
    status=1
  else
    echo "(reported only: FORMAT_CHECK_STRICT=0)"
  fi
fi
exit $status
