#!/usr/bin/env bash
# Installs what is missing, checks the format, builds everything (warnings are
# errors) and runs every test: the release build (core tests, command-line
# checks, UI tests), then the core tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then every file reader's fuzz target for a short
# bound (FUZZ_SECONDS, 30 s each; scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quorvane-ccache}"
# Paths below the checkout are hashed relative to it, so every clone on this
# machine shares the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR=true
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

echo "== format"
bash scripts/check-format.sh

for preset in release asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

echo "== fuzz"
bash scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
