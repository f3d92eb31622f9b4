#!/usr/bin/env bash
# Fuzzes every target for SECONDS each (default 300), two at a time, with
# clang's libFuzzer, ASan and UBSan:   tools/fuzz.sh [SECONDS]
# New inputs go to build-fuzz/corpus/NAME; the checked-in seeds are read from
# tests/fuzz/corpus/NAME. A crash leaves build-fuzz/findings/NAME/crash-*;
# add such an input to tests/fuzz/corpus/NAME once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
bash scripts/setup.sh --fuzz
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVARO_FUZZ=ON >/dev/null
targets=()
for source in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

run() {
  local name=$1
  mkdir -p "build-fuzz/corpus/$name" "build-fuzz/findings/$name"
  "build-fuzz/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$name/" \
    "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" >"build-fuzz/$name.log" 2>&1 || true
  local execs cov crashes
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$name.log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]*' "build-fuzz/$name.log" | tail -1 | grep -o '[0-9]*' || echo "?")
  crashes=$(find "build-fuzz/findings/$name" -type f | wc -l)
  echo "$name: $execs executions, coverage $cov, $crashes findings"
}

status=0
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  run "${targets[i]}" &
  if ((i + 1 < ${#targets[@]})); then run "${targets[i + 1]}" & fi
  wait
done
find build-fuzz/findings -type f | grep -q . && status=1
exit $status
