#!/usr/bin/env bash
# Builds everything and runs every test. Usage: ./test.sh [build-dir] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD="${1:-build}"; shift || true
cmake -S . -B "$BUILD" -G Ninja "$@" >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)" --timeout 300
