#!/usr/bin/env bash
# Builds a release build with the measuring programs into build-measure/ and
# measures the run pipeline (see tools/measure_run.cpp). Usage:
#   tools/measure_run.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build-measure" -DCMAKE_BUILD_TYPE=Release -DTOVARO_BENCH=ON >/dev/null
cmake --build "$root/build-measure" -j 2 --target measure_run
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$root/build-measure/measure_run" "${1:-3}"
