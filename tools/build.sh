#!/usr/bin/env bash
# Configures and builds QuorviStudio with its tests into build/ (or the folder in QUORVI_BUILD_DIR).
# Extra arguments go to the CMake configure step, e.g. -DQUORVI_SANITIZE=ON.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVI_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${QUORVI_BUILD_TYPE:-Release} "$@" >/dev/null
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
