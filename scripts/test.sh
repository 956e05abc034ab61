#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the release
# build (core tests, command-line checks, UI tests), then the core tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quorvane-ccache}"
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

for preset in release asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
