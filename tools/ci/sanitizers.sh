#!/usr/bin/env bash
# A second build with AddressSanitizer and UndefinedBehaviorSanitizer (clang),
# running the whole suite; the fuzzers are built in the same tree, on the same
# instrumented objects. Only what the suite and the fuzzers need is built.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BRINKHOP_SANITIZER_BUILD:-build-asan}
jobs=${BRINKHOP_JOBS:-$(nproc)}
# -O1 keeps the stacks readable and the suite quick; -g1 gives file and line.
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DBRINKHOP_TESTS=ON -DBRINKHOP_BENCH=OFF -DBRINKHOP_FUZZ=ON >/dev/null
# The desktop backend's tests (drawing, windows, sound, pictures) stay with
# the ordinary build: here the engine, the game and the readers are the point.
cmake --build "$build" -j "$jobs" --target engine_tests game_tests fuzz_room fuzz_save fuzz_input
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Every finding stops its test; leaks are findings too, except inside the
# system libraries listed in lsan.supp.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/ci/lsan.supp:print_suppressions=0}
# The proofs that play whole levels, courses and packages (every replay to
# the door, the naive beats, the jump windows, the roads through the
# chapters, the installed package, the room scripts) prove the content, which
# the ordinary build does; here they would only cost CI its time.
exclude=${BRINKHOP_SANITIZER_EXCLUDE:-'*ReplayTest*:*NaiveBeatTest*:*EarlyLevelWindows*:*RoadTest*:*RaceCourseRun*:*ManyInstancesOfOneTemplate*:*LevelPictureTest*'}
# Each suite runs as a few whole processes, its tests shared out among them,
# rather than one process a test: starting an instrumented process costs
# more than most tests do (about four fifths of this stage's time went on
# starting them). Their scratch folders go into a temporary folder of this
# run's own, removed at the end, so a store that outlives its test and
# writes at exit leaves nothing behind.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/brinkhop-sanitizers-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
status=0
for suite in engine_tests game_tests; do
  pids=()
  for ((shard = 0; shard < jobs; shard++)); do
    TMPDIR="$scratch" GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$shard \
      timeout 1200 "$build/$suite" --gtest_filter="-$exclude" --gtest_brief=1 \
      > "$scratch/$suite.$shard.log" 2>&1 &
    pids+=($!)
  done
  for ((shard = 0; shard < jobs; shard++)); do
    if wait "${pids[$shard]}"; then
      tail -n 1 "$scratch/$suite.$shard.log"
    else
      echo "$suite, part $((shard + 1)) of $jobs, failed:"
      cat "$scratch/$suite.$shard.log"
      status=1
    fi
  done
done
exit $status
