#!/usr/bin/env bash
# The main window's four pages and the dialogs as users see them on screens
# of 1366 x 768, 1280 x 720 and 1920 x 1080 under the openbox window manager.
# Writes screenshots/<width>x<height>/ (or under the folder given as the
# argument) and prints the main window's size on each screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:-screenshots}")
cmake --build build --target app_mainwindow_pages dialog_screenshots >/dev/null

for screen in 1366x768 1280x720 1920x1080; do
    mkdir -p "$out/$screen"
    KESTRILON_SCREENSHOT_DIR="$out/$screen" xvfb-run -a -s "-screen 0 ${screen}x24" \
        tests/support/with-openbox.sh bash -c '
            build/bin/app_mainwindow_pages >/dev/null
            for name in magnetic grid cities about; do
                build/bin/dialog_screenshots "$name" "$KESTRILON_SCREENSHOT_DIR/dialog-$name.png"
            done'
    echo "$screen: main window $(identify -format '%wx%h' "$out/$screen/mainwindow-page0.png")"
done
