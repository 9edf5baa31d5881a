#!/usr/bin/env bash
# Runs every harness of a fuzz build for SECONDS each from a seed corpus of the game's real files and
# the tests' fixtures. Fails on any crash, hang (an input over 1 s), out-of-memory or sanitizer report.
#   bash fuzz/run.sh <fuzz build folder> [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-30}
res="$root/Resources"
fix="$root/tests/fixtures"

# The seed files of each harness, as globs.
seeds() {
  case "$1" in
    csv_tables) echo "$res/DataList/*.csv $fix/game/*/DataList/*.csv" ;;
    config_yml) echo "$res/config.yml $fix/game/*/config.yml $fix/game/config/*/config.yml" ;;
    json_lists) echo "$res/ActionList/*.json $res/FrameAnimations/*.json $res/FrameAnimations/*/*.json $fix/game/*/*/*.json" ;;
    sprite_sheet) echo "$res/Texture/SpriteSheet/*.plist $res/Texture/SpriteSheet/*/*.plist $fix/render/*.plist $fix/engine/sheet/*" ;;
    settings_file) echo "$fix/engine/settings/*" ;;
    html_view) echo "$res/License.html" ;;
    image_loading) echo "$res/Texture/*.png $res/Texture/SpriteSheet/ItemIcons.png $fix/render/*.png $fix/engine/sheet/*.png" ;;
    input_script) echo "$fix/render/*.txt $fix/game/*/*.txt" ;;
    recording) echo "$fix/recordings/*.txt" ;;
    run_save) echo "$fix/game/save/*.json" ;;
    text_layout) echo "$res/DataList/LogFormat.csv $res/DataList/ItemData.csv" ;;
  esac
}

mkdir -p "$build/corpus" "$build/logs" "$build/artifacts"
harnesses=()
for program in "$build"/fuzz_*; do
  name=${program##*/fuzz_}
  harnesses+=("$name")
  mkdir -p "$build/corpus/$name"
  # shellcheck disable=SC2046
  for seed in $(seeds "$name"); do
    [ -f "$seed" ] && cp "$seed" "$build/corpus/$name/$(basename "$(dirname "$seed")")-$(basename "$seed")"
  done
  # A reader must take the empty file too, and a harness without real files still has a start.
  : >"$build/corpus/$name/empty"
done
[ ${#harnesses[@]} -gt 0 ] || { echo "no harnesses in $build" >&2; exit 1; }

# One harness a core: on a small machine the 1 s limit must not catch an input that only waited.
jobs=$(nproc)
[ "$jobs" -gt ${#harnesses[@]} ] && jobs=${#harnesses[@]}
export build seconds
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/fuzz/ubsan.supp"
run_one() {
  local name=$1
  if "$build/fuzz_$name" "$build/corpus/$name" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" >"$build/logs/$name.log" 2>&1; then
    echo "ok $name"
  else
    echo "FAILED $name (see $build/logs/$name.log)"
  fi
}
export -f run_one
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' | tee "$build/logs/summary"

printf '%-14s %12s %8s\n' harness executions corpus
for name in "${harnesses[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$' | tail -1 || true)
  printf '%-14s %12s %8s\n' "$name" "${runs:-0}" "$(ls "$build/corpus/$name" | wc -l)"
done
if grep -q '^FAILED' "$build/logs/summary"; then
  grep -h -m3 -E 'ERROR: |SUMMARY: |runtime error' "$build"/logs/*.log >&2 || true
  exit 1
fi
