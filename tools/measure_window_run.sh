#!/usr/bin/env bash
# Builds a release build with the measuring programs into build-measure/ and
# measures compile-and-run through the real main window (see
# tools/measure_window_run.cpp). Usage:
#   tools/measure_window_run.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build-measure" -DCMAKE_BUILD_TYPE=Release -DTOVARO_BENCH=ON >/dev/null
cmake --build "$root/build-measure" -j 2 --target measure_window_run
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$root/build-measure/measure_window_run" "${1:-3}"
