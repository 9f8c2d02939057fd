#!/usr/bin/env bash
# A short, seeded fuzz run of the room loader, the save-file reader and the
# input-script reader, on the fuzzers tools/ci/sanitizers.sh built. The three
# run side by side, each for BRINKHOP_FUZZ_SECONDS (default 60), from the
# checked-in rooms, fixtures and earlier findings. A finding fails the run;
# once the fault is mended, keep the input in tests/fixtures/fuzz/<target>/
# (the ordinary suite replays every file there).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BRINKHOP_SANITIZER_BUILD:-build-asan}
seconds=${BRINKHOP_FUZZ_SECONDS:-60}
seed=${BRINKHOP_FUZZ_SEED:-1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/ci/lsan.supp:print_suppressions=0}

# Seeds: what each reader meets in the game.
seeds() {
  case "$1" in
    room) ls rooms/*.json tests/fixtures/rooms/*.json tests/fixtures/engine/*.json \
             tests/fixtures/tiled-samples/*.json 2>/dev/null ;;
    save) ls tests/fixtures/save/* 2>/dev/null ;;
    input) ls rooms/replays/*.input 2>/dev/null ;;
  esac
}

fuzz() {
  local target=$1 work="$build/fuzz/$1" found="tests/fixtures/fuzz/$1"
  rm -rf "$work/seeds" "$work/findings"
  mkdir -p "$work/corpus" "$work/seeds" "$work/findings" "$found"
  seeds "$target" | while read -r f; do cp "$f" "$work/seeds/"; done
  local dict=()
  [ -f "tests/fuzz/$target.dict" ] && dict=(-dict="tests/fuzz/$target.dict")
  "$build/fuzz_$target" -seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 "${dict[@]}" -artifact_prefix="$work/findings/" \
    "$work/corpus" "$work/seeds" "$found" >"$work/log.txt" 2>&1
}

targets=(room save input)
declare -A job
for target in "${targets[@]}"; do
  echo "fuzz: $target for ${seconds}s (seed $seed)"
  fuzz "$target" &
  job[$target]=$!
done
failed=0
for target in "${targets[@]}"; do
  work="$build/fuzz/$target"
  if wait "${job[$target]}"; then
    echo "fuzz: $target: $(grep -E '^stat::number_of_executed_units' "$work/log.txt" | awk '{print $2}') inputs," \
         "$(grep -E '^stat::new_units_added' "$work/log.txt" | awk '{print $2}') new, no fault"
  else
    failed=1
    grep -v '^#' "$work/log.txt" | tail -n 60
    echo "fuzz: $target found a fault; the input is in $work/findings/ (keep it in tests/fixtures/fuzz/$target/ once mended)"
  fi
done
exit $failed
