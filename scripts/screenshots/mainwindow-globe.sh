#!/usr/bin/env bash
# The main window in the Globe mode with the latitude/longitude grid, on a
# virtual display. Writes screenshots/mainwindow-globe.png (or into the folder
# given as the argument).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:-screenshots}")
mkdir -p "$out"
cmake --build build --target app_mainwindow_globe >/dev/null

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  KESTRILON_SHOW_SECONDS=8 build/bin/app_mainwindow_globe >/dev/null &
  pid=$!
  sleep 5 # the window shown and the globe drawn, on a busy machine too
  import -window root "$0/mainwindow-globe.png"
  wait "$pid"
' "$out"
echo "$out/mainwindow-globe.png"
