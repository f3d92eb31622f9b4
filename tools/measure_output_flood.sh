#!/usr/bin/env bash
# Builds a release build with the measuring programs into build-measure/ and
# measures the window while a program prints without line ends (see
# tools/measure_output_flood.cpp). Usage:
#   tools/measure_output_flood.sh [SECONDS] [lines|quiet]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-measure
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOVARO_BENCH=ON >/dev/null
cmake --build "$build" -j 2 --target measure_output_flood
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export TOVARO_COMPILE_SERVER=off
"$build/measure_output_flood" "${1:-20}" ${2:+"$2"}
