#!/usr/bin/env bash
# Installs every Debian package the build, the content tools and the tests use,
# and any further packages named as arguments (scripts/fuzz.sh adds clang).
# Safe to run every time: apt-get is quick when everything is present.
set -euo pipefail

PACKAGES=(
  cmake g++ pkg-config ninja-build ccache
  libgtest-dev libgmock-dev libbenchmark-dev libtinyxml2-dev
  libsdl2-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libjpeg-dev libgif-dev rapidjson-dev zlib1g-dev libdeflate-dev libpng-dev libfreetype-dev
  libcairo2-dev
  fonts-dejavu-core fonts-league-spartan fonts-comfortaa
  xvfb xauth
)
PACKAGES+=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
