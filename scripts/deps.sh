#!/usr/bin/env bash
# Installs the Debian 12 packages Gloomhold needs, when they are missing.
# Sourced by play.sh and test.sh:  gloomhold_require_packages <package>...
set -euo pipefail

GLOOMHOLD_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libstb-dev libasound2-dev
  libpugixml-dev libyaml-cpp-dev rapidjson-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  fonts-mplus
)
# clang builds the fuzz harnesses (libFuzzer comes with its runtime libraries).
GLOOMHOLD_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang-format git desktop-file-utils
  clang-14 libclang-rt-14-dev)

# Installs what the game needs and builds the optimised program in build/release; its path is left in
# GLOOMHOLD_PROGRAM.  gloomhold_build_program <repository root>
gloomhold_build_program() {
  local build="$1/build/release"
  gloomhold_require_packages "${GLOOMHOLD_BUILD_PACKAGES[@]}"
  cmake -S "$1" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DGLOOMHOLD_TESTS=OFF -DGLOOMHOLD_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" --target gloomhold
  GLOOMHOLD_PROGRAM="$build/desktop/gloomhold"
}

gloomhold_missing_packages() {
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      printf '%s\n' "$pkg"
    fi
  done
}

gloomhold_require_packages() {
  local missing
  missing=$(gloomhold_missing_packages "$@" | tr '\n' ' ')
  missing=${missing% }
  [ -z "$missing" ] && return 0

  if ! command -v apt-get >/dev/null 2>&1; then
    echo "Gloomhold needs these Debian packages, and this machine has no apt-get: $missing" >&2
    echo "Install them with your system's package manager, then run this command again." >&2
    exit 1
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Gloomhold needs these Debian packages, which are not installed: $missing" >&2
    echo "Install them as root, then run this command again:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
  echo "Installing missing packages: $missing"
  export DEBIAN_FRONTEND=noninteractive
  if ! apt-get install -y -q --no-install-recommends $missing; then
    apt-get update -q || true
    if ! apt-get install -y -q --no-install-recommends $missing; then
      echo "apt-get could not install: $missing" >&2
      echo "Check the network and the package sources (/etc/apt/sources.list), then run again." >&2
      exit 1
    fi
  fi
}
