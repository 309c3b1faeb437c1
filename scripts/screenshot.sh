#!/usr/bin/env bash
# Starts the program under Xvfb, waits, saves a PNG of the screen and quits.
# Usage: scripts/screenshot.sh [output.png] [seconds to wait] [program arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshot.png}
wait=${2:-4}
shift $(( $# > 2 ? 2 : $# ))
program=${ZV_PROGRAM:-build/release/ZorvaneDravik}
mkdir -p "$(dirname "$out")"
export ZV_SCREENSHOT_OUT=$(realpath -m "$out") ZV_SCREENSHOT_WAIT=$wait ZV_PROGRAM=$program
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$ZV_PROGRAM" "$@" &
  pid=$!
  sleep "$ZV_SCREENSHOT_WAIT"
  import -window root "$ZV_SCREENSHOT_OUT"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' _ "$@"
echo "saved $out"
