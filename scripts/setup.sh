#!/usr/bin/env bash
# Installs what is missing (Debian packages), configures and builds Brivela
# into build/, and prepares the program folder (the folder of the executable,
# build/src/app/): the password store with the initial password and the help
# document Guida.pdf.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
          libgl-dev libsodium-dev zlib1g-dev fonts-liberation2 fonts-dejavu-core xvfb xauth poppler-utils)
source scripts/packages.sh
install_missing "${PACKAGES[@]}"

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_EXTRA_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"

# The program folder is the folder of the executable.
PROGRAM_DIR="$BUILD_DIR/src/app"
QT_QPA_PLATFORM=offscreen "$PROGRAM_DIR/brivela" --init-store --folder "$PROGRAM_DIR"
if [ -x "$BUILD_DIR/tools/makeguida" ]; then
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tools/makeguida" "$PROGRAM_DIR/Guida.pdf"
fi
