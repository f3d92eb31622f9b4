#!/usr/bin/env bash
# Builds a release build with the measuring programs into build-measure/ and
# measures compile-and-run through the real main window (see
# tools/measure_window_run.cpp), cold and warm with the compile server; then
# how soon the compile server leaves when idle and when the IDE exits, with
# the real program on the offscreen platform. Usage:
#   tools/measure_window_run.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-measure
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOVARO_BENCH=ON >/dev/null
cmake --build "$build" -j 2 --target measure_window_run tovaro tqc compile_server
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# Private runtime folders: only this script's servers are looked at.
runtimes=$(mktemp -d)
trap 'rm -rf "$runtimes"' EXIT
fresh() { runtime=$(mktemp -d -p "$runtimes"); chmod 700 "$runtime"; export XDG_RUNTIME_DIR=$runtime; }

fresh
"$build/measure_window_run" "${1:-3}"

now() { date +%s.%N; }
since() { awk -v from="$1" -v to="$(now)" 'BEGIN { printf "%.2f", to - from }'; }
# The server of this runtime folder: its pid, once it listens.
serverPid() {
  local deadline=$((SECONDS + 120))
  until compgen -G "$runtime/tovaro/*.sock" >/dev/null; do
    ((SECONDS < deadline)) || { echo "no server started" >&2; exit 1; }
    sleep 0.05
  done
  pgrep -f "CompileServer $runtime/" | head -1
}
# Gone: no such process, or one that has ended and waits to be reaped.
waitGone() { while [ -e "/proc/$1" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]; do sleep 0.02; done; }

echo "compile server lifetime (the IDE started on the offscreen platform):"
fresh
TOVARO_COMPILE_SERVER_IDLE_SECONDS=5 "$build/tovaro" &
ide=$!
server=$(serverPid)
listening=$(now)
waitGone "$server"
echo "  idle time set to 5 s: gone $(since "$listening") s after it began to listen, the IDE still running"
kill "$ide"
wait "$ide" 2>/dev/null || true

fresh
"$build/tovaro" &
ide=$!
server=$(serverPid)
kill "$ide"
closed=$(now)
wait "$ide" 2>/dev/null || true
waitGone "$server"
echo "  idle time 15 min: gone $(since "$closed") s after the IDE ended"
