#!/usr/bin/env bash
# Soak test (not in CI): builds a release build with the soak driver into
# build-measure/ and runs CYCLES run/stop cycles (200) of a small program
# through the real main window on the offscreen platform (see
# tools/soak_run_stop.cpp). Prints the threads, file descriptors, child
# processes and resident memory of the window before and after, and the
# processes of runs left over. Usage:
#   tools/soak_run_stop.sh [CYCLES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-measure
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOVARO_BENCH=ON >/dev/null
cmake --build "$build" -j 2 --target soak_run_stop tovaro tqc compile_server
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# A private runtime folder: the compile server of this run is its own.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
"$build/soak_run_stop" "${1:-200}"
