#!/usr/bin/env bash
# Installs every Debian package Kestrilon needs to build, run and test.
# Only what is missing is installed, so a second run is quick.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config
  libwxgtk3.2-dev libgtk-3-dev libglm-dev nlohmann-json3-dev libcairo2-dev libpango1.0-dev
  libgeographiclib-dev fonts-liberation2 libgtest-dev libgmock-dev libbenchmark-dev
  # fonts that draw names in other scripts and emoji, so a test sees the glyphs
  # of a conjunct or an emoji sequence rather than one missing-glyph box for each
  fonts-lohit-deva fonts-noto-color-emoji
  # fuzzing with libFuzzer
  clang libclang-rt-14-dev
  # tests: display, GL and independent references
  xvfb xauth libgl1-mesa-dri mesa-utils locales dbus-daemon
  geographiclib-tools proj-bin proj-data gdal-bin libxml2-utils poppler-utils qpdf tidy
  imagemagick
  # layout tests on laptop-size screens under a window manager (xprop: x11-utils)
  openbox x11-utils
  # driving the real program from a test
  xdotool
  # full-disk saves on a small ext4 image mounted through a loop device
  e2fsprogs mount
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get -o DPkg::Lock::Timeout=600 update -qq
  $sudo_cmd apt-get install -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests also run under a German locale, where the decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  $sudo_cmd locale-gen >/dev/null
fi
