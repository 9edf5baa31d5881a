#!/usr/bin/env bash
# Builds Gloomhold with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then
# builds the fuzz harnesses with clang and runs each for 30 seconds.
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
