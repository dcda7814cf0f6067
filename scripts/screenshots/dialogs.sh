#!/usr/bin/env bash
# Pictures of the dialogs of the Tools menu as a user sees them, in
# screenshots/ (dialog-grid.png, dialog-cities.png, ...).
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j3 --target dialog_screenshots
mkdir -p screenshots
for name in grid grid-ok cities sites sites-million sites-alike magnetic magnetic-rhumb help; do
    xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/dialog_screenshots "$name" "$PWD/screenshots/dialog-$name.png"
done
ls -l screenshots/dialog-*.png
