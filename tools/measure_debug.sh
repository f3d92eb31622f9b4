#!/usr/bin/env bash
# Builds a release build with the measuring programs into build-measure/ and
# measures the debugger through the real main window (tools/measure_debug.cpp):
# Ctrl+F5 to the first pause against F5 to the first output, and F10 steps.
# Usage: tools/measure_debug.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-measure
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOVARO_BENCH=ON >/dev/null
cmake --build "$build" -j 2 --target measure_debug tovaro tqc compile_server debug_helper
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Private folders: no recovery copies or settings of the user's are offered.
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime XDG_DATA_HOME=$runtime/data XDG_CONFIG_HOME=$runtime/config
"$build/measure_debug" "${1:-5}"
