#!/usr/bin/env bash
# The main window on each of its four pages, reached by clicking the tabs, on
# a virtual display. Writes screenshots/mainwindow-page0.png to -page3.png (or
# into the folder given as the argument).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:-screenshots}")
mkdir -p "$out"
cmake --build build --target app_mainwindow_pages >/dev/null
KESTRILON_SCREENSHOT_DIR="$out" xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/app_mainwindow_pages >/dev/null
ls "$out"/mainwindow-page*.png
