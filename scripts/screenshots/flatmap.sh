#!/usr/bin/env bash
# Pictures of the flat map: the world with the default points, with grid and
# rhumb line, zoomed, and coverage circles shaded (one across the date line)
# and lined, written to screenshots/ of the source tree from the map's own
# bitmap.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="$root/screenshots"
mkdir -p "$out"
cmake --build "$build" --target views_flatmap_tests -j3
KESTRILON_SCREENSHOT_DIR="$out" xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bin/views_flatmap_tests" --gtest_filter='FlatMapScreenshots.*'
ls "$out"/flatmap-*.png
