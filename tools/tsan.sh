#!/usr/bin/env bash
# ThreadSanitizer build of the tests that use the shell's reading thread, and
# a run of them. Usage: tools/tsan.sh [--ci]
#   (no option)  every such test, through the real window too, into build-tsan/
#                (about 17 minutes on a busy 2-core machine, most of it building
#                the widget library)
#   --ci         the threaded tests over the pure library only (the shell
#                process and its reading thread, the chunk queue that hands
#                chunks to the window), into build-tsan-ci/; ./test.sh runs this
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ "${1:-}" == "--ci" ]]; then
  build=$root/build-tsan-ci
  tests=(shell_process_test chunk_queue_test)
  targets=("${tests[@]}")
  selection='^(ShellProcess\.|ChunkQueue)'
else
  build=$root/build-tsan
  tests=(shell_process_test console_runner_test run_pipeline_test main_window_run_test run_stop_reach_test
    run_failures_test)
  targets=(tovaro tqc compile_server "${tests[@]}")
  selection='^(ShellProcess\.|ConsoleRunner\.|RunPipelineTest\.|MainWindowRunTest\.|RunStopReach|RunFailuresTest\.)'
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTOVARO_TESTS=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" -j 2 --target "${targets[@]}"
# Qt's own libraries are not instrumented: without this, TSan reports the
# hand-over of tasks between Qt's pooled threads (image work), which it cannot
# see; accesses in our code are all still checked.
export TSAN_OPTIONS="ignore_noninstrumented_modules=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
cd "$build"
ctest -R "$selection" --output-on-failure --timeout 300
