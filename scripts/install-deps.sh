#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and its content pipeline need.
# Only what is missing is installed, so a machine that has everything pays nothing.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev libsqlite3-dev libdeflate-dev libspdlog-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  vorbis-tools
  librsvg2-bin pngquant fonts-comfortaa python3
  xvfb xauth
  strace  # the test that content is only ever opened, never listed
  clang libclang-rt-14-dev  # the loader fuzz target (-DSG_FUZZ=ON) is built with clang's libFuzzer
)

bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
