#!/usr/bin/env bash
# Runs every test of the build headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVI_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
