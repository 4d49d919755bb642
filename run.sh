#!/usr/bin/env bash
# Builds the game and runs it: a window where a display exists, headless otherwise.
# Extra arguments go to the game (see ./build/app/brickfall --help).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DBRICKFALL_TESTS=OFF -DBRICKFALL_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target brickfall
exec ./build/app/brickfall "$@"
