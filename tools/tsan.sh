#!/usr/bin/env bash
# ThreadSanitizer build (not in CI) of the tests that use the shell's reading
# thread, into build-tsan/, and a run of them. Usage: tools/tsan.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-tsan
tests=(shell_process_test console_runner_test run_pipeline_test main_window_run_test run_stop_reach_test
  run_failures_test)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTOVARO_TESTS=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" -j 2 --target tovaro tqc compile_server "${tests[@]}"
# Qt's own libraries are not instrumented: without this, TSan reports the
# hand-over of tasks between Qt's pooled threads (image work), which it cannot
# see; accesses in our code are all still checked.
export TSAN_OPTIONS="ignore_noninstrumented_modules=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
cd "$build"
ctest -R '^(ShellProcess\.|ConsoleRunner\.|RunPipelineTest\.|MainWindowRunTest\.|RunStopReach|RunFailuresTest\.)' \
  --output-on-failure
