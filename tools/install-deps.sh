#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs to build, play and test, only when some are missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libcairo2-dev libpango1.0-dev librsvg2-dev
  libcurl4-openssl-dev nlohmann-json3-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk libcpp-httplib-dev liblitehtml-dev libgumbo-dev
  # reading lines aloud: the library and its Mandarin voice
  libespeak-ng-dev espeak-ng-data
  # the fuzz targets: clang with libFuzzer and its sanitizer runtimes
  clang libclang-rt-dev
  # the package, its checks, the manual page, the icon's and the gallery's PNGs
  python3 dpkg-dev lintian desktop-file-utils appstream librsvg2-bin file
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

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
