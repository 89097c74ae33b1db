#!/usr/bin/env bash
# Sets up (packages, build, program folder) and starts Brivela.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec build/src/app/brivela "$@"
