#!/usr/bin/env bash
# Installs what building and testing Brinkhop needs on Debian (12 "bookworm").
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache git appstream
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libasio-dev libpugixml-dev libsodium-dev libsecret-1-dev libcurl4-openssl-dev libssl-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  python3
)
# tools/lan/netns_series.sh (by hand, as root; not part of CI) installs what it
# needs itself: vde-switch, vde-wirefilter and iputils-ping.
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
