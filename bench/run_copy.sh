#!/usr/bin/env bash
# Builds the copy benchmark, makes the archive of CARDS cards under bench/out/
# (once; shared with run.sh) and times the day's first save against a plain
# save there, on the file system of bench/out/. As the administrator, with
# mkfs.xfs (xfsprogs) or mkfs.btrfs (btrfs-progs) installed, it also runs on
# an xfs and a btrfs image of 2 GB mounted through a loop device, where the
# copy is a reflink.
#   bash bench/run_copy.sh [cards] [runs]      defaults: 100000 cards, 5 runs
set -euo pipefail
source "$(dirname "$0")/common.sh"
CARDS=${1:-100000}
RUNS=${2:-5}
ninja -C "$BUILD" benchcopy
make_archive "$CARDS"
OUT=bench/out/last_copy.md
"$BUILD/bench/benchcopy" "$ARCHIVE" "$RUNS" | tee "$OUT"
for FS in xfs btrfs; do
  command -v "mkfs.$FS" >/dev/null && [ "$(id -u)" = 0 ] || continue
  IMAGE=bench/out/copy-$FS.img
  MOUNT=bench/out/copy-$FS
  rm -f "$IMAGE"
  truncate -s 2G "$IMAGE"
  "mkfs.$FS" -q "$IMAGE" >/dev/null
  mkdir -p "$MOUNT"
  mount -o loop "$IMAGE" "$MOUNT"
  cp --reflink=never "$ARCHIVE" "$MOUNT/"
  echo | tee -a "$OUT"
  "$BUILD/bench/benchcopy" "$MOUNT/$(basename "$ARCHIVE")" "$RUNS" | tee -a "$OUT"
  umount "$MOUNT"
  rm -f "$IMAGE"
  rmdir "$MOUNT"
done
