#!/usr/bin/env bash
# Pictures of the four calculation pages at their natural size, with the
# default points calculated, in screenshots/ (InversePanel.png, ...).
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j3 --target pages_screenshots
mkdir -p screenshots
for page in InversePanel DirectPanel RhumbPanel CoveragePanel; do
    xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/pages_screenshots "$page" "$PWD/screenshots/$page.png"
done
ls -l screenshots/*Panel.png
