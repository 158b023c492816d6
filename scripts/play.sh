#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: its art and sounds) and starts
# it. Extra arguments go to the game. SG_JOBS sets the build's jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSG_BUILD_TESTS=OFF -DSG_BUILD_BENCH=ON > /dev/null
cmake --build build --target sparkle-garage --parallel "${SG_JOBS:-$(nproc)}"
exec build/sparkle-garage "$@"
