#!/usr/bin/env bash
# Runs QuorviStudio on the staged installation folder of the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVI_BUILD_DIR:-$root/build}
export QUORVI_REGISTRY="$build/stage/registry.ini"
exec "$build/bin/QuorviStudio" "$@"
