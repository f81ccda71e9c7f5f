#!/usr/bin/env bash
# Installs the Debian packages the build, the application and the tests need.
# Idempotent: only missing packages are installed, with one 'apt-get update' first.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5opengl5-dev libqt5svg5
  libxml2-dev libdxflib-dev libsimpleini-dev libssl-dev
  libgdal-dev
  python3 python3-ezdxf python3-pandas poppler-utils qpdf
  xvfb xauth x11-utils imagemagick libgl1-mesa-dri libglx-mesa0
  openbox xdotool
  fonts-thai-tlwg fonts-dejavu-core
  shared-mime-info desktop-file-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
