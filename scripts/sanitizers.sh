#!/usr/bin/env bash
# Builds the game and its tests with the sanitizers and runs them: first
# AddressSanitizer with UndefinedBehaviorSanitizer over the suite (all but the
# checks of the package and of the style, which run none of the game's code,
# and the screen readers' tests on a real X display, where the uninstrumented
# keyboard library of the X platform reads past its own buffer at start-up),
# then ThreadSanitizer over the tests of the chance read-out's worker thread.
# Any finding fails the run. The suppressions (Qt's own, never the game's)
# are in tests/sanitizers/. Run scripts/setup.sh first on a new machine.
set -euo pipefail
cd "$(dirname "$0")/.."
# The build runs tools of its own (the artwork, the sounds) built with the
# same sanitizer; they need the same suppressions as the tests (whose other
# options are in the test presets).
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp"
export TSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/tsan.supp"
for preset in asan tsan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j2
done
