#!/usr/bin/env bash
# Builds Gloomhold optimised and runs every benchmark; each prints its figures beside their targets.
# Extra arguments go to every benchmark program, e.g. --benchmark_filter=Turn.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/deps.sh"
gloomhold_require_packages "${GLOOMHOLD_BUILD_PACKAGES[@]}" libbenchmark-dev

build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOOMHOLD_TESTS=OFF >/dev/null
cmake --build "$build"

# The GL benchmarks draw offscreen and the sound stays silent: no display or sound card needed.
# Settings a benchmark writes go to a throw-away folder, never the player's own.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export GLOOMHOLD_DATA_DIR="$(mktemp -d)"
trap 'rm -rf "$GLOOMHOLD_DATA_DIR"' EXIT

status=0
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" "$@" || status=1
done
exit $status
