#!/usr/bin/env bash
# Builds Kestrilon and runs every test: first the set-up of a fresh Debian 12
# machine, then the build, the tests under a virtual display (each locale-
# sensitive test also under de_DE.UTF-8), the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and a run of each fuzz
# target.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh

jobs=$(nproc)

# Runs the tests of one build folder on a virtual display of their own; GL
# comes from Mesa's llvmpipe. -noreset: Xvfb otherwise resets when its last
# client leaves, and a test that connects during the reset finds no display.
# A D-Bus session of the tests' own: a desktop's notification server would
# show the notices the tests expect in the log. Each test carries its own
# time limit and environment (cmake/Testing.cmake).
run_tests() {
  dbus-run-session --config-file=tests/support/session-bus.conf -- \
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir "$1" --output-on-failure -j"$jobs" "${@:2}"
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
run_tests build

# Every test again with the sanitizers; any report ends its test as a failure.
# -O1 keeps this build quick and its stacks readable; the benchmarks measure
# nothing under the sanitizers and are left out.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
  -DKESTRILON_SANITIZE=ON -DKESTRILON_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
# NO_AT_BRIDGE: GTK's accessibility bridge keeps its D-Bus connection for the
# life of the process, which the leak check would report in every GUI test.
# intercept_tls_get_addr=0: this runtime takes a thread-local block that lies
# 16 bytes past a page boundary for one with the header old C libraries put
# before it, reads a made-up address from the bytes before it, and the leak
# check at exit then crashes scanning that address ("Tracer caught signal 11").
# Without it the blocks are still reached through the threads' own pointers.
NO_AT_BRIDGE=1 \
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0 \
LSAN_OPTIONS=suppressions="$PWD/tests/sanitizer/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests build-sanitize

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRILON_FUZZ=ON -DKESTRILON_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target kestrilon_fuzzers
# The targets run side by side, one to a core.
ctest --test-dir build-fuzz --output-on-failure -j"$jobs" --timeout 600
# How many inputs each target tried.
awk '/^[0-9]+\/[0-9]+ Testing: /{name=$3} /^Done [0-9]+ runs/{print name ": " $0}' \
  build-fuzz/Testing/Temporary/LastTest.log
