#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, checks the formatting, builds the tests with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-test/ and runs
# every test with CTest; then, unless CTest arguments were given, builds the
# threaded tests over the pure library with ThreadSanitizer and runs them
# (tools/tsan.sh --ci; the full ThreadSanitizer run is tools/tsan.sh).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/check_format.sh
bash scripts/build.sh build-test -DCMAKE_BUILD_TYPE=Debug -DTOVARO_SANITIZE=ON -DTOVARO_TESTS=ON
export QT_QPA_PLATFORM=offscreen
(cd build-test && ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 300 "$@")
if (($# == 0)); then bash tools/tsan.sh --ci; fi
