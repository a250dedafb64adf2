#!/usr/bin/env bash
# Installs the build's packages from Debian, only those that are missing. Safe to run twice.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libdouble-conversion-dev libssl-dev libcurl4-openssl-dev
  libpugixml-dev zlib1g-dev libzip-dev libcpp-httplib-dev libsqlite3-dev postgresql libpq-dev
  rapidjson-dev libsimdjson-dev clang libclang-rt-14-dev
  libfreetype-dev fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev xvfb xauth
  libvorbis-dev vorbis-tools
  libepoxy-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libgoogle-perftools-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
