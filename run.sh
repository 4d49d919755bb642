#!/usr/bin/env bash
# Builds the game and its content and runs it: a window where a display
# exists, headless otherwise. Extra arguments go to the game
# (./build/app/brickfall --help lists them).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel "$(nproc)" --target brickfall content
exec ./build/app/brickfall "$@"
