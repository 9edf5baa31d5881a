#!/usr/bin/env bash
# Builds Gloomhold (optimised) and starts it. Extra arguments go to the game, e.g. --window 720x1280.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/deps.sh"
gloomhold_build_program "$root"

# Runs without a window (headless, or only printing the flags) need no display.
needs_display=yes
for arg in "$@"; do
  case "$arg" in
    --headless|--help|-h) needs_display=no ;;
  esac
done
if [ "$needs_display" = yes ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
  echo "Run this from a desktop session, or try: SDL_VIDEODRIVER=offscreen $GLOOMHOLD_PROGRAM --screenshot shot.png --frames 60" >&2
  exit 1
fi
exec "$GLOOMHOLD_PROGRAM" "$@"
