#!/usr/bin/env bash
# Builds, lays out the installation folder with cmake --install and starts the program from it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
PREFIX=${PREFIX:-$PWD/install}
cmake --install "${BUILD_DIR:-build}" --prefix "$PREFIX"
exec "$PREFIX/velmo" "$@"
