#!/usr/bin/env bash
# Builds Kestrilon (after setting up a fresh Debian 12 machine) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kestrilon kestrilon_help
# Debian's wxWidgets draws its OpenGL views through GLX: on Wayland, use XWayland.
exec env GDK_BACKEND=x11 build/bin/kestrilon
