#!/usr/bin/env bash
# Builds Gloomhold with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then
# builds the fuzz harnesses with clang and runs each for 30 seconds, soaks the game in autoplay, and
# builds the browser's version and plays it in headless Chromium.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/deps.sh"
gloomhold_require_packages "${GLOOMHOLD_BUILD_PACKAGES[@]}" "${GLOOMHOLD_TEST_PACKAGES[@]}"

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLOOMHOLD_SANITIZE=ON >/dev/null
cmake --build "$build"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Settings written by tests go to a throw-away folder, never the player's own.
export GLOOMHOLD_DATA_DIR="$(mktemp -d)"
trap 'rm -rf "$GLOOMHOLD_DATA_DIR"' EXIT
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300

# The readers of outside data under libFuzzer: any crash, hang, out-of-memory or sanitizer report fails.
fuzz_build="$root/build/fuzz"
cmake -S "$root/fuzz" -B "$fuzz_build" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$fuzz_build"
bash "$root/fuzz/run.sh" "$fuzz_build" 30

# The soak: the game plays itself headless, as fast as it can (action time 0), for about two minutes
# or 50 floors. A crash, a sanitizer report, an assertion line, a stalled turn (exit 3) or memory
# that grows across new games (exit 4) fails it. The run is recorded, so that a failure can be
# replayed with --replay.
soak_data="$(mktemp -d)"
soak_log="$build/soak.log"
soak_recording="$build/soak-recording.txt"
# A fixed seed keeps CI's verdict the same run to run; GLOOMHOLD_SOAK_SEED soaks another.
soak_seed="${GLOOMHOLD_SOAK_SEED:-20261224}"
printf '{"ActionTime":0}\n' >"$soak_data/settings.json"
echo "Soak: autoplay --seed $soak_seed (recording in $soak_recording)"
soak_status=0
GLOOMHOLD_DATA_DIR="$soak_data" "$build/desktop/gloomhold" --headless --autoplay --floors 50 --seconds 120 \
    --seed "$soak_seed" --record "$soak_recording" >"$soak_log" 2>&1 || soak_status=$?
rm -rf "$soak_data"
grep -E '^(floor|game|autoplay:)' "$soak_log" | tail -n 4
if [ "$soak_status" -ne 0 ] || grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:|\[ASSERT\]' "$soak_log"; then
    echo "Soak failed (exit $soak_status); the log is $soak_log:" >&2
    grep -E 'AddressSanitizer|LeakSanitizer|runtime error:|\[ASSERT\]|stall|memory grows' "$soak_log" | head -n 20 >&2
    exit 1
fi

# The browser's version: built with Emscripten, then played in Debian's headless Chromium through
# puppeteer-core (web/tests/), which prints its size and speed figures beside their targets.
gloomhold_require_web_test_tools
bash "$root/scripts/web.sh" --build-only
(cd "$root/web/tests" && npm ci --ignore-scripts --no-audit --no-fund >/dev/null && node --test browser.test.mjs)
