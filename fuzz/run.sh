#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each of them for
# a given time, starting from its committed seed corpus (fuzz/corpus/<target>)
# plus what earlier runs on this machine found (build-fuzz/corpus/<target>,
# where new inputs go), with the dictionary fuzz/quallo.dict.
#
#   fuzz/run.sh [-t seconds-per-target | -n runs-per-target] [-j targets-at-once] [target ...]
#
# Defaults: 10 seconds, one target at a time, every target. With -n each
# target runs that many inputs (its corpus first, then new ones) in one
# process, however long it takes. A crash, a hang
# (an input that takes longer than 10 seconds), a leak or a sanitizer report
# fails the script; the input that caused it is left in build-fuzz/artifacts/.
# Each target's output is in build-fuzz/logs/<target>.log, and a line per
# target gives its executions and corpus size.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=10
runs=-1
parallel=1
while getopts "t:n:j:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    n) runs=$OPTARG; seconds=0 ;;
    j) parallel=$OPTARG ;;
    *) echo "usage: fuzz/run.sh [-t seconds-per-target | -n runs-per-target] [-j targets-at-once] [target ...]"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_info_file fuzz_short_form_log fuzz_full_form_log fuzz_assertion_macro
           fuzz_test_description fuzz_report_run fuzz_report_history)
fi

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUALLO_BUILD_FUZZERS=ON -DQUALLO_BUILD_TESTS=OFF -DQUALLO_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null

mkdir -p "$build/logs" "$build/artifacts"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_target() {
  local target=$1
  local seeds=fuzz/corpus/${target#fuzz_}
  local corpus=$build/corpus/${target#fuzz_}
  mkdir -p "$corpus"
  # -close_fd_mask=1 drops standard output: the whole-run target prints
  # quallo's messages there. The artifact path is absolute because that
  # target changes its working directory while it runs an input.
  "$build/fuzz/$target" "$corpus" "$seeds" \
    -dict=fuzz/quallo.dict -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -close_fd_mask=1 -print_final_stats=1 \
    -artifact_prefix="$PWD/$build/artifacts/$target-" >"$build/logs/$target.log" 2>&1
}

summary() {
  local target=$1 status=$2
  local log=$build/logs/$target.log
  local runs corpus
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  # The corpus as libFuzzer last reported it: inputs/bytes.
  corpus=$(grep -oE 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -1 | sed 's/corp: //')
  if [ "$status" -eq 0 ]; then
    echo "$target: ${runs:-?} executions, corpus of ${corpus:-?} (inputs/size), no finding"
  else
    echo "$target: FAILED (exit $status) after ${runs:-?} executions; see $log"
    grep -m5 -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error|ALARM|artifact_prefix)" "$log" | sed 's/^/  /' || true
  fi
}

failed=0
pids=()
names=()
wait_for_batch() {
  local index
  for index in "${!pids[@]}"; do
    local status=0
    wait "${pids[$index]}" || status=$?
    summary "${names[$index]}" "$status"
    [ "$status" -eq 0 ] || failed=1
  done
  pids=()
  names=()
}

for target in "${targets[@]}"; do
  run_target "$target" &
  pids+=($!)
  names+=("$target")
  if [ ${#pids[@]} -ge "$parallel" ]; then wait_for_batch; fi
done
wait_for_batch
exit $failed
