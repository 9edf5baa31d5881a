#!/usr/bin/env bash
# Renders the game's screens offscreen into docs/screens/, each at two window shapes: a tall phone
# (540x960 pixels, 640 x 1137.8 points visible) and a tablet (768x1024 pixels, 720 x 960 points).
# Every run starts from a fixed seed and plays a committed input script (tools/screens/*.txt) on
# the virtual clock, so a second run writes the same PNGs. Not part of the test suite.
#
# Input scripts: one event a line, '#' starts a comment:
#     seconds kind anchor dx dy
# seconds from the start of the run (1/30 s a frame); kind down|move|up|tap as `gloomhold --input`
# takes; anchor the point of the visible area the offset starts from, tl t tr l c r bl b br (top
# left ... bottom right, c the centre, where the player stands); dx dy the offset in design points,
# y up, the way the widgets are laid out. A block of events repeated count times, period seconds
# apart, its times counted from the start of each round:
#     seconds repeat count period
#     ...
#     end
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/deps.sh"
gloomhold_build_program "$root"
program="$GLOOMHOLD_PROGRAM"

scripts="$root/tools/screens"
out="$root/docs/screens"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The game's files as the build lays them out (the font included, which Resources/ lacks), with the
# run ending after the first floor: its stairs lead to "GAME CLEAR".
clear_after_1="$work/resources-clear-floor-1"
cp -rL "$(dirname "$program")/../share/gloomhold" "$clear_after_1"
sed -i 's/^\(  ClearFloor:\) .*/\1 1/' "$clear_after_1/config.yml"
grep -q '^  ClearFloor: 1$' "$clear_after_1/config.yml" || {
  echo "screens.sh: InGame/ClearFloor not found in Resources/config.yml" >&2
  exit 1
}

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Writes the script $1 as window pixels of a $2 x $3 window, the view policy of the game: the whole
# design width (640 points) on a window of 2:3 or taller, else the whole design height (960).
to_pixels() {
  awk -v width="$2" -v height="$3" '
    BEGIN {
      if (width / 640 > height / 960) { scale = height / 960; W = width / scale; H = 960 }
      else { scale = width / 640; W = 640; H = height / scale }
    }
    function fail(why) { printf "%s:%d: %s\n", FILENAME, FNR, why > "/dev/stderr"; bad = 1; exit 1 }
    function emit(seconds, kind, anchor, dx, dy,    ax, ay, x, y) {
      if (kind !~ /^(down|move|up|tap)$/) fail("\"" kind "\" is none of down, move, up, tap")
      if (anchor !~ /^(tl|t|tr|l|c|r|bl|b|br)$/) fail("\"" anchor "\" is no anchor")
      ax = anchor ~ /l$/ ? 0 : anchor ~ /r$/ ? 1 : 0.5
      ay = anchor ~ /^t/ ? 1 : anchor ~ /^b/ ? 0 : 0.5
      x = ax * W + dx
      y = ay * H + dy
      printf "%.4f %s %.2f %.2f\n", seconds, kind, x * scale, (H - y) * scale
    }
    { sub(/#.*/, "") }
    NF == 0 { next }
    $2 == "repeat" { if (NF != 4) fail("wants \"seconds repeat count period\""); start = $1; count = $3; period = $4; n = 0; inBlock = 1; next }
    $1 == "end" {
      for (i = 0; i < count; ++i) for (k = 1; k <= n; ++k) {
        split(block[k], f, " ")
        emit(start + i * period + f[1], f[2], f[3], f[4], f[5])
      }
      inBlock = 0
      next
    }
    NF != 5 { fail("wants \"seconds kind anchor dx dy\"") }
    inBlock { block[++n] = $0; next }
    { emit($1, $2, $3, $4, $5) }
    END { if (!bad && inBlock) fail("a repeat block without its end") }
  ' "$1"
}

# shot NAME SEED FRAMES [SCRIPT [RESOURCES [DATA]]]: docs/screens/NAME_phone.png and NAME_tablet.png,
# the last of FRAMES frames of a run from SEED playing SCRIPT (tools/screens/SCRIPT.txt), with the
# data folder DATA (settings, a saved run) when one is given, else an empty one.
shot() {
  local name=$1 seed=$2 frames=$3 script=${4:-} resources=${5:-} data=${6:-}
  local shape size input
  for shape in phone:540x960 tablet:768x1024; do
    size=${shape#*:}
    local args=(--seed "$seed" --window "$size" --frames "$frames" --screenshot "$out/${name}_${shape%%:*}.png")
    if [ -n "$script" ]; then
      input="$work/$script-$size.txt"
      to_pixels "$scripts/$script.txt" "${size%x*}" "${size#*x}" >"$input"
      args+=(--input "$input")
    fi
    if [ -n "$resources" ]; then
      args+=(--resources "$resources")
    fi
    # Settings as a new player has them: walking speed and map brightness at their defaults.
    rm -rf "$work/data"
    if [ -n "$data" ]; then
      cp -r "$data" "$work/data"
    fi
    if ! GLOOMHOLD_DATA_DIR="$work/data" "$program" "${args[@]}" >"$work/log" 2>&1; then
      cat "$work/log" >&2
      echo "screens.sh: $name at $size failed" >&2
      exit 1
    fi
    echo "docs/screens/${name}_${shape%%:*}.png"
  done
}

shot splash 1 30
shot title 1 62 title
# A run played into the dungeon and closed there: the title then offers to go on with it.
to_pixels "$scripts/dungeon.txt" 540 960 >"$work/dungeon-run.txt"
GLOOMHOLD_DATA_DIR="$work/left-run" "$program" --seed 13 --headless --frames 444 \
  --input "$work/dungeon-run.txt" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
test -f "$work/left-run/save.json" || { echo "screens.sh: the dungeon run left no save" >&2; exit 1; }
shot continue_title 1 62 title "" "$work/left-run"
shot dungeon_floor 13 444 dungeon
shot map_view 13 345 map_view
shot floor_transition 2 420 stairs
shot game_clear 2 400 stairs "$clear_after_1"
shot inventory_page1_command_menu 13 420 inventory
shot inventory_page2 13 435 inventory_page2
shot item_detail 13 450 item_detail
shot options 13 360 give_up
shot give_up_dialog 13 390 give_up
shot game_over 13 450 give_up
shot licence_middle 13 1580 licence
shot message_history 13 480 history
