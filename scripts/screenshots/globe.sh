#!/bin/sh
# Pictures of the OpenGL map view: the globe and the Mercator map with the
# grid, the default points and their path, and with a coverage circle, whole
# and zoomed in, into screenshots/ (with KESTRILON_SCREENSHOT_SCALE set in the
# environment, at twice the default size).
set -e
cd "$(dirname "$0")/../.."
cmake --build build -j3 --target views_dxmaps_screenshots
mkdir -p screenshots
KESTRILON_SCREENSHOT_DIR="$PWD/screenshots" \
  xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/views_dxmaps_screenshots
ls -l screenshots/globe-*.png screenshots/mercator-*.png
