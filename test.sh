#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests, and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install_deps.sh
# Optimised as players get it, without debug information (the sanitizer
# build in CI carries file and line for every finding); it builds faster.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DBRINKHOP_TESTS=ON -DBRINKHOP_BENCH=OFF >/dev/null
cmake --build build
# No display and no sound card needed: SDL draws off-screen and plays nothing.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir build --output-on-failure -j "$(nproc)"
