#!/usr/bin/env bash
# Help > Check for Updates and the program's log boxes on a virtual display
# under the openbox window manager, against a local test server:
#   offer     the box offering a newer version over the main window
#   progress  the progress window with Cancel, the server never answering
#   current   the box saying the program is up to date
#   failure   the log window of an unreachable server, its details opened
#   error     the error box of a site file that cannot be read
# Writes screenshots/update-<case>.png (or into the folder given second), on
# a screen of 1280x1024 or the size given third (1366x768, 1280x720, ...).
set -euo pipefail
cd "$(dirname "$0")/../.."
case "${1:-}" in
  offer) test=UpdateOffer ;;
  progress) test=UpdateProgress ;;
  current) test=UpdateCurrent ;;
  failure) test=UpdateFailure ;;
  error) test=SiteFileError ;;
  *) echo "usage: $0 offer|progress|current|failure|error [folder] [WIDTHxHEIGHT]" >&2; exit 2 ;;
esac
out=$(realpath -m "${2:-screenshots}")
screen=${3:-1280x1024}
mkdir -p "$out"
cmake --build build --target app_update_offer >/dev/null

xvfb-run -a -s "-screen 0 ${screen}x24" tests/support/with-openbox.sh bash -c '
  build/bin/app_update_offer --gtest_filter=Screenshots.$1 >/dev/null &
  pid=$!
  sleep 5 # the window shown and waiting, on a busy machine too
  import -window root "$0/update-$2.png"
  wait "$pid"
' "$out" "$test" "$1"
echo "$out/update-$1.png"
