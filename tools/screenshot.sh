#!/usr/bin/env bash
# Starts the built program under a virtual X server (Xvfb) on a fresh, throw-away profile and saves a
# screenshot of the screen as a PNG (default /tmp/quorvi-screenshot.png; keep it out of the repository).
# Needs: xvfb, x11-apps (xwd), imagemagick (convert).
#   tools/screenshot.sh [output.png] [seconds to wait]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVI_BUILD_DIR:-$root/build}
out=${1:-/tmp/quorvi-screenshot.png}
wait_s=${2:-4}
work=$(mktemp -d)
trap 'kill "${app_pid:-0}" "${xvfb_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

# A markup author is known, so the first-start prompt does not cover the main window.
mkdir -p "$work/profile" "$work/run"
printf '[Markup%%20User%%20ZRW]\nName=Screenshot\nInitials=SS\nEmail=\n' >"$work/profile/QuorviStudio.ini"

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb QUORVI_PROFILE_DIR="$work/profile" QUORVI_RUNTIME_DIR="$work/run" \
    QUORVI_REGISTRY="$build/stage/registry.ini" "$build/bin/QuorviStudio" >"$work/app.log" 2>&1 &
app_pid=$!
sleep "$wait_s"
kill -0 "$app_pid" 2>/dev/null || { echo "screenshot: the program ended early:"; cat "$work/app.log"; exit 1; }
xwd -root -display "$display" -silent | convert xwd:- "png:$out"
echo "screenshot: $out"
