#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Quorvane need.
# Idempotent: only missing packages are installed. Runs as root without prompts
# (or through sudo when started by another user).
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config clang-format
  clang-14 libclang-rt-14-dev llvm-14
  libpugixml-dev liborcus-dev libuchardet-dev libinih-dev
  qt6-base-dev qt6-svg-dev libqcustomplot-dev libqcustomplot2.1-qt6
  libcli11-dev nlohmann-json3-dev
  googletest libgtest-dev libbenchmark-dev
  locales fonts-liberation xvfb xauth time poppler-utils
  python3 python3-distributed
  dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
