#!/usr/bin/env bash
# Help > Check for Updates on a virtual display, against a local test server:
#   offer     the box offering a newer version over the main window
#   progress  the progress window with Cancel, the server never answering
# Writes screenshots/update-<case>.png (or into the folder given second).
set -euo pipefail
cd "$(dirname "$0")/../.."
case "${1:-}" in
  offer) test=UpdateOffer ;;
  progress) test=UpdateProgress ;;
  *) echo "usage: $0 offer|progress [folder]" >&2; exit 2 ;;
esac
out=$(realpath -m "${2:-screenshots}")
mkdir -p "$out"
cmake --build build --target app_update_offer >/dev/null

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  build/bin/app_update_offer --gtest_filter=Screenshots.$1 >/dev/null &
  pid=$!
  sleep 5 # the window shown and waiting, on a busy machine too
  import -window root "$0/update-$2.png"
  wait "$pid"
' "$out" "$test" "$1"
echo "$out/update-$1.png"
