#!/usr/bin/env bash
# Builds Gloomhold for the browser into build/web/ and serves it on http://127.0.0.1:8080.
#   bash scripts/web.sh               installs what is missing, builds, serves until Ctrl+C
#   bash scripts/web.sh --build-only  builds and exits
#   bash scripts/web.sh --host        serves to the network too, for a phone on the same Wi-Fi
# The first run fetches Debian's sources of pugixml and yaml-cpp once and builds them with emcc into
# build/web/deps; the build itself downloads nothing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/deps.sh"

build_only=0
bind=127.0.0.1
for arg in "$@"; do
  case "$arg" in
    --build-only) build_only=1 ;;
    --host) bind=0.0.0.0 ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown flag \"$arg\" (--build-only, --host)" >&2; exit 2 ;;
  esac
done

gloomhold_require_packages "${GLOOMHOLD_WEB_PACKAGES[@]}"
# Debian's Emscripten finds its acorn through Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

web="$root/build/web"
deps="$web/deps"
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

# The libraries that are not headers, from Debian's source packages, built once.
gloomhold_web_library() { # <source package> <cmake flags...>
  local package="$1"; shift
  local sources="$web/sources"
  local tree
  mkdir -p "$sources"
  tree=$(find "$sources" -maxdepth 1 -type d -name "${package}-*" | head -n 1)
  if [ -z "$tree" ]; then
    local apt="$sources/apt"
    mkdir -p "$apt/lists/partial"
    echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
                   -o "Dir::State::Lists=$apt/lists" -o Dir::Cache="$apt/cache" -q)
    local archive
    if ! { [ -e "$apt/lists/lock" ] || apt-get "${options[@]}" update >/dev/null; } ||
       ! (cd "$sources" && apt-get "${options[@]}" --download-only source "$package" >/dev/null 2>&1) ||
       ! archive=$(ls "$sources/${package}"_*.orig.tar.* 2>/dev/null | head -n 1) || [ -z "$archive" ]; then
      echo "web.sh: cannot fetch Debian's source package \"$package\" from deb.debian.org (apt-get source)." >&2
      echo "        Check the network, or unpack its source as $sources/${package}-<version>/ and run again." >&2
      exit 1
    fi
    tar -C "$sources" -xf "$archive"
    tree=$(find "$sources" -maxdepth 1 -type d -name "${package}-*" | head -n 1)
  fi
  emcmake cmake -S "$tree" -B "$web/deps-build/$package" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DCMAKE_CXX_FLAGS=-fexceptions "$@" >/dev/null
  cmake --build "$web/deps-build/$package" -j "$jobs" >/dev/null
  cmake --install "$web/deps-build/$package" >/dev/null
}
if [ ! -f "$deps/lib/libpugixml.a" ]; then
  echo "Building pugixml for the browser"
  gloomhold_web_library pugixml -DPUGIXML_BUILD_TESTS=OFF
fi
if [ ! -f "$deps/lib/libyaml-cpp.a" ]; then
  echo "Building yaml-cpp for the browser"
  gloomhold_web_library yaml-cpp -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF
fi
# Header-only libraries through links of their own: never the whole of /usr/include.
mkdir -p "$deps/headers"
for header in rapidjson stb; do
  ln -sfn "/usr/include/$header" "$deps/headers/$header"
done

emcmake cmake -S "$root" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOOMHOLD_WEB_DEPS="$deps" \
  -DGLOOMHOLD_TESTS=OFF -DGLOOMHOLD_BENCHMARKS=OFF >/dev/null
cmake --build "$web" -j "$jobs"
echo "Built the browser's version in $web/site"
[ "$build_only" -eq 1 ] && exit 0

echo "Serving Gloomhold on http://127.0.0.1:8080 (Ctrl+C stops)"
if [ "$bind" = 0.0.0.0 ]; then
  for address in $(hostname -I 2>/dev/null); do
    case "$address" in *:*) ;; *) echo "  on this network: http://$address:8080" ;; esac
  done
fi
exec python3 -m http.server 8080 --bind "$bind" --directory "$web/site"
