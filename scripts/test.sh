#!/usr/bin/env bash
# Builds Kestrilon and runs every test: first the set-up of a fresh Debian 12
# machine, then the build, the tests under a virtual display (each locale-
# sensitive test also under de_DE.UTF-8), and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

# One virtual display around the whole run; GL comes from Mesa's llvmpipe.
# -noreset: Xvfb otherwise resets when its last client leaves, and a test that
# connects during the reset finds no display.
# A D-Bus session of the tests' own: a desktop's notification server would
# show the notices the tests expect in the log.
dbus-run-session --config-file=tests/support/session-bus.conf -- \
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600

if [ -f fuzz/CMakeLists.txt ]; then
  cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTRILON_FUZZ=ON -DKESTRILON_BENCHMARKS=OFF >/dev/null
  cmake --build build-fuzz -j"$jobs" --target kestrilon_fuzzers
  ctest --test-dir build-fuzz --output-on-failure -j"$jobs" --timeout 600
fi
