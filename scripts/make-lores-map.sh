#!/usr/bin/env bash
# Makes the built-in low-resolution world picture (640 x 320) from the
# high-resolution one shipped beside the program. Both show the whole world,
# longitude -180 at the left edge, latitude 90 at the top, linear in the pixel
# position. Imagery: NASA Visible Earth.
# Needs ImageMagick (scripts/setup-debian.sh installs it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# -strip drops the time stamps, so the same input always gives the same bytes.
convert "$root/resources/data/map2048.jpg" -filter Lanczos -resize '640x320!' -strip \
  -define png:exclude-chunks=date,time "png24:$root/resources/embedded/defaultmap.png"
