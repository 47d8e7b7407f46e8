#!/usr/bin/env bash
# Installs the Debian packages Qarvelo needs (only those that are missing), then
# configures and builds into ./build, or the folder QV_BUILD_DIR names. Safe to
# run again. QV_BUILD_TYPE (default RelWithDebInfo) and QV_CMAKE_ARGS go to
# CMake; with QV_WERROR=ON a compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ clang pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-webengine-dev
  libcurl4-openssl-dev libjpeg62-turbo-dev zlib1g-dev
  libgtest-dev libbenchmark-dev libclang-rt-14-dev
  fonts-wqy-microhei
  qt6-translations-l10n  # Qt's own texts (dialogs, buttons, context menus) in Chinese
  xvfb xauth xdotool x11-utils libx11-dev libxdamage-dev
  openbox wmctrl xclip x11-apps imagemagick
  python3
  locales  # locale sources: a number test builds de_DE with localedef
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=${QV_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${QV_BUILD_TYPE:-RelWithDebInfo} \
  -DQV_WERROR=${QV_WERROR:-OFF} ${QV_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir"
