#!/usr/bin/env bash
# Installs what the game needs to build and run (and, with "test", what its
# tests need), then configures and builds it in build/. Sourced by play.sh
# and test.sh; safe to run again: installed packages are skipped.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

build_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libpulse-dev
  libgtest-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-ipaexfont
)
test_packages=(
  clang libclang-rt-14-dev
  xvfb openbox xdotool x11-utils imagemagick
  pulseaudio pulseaudio-utils sox strace
)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# setup_and_build [test|play [CMAKE_OPTION...]]: "test" installs the test tools too.
setup_and_build() {
  local with_tests=${1:-}
  if [ "$with_tests" = test ]; then
    install_missing "${build_packages[@]}" "${test_packages[@]}"
  else
    install_missing "${build_packages[@]}"
  fi
  cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${@:2}" >/dev/null
  cmake --build "$here/build" --parallel
}
