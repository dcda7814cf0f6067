#!/usr/bin/env bash
# The main window as a user first sees it, on a virtual display: the program
# is started, given time for the splash to close, and the screen is captured.
# Writes screenshots/mainwindow.png (or the folder given as the argument).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:-screenshots}")
mkdir -p "$out"
cmake --build build --target kestrilon >/dev/null

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  build/bin/kestrilon &
  pid=$!
  sleep 7 # the one-second splash, then the first drawing, on a busy machine too
  import -window root "$0/mainwindow.png"
  kill "$pid"
' "$out"
echo "$out/mainwindow.png"
