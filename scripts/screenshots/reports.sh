#!/usr/bin/env bash
# The calculation reports of every page, a globe-view PDF and the batch
# reports, written by the main window's own commands on a virtual display;
# each PDF page rendered as a PNG by poppler's pdftoppm. Writes into
# screenshots/reports/ (or the folder given as the argument).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:-screenshots}/reports")
mkdir -p "$out"
cmake --build build --target app_report_samples >/dev/null

KESTRILON_SAMPLES_DIR="$out" xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/app_report_samples >/dev/null
for pdf in "$out"/*.pdf; do
  pdftoppm -png -r 80 "$pdf" "${pdf%.pdf}"
done
ls "$out"/*.png
