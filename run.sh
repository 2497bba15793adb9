#!/usr/bin/env bash
# Sets up a fresh machine, builds the optimised game and starts it. Extra arguments go to
# the game (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target shoe-runner
exec ./build/release/shoe-runner "$@"
