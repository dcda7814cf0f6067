#!/usr/bin/env bash
# Help > Check for Updates waiting for a server that never answers (a local
# test server), on a virtual display: the progress window with Cancel over
# the main window. Writes screenshots/update-progress.png (or into the folder
# given as the argument).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:-screenshots}")
mkdir -p "$out"
cmake --build build --target app_update_offer >/dev/null

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  build/bin/app_update_offer --gtest_filter=Screenshots.UpdateProgress >/dev/null &
  pid=$!
  sleep 5 # the window shown and the check waiting, on a busy machine too
  import -window root "$0/update-progress.png"
  wait "$pid"
' "$out"
echo "$out/update-progress.png"
