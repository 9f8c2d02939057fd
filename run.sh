#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install_deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINKHOP_TESTS=OFF -DBRINKHOP_BENCH=OFF >/dev/null
cmake --build build --target brinkhop
exec ./build/brinkhop "$@"
