#!/usr/bin/env bash
# Installs the Debian packages Ranchbook builds and runs with, when missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libgtest-dev libbenchmark-dev nlohmann-json3-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libxlsxwriter-dev libfreexl-dev libminizip-dev
  fonts-liberation2 fontconfig xvfb xauth
  # the install, the Debian package and their checks
  librsvg2-bin dpkg-dev desktop-file-utils appstream shared-mime-info libglib2.0-bin
  hicolor-icon-theme bash-completion x11-utils
  # the fuzz targets (libFuzzer comes with clang's runtime package)
  clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
