#!/usr/bin/env bash
# Builds and runs the tests under the sanitizers: every test with AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer in build-sanitize/, then the tests of the code
# that uses worker threads with ThreadSanitizer in build-tsan/. Reports from third-party
# libraries are suppressed by name in tests/sanitize/; every other report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for preset in sanitize tsan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" -j "$(nproc)" --timeout 600
done
