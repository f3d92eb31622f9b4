#!/usr/bin/env bash
# Measures errors as you type through the real main window (offscreen) and
# the real warm compile server, in a release build (build-rel/): the time
# from the last typed key to the marks shown for a 300-line dialect file (the
# 300 ms idle wait included), the analysis itself (one analyse request), and
# the window's CPU per typed key with checks on and off (see
# bench/gui/typing_check_bench.cpp). Usage:
#   tools/measure_typing_check.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-rel
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOVARO_BENCH=ON >/dev/null
cmake --build "$build" -j 2 --target typing_check_bench tqc compile_server run_dir_data >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# A private runtime folder: the measured server is this script's own.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
# Private folders too: no recovery copies or settings of the user's are offered.
export XDG_RUNTIME_DIR=$runtime XDG_DATA_HOME=$runtime/data XDG_CONFIG_HOME=$runtime/config
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/typing_check_bench" "${1:-15}"
