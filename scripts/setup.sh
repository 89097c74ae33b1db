#!/usr/bin/env bash
# Installs what is missing (Debian packages), configures and builds Brivela
# with the default preset into build/, and prepares the program folder (the
# folder of the executable, build/src/app/): the password store with the
# initial password and the help document Guida.pdf. The build also makes
# what `cmake --install` and `cpack` (the Debian package, dependencies by
# dpkg-shlibdeps from dpkg-dev) take: build/packaging/.
#   bash scripts/setup.sh [PRESET]   PRESET: default (the default) or ci, the
#                                    same build with warnings as errors (the test command)
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
          qt6-qpa-plugins qt6-translations-l10n libgl-dev libsodium-dev libcsv-dev libzip-dev libxlsxwriter-dev
          zlib1g-dev libsqlite3-dev libical-dev fonts-liberation2 fonts-dejavu-core xvfb xauth poppler-utils clang-format-14 dpkg-dev)
source scripts/packages.sh
install_missing "${PACKAGES[@]}"

PRESET=${1:-default}
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j"$(nproc)"

# The program folder is the folder of the executable.
PROGRAM_DIR=build/src/app
QT_QPA_PLATFORM=offscreen "$PROGRAM_DIR/brivela" --init-store --folder "$PROGRAM_DIR"
QT_QPA_PLATFORM=offscreen build/tools/makeguida "$PROGRAM_DIR/Guida.pdf"
