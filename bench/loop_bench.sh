#!/usr/bin/env bash
# The loop benchmark: a log that goes round a loop of the model many times,
# where each round passes parts of the model that it does not take. Times
# quallo as a whole process (with an XSLT processor that only leaves the end
# of a page), best of BENCH_RUNS taken in turns, on four layouts of each of
# two models, and
# prints two ratios per model, of wall time (and of CPU time beside them):
#
#   SD     one SD test case; ROUNDS tokens go round a loop whose body holds
#          BLOCKS option blocks that the tokens skip (loop), against the same
#          files with the blocks before the loop, passed once (plain), and
#          against the loop at half both sizes (half)
#   chart  one statechart test case; ROUNDS assertions go back and forth
#          between two states, each of which first tries transitions into
#          BLOCKS dead-end states (loop), against the same chart with those
#          transitions on the start state, tried once (plain), and against
#          the loop at half both sizes (half)
#
#   loop / plain   what the loop costs beyond passing each block once; the
#                  aim is at most 10
#   loop / half    the growth when both sizes double; the aim is at most 2.5
#
# The fourth layout of each model is a run that leaves the model (left):
# the loop layout, with the entry of round ROUNDS/2 replaced by one the
# model refuses, the rest of the log as in the loop. For SD it is a token
# that no line of the description holds, logged with the cursor at the end
# of the loop body; for the chart an assertion whose statement no element
# holds, so that the path search from the state the walk stands on passes
# every element it can reach and fails. The run ends with exit code 11
# (ERROR, "Result verification failed"); its report lists the assertions up
# to the refused one. What a departure costs is timed on these two, against
# an older quallo with BENCH_BEFORE.
#
# It checks that the XML reports are those of the reference
# (bench/reference_checksums.txt, labels loop-*), and that each run ends with
# the exit code of its layout (0, or 11 for left).
#
#   bench/loop_bench.sh             ROUNDS 5000, BLOCKS 2000
#   bench/loop_bench.sh --record    writes the reference checksums instead of checking
#   BENCH_BEFORE=/path/to/older/quallo bench/loop_bench.sh
#                                   times an older quallo in turns with this
#                                   one, on the same workloads, checks its
#                                   reports against this one's, and prints
#                                   after / before per workload
#
# Environment: BENCH_WORK (default /tmp/quallo-loop-bench), BENCH_BUILD
# (default build-bench), BENCH_RUNS (default 5), BENCH_QUALLO (another
# quallo binary to time), BENCH_BEFORE (an older quallo binary timed right
# after each run of this one), LOOP_ROUNDS and LOOP_BLOCKS (other sizes;
# their reports have no reference).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
work=${BENCH_WORK:-/tmp/quallo-loop-bench}
runs=${BENCH_RUNS:-5}
rounds=${LOOP_ROUNDS:-5000}
blocks=${LOOP_BLOCKS:-2000}
reference=$root/bench/reference_checksums.txt
record=0
[ "${1:-}" = "--record" ] && record=1

echo "== building release binaries in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUALLO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j2 --target quallo quallo_noop_processor quallo_timed_run >/dev/null

# quallo prefers the processor in its own directory.
program=$work/program
mkdir -p "$program"
cp "${BENCH_QUALLO:-$build/quallo}" "$program/quallo"
cp "$root"/stylesheets/*.xsl* "$program/"
cp "$build/bench/quallo_noop_processor" "$program/xsltproc"
before=${BENCH_BEFORE:-}
if [ -n "$before" ]; then
  mkdir -p "$work/program-before"
  cp "$before" "$work/program-before/quallo"
  cp "$root"/stylesheets/*.xsl* "$work/program-before/"
  cp "$build/bench/quallo_noop_processor" "$work/program-before/xsltproc"
fi
timer=$build/bench/quallo_timed_run

# label, model, layout, rounds, blocks, exit code
cases=()
for model in sd chart; do
  cases+=("loop-$model-loop $model loop $rounds $blocks 0"
          "loop-$model-plain $model plain $rounds $blocks 0"
          "loop-$model-half $model loop $((rounds / 2)) $((blocks / 2)) 0"
          "loop-$model-left $model left $rounds $blocks 11")
done

generator=$root/bench/make_loop_workload.py
stamp=$(sha256sum "$generator" | cut -d' ' -f1)
for entry in "${cases[@]}"; do
  read -r label model layout caseRounds caseBlocks expectedCode <<<"$entry"
  dir=$work/$label
  if [ "$(cat "$dir/.stamp" 2>/dev/null)" != "$stamp $caseRounds $caseBlocks" ]; then
    echo "== writing $label: $caseRounds rounds, $caseBlocks blocks"
    rm -rf "$dir"
    python3 "$generator" "$model" "$layout" "$caseRounds" "$caseBlocks" "$dir"
    echo "$stamp $caseRounds $caseBlocks" > "$dir/.stamp"
  fi
done

# The cases take turns, so that the machine's ups and downs fall on all.
# Each run starts without a history, so that this quallo and the older one
# do the same work whatever history format each of them writes.
results=$work/results.txt
: > "$results"
: > "$work/before.txt"
status=0
for run in $(seq "$runs"); do
  echo "== run $run (wall s, cpu s, peak KB)"
  for entry in "${cases[@]}"; do
    read -r label model layout caseRounds caseBlocks expectedCode <<<"$entry"
    dir=$work/$label
    rm -rf "$dir"/out/*.xml "$dir"/out/*.html "$dir/out/history"
    code=0
    (cd "$dir" && "$timer" "$work/time.txt" "$program/quallo" $(cat args)) || code=$?
    read -r wall user sys peak < <(tail -1 "$work/time.txt")
    cpu=$(echo "$user $sys" | awk '{printf "%.3f", $1 + $2}')
    echo "   $label: $wall $cpu $peak"
    echo "$label $wall $cpu $peak" >> "$results"
    if [ "$run" = 1 ]; then
      sum=$("$root/bench/report_checksum.sh" "$dir/out")
      if [ "$code" != "$expectedCode" ]; then
        echo "   quallo ended with $code, not $expectedCode"
        status=1
      fi
    fi
    if [ -n "$before" ]; then
      # The older program in turn, on the same workload, and its reports
      # checked against this one's.
      rm -rf "$dir"/out/*.xml "$dir"/out/*.html "$dir/out/history"
      beforeCode=0
      (cd "$dir" && "$timer" "$work/time.txt" "$work/program-before/quallo" $(cat args)) || beforeCode=$?
      read -r wall user sys peak < <(tail -1 "$work/time.txt")
      cpu=$(echo "$user $sys" | awk '{printf "%.3f", $1 + $2}')
      echo "   $label before: $wall $cpu $peak"
      echo "$label $wall $cpu $peak" >> "$work/before.txt"
      if [ "$run" = 1 ] && { [ "$beforeCode" != "$code" ] ||
          [ "$("$root/bench/report_checksum.sh" "$dir/out")" != "$sum" ]; }; then
        echo "   the older program ended with $beforeCode or wrote other reports"
        status=1
      fi
    fi
    [ "$run" = 1 ] || continue
    if [ $record = 1 ]; then
      grep -v "^$label " "$reference" 2>/dev/null > "$reference.new" || true
      echo "$label $sum" >> "$reference.new"
      sort "$reference.new" > "$reference"
      rm -f "$reference.new"
    elif [ "$rounds $blocks" = "5000 2000" ]; then
      expected=$(awk -v l="$label" '$1 == l {print $2}' "$reference" 2>/dev/null || true)
      if [ "$sum" != "$expected" ]; then
        echo "   REPORT DIFFERS from the reference ($sum, expected ${expected:-none})"
        status=1
      fi
    fi
  done
done
if [ $record = 0 ] && [ "$rounds $blocks" = "5000 2000" ] && [ $status = 0 ]; then
  echo "== every report identical to the reference"
fi

echo
echo "== best of $runs"
awk '
  function min(a, b) { return a == "" || b < a ? b : a }
  { w[$1] = min(w[$1], $2); c[$1] = min(c[$1], $3); m[$1] = min(m[$1], $4) }
  END {
    printf "%-18s %10s %10s %10s\n", "workload", "wall s", "cpu s", "MB"
    split("sd chart", models, " "); split("loop plain half left", layouts, " ")
    for (i = 1; i <= 2; i++) for (j = 1; j <= 4; j++) {
      l = "loop-" models[i] "-" layouts[j]
      printf "%-18s %10.3f %10.3f %10.1f\n", l, w[l], c[l], m[l] / 1024 }
    print ""
    for (i = 1; i <= 2; i++) { k = models[i]
      loop = w["loop-" k "-loop"]; plain = w["loop-" k "-plain"]; half = w["loop-" k "-half"]
      printf "%-5s loop / plain %6.2f (aim <= 10: %s)   loop / half %5.2f (aim <= 2.5: %s)", k,
             loop / plain, loop / plain <= 10 ? "met" : "MISSED", loop / half, loop / half <= 2.5 ? "met" : "MISSED"
      printf "   in cpu time %.2f and %.2f\n", c["loop-" k "-loop"] / c["loop-" k "-plain"],
             c["loop-" k "-loop"] / c["loop-" k "-half"] }
  }' "$results"
if [ -n "$before" ]; then
  echo
  echo "== this quallo against the one before, best of $runs each, timed in turns"
  awk '
    function min(a, b) { return a == "" || b < a ? b : a }
    FNR == NR { aw[$1] = min(aw[$1], $2); ac[$1] = min(ac[$1], $3); am[$1] = min(am[$1], $4)
                if (!($1 in seen)) { order[++n] = $1; seen[$1] = 1 }; next }
    { bw[$1] = min(bw[$1], $2); bc[$1] = min(bc[$1], $3); bm[$1] = min(bm[$1], $4) }
    END {
      printf "%-18s %9s %9s %6s %9s %9s %6s %9s %9s %6s\n", "workload", "after s", "before s", "ratio",
             "after cpu", "before cpu", "ratio", "after MB", "before MB", "ratio"
      for (i = 1; i <= n; i++) { l = order[i]
        printf "%-18s %9.4f %9.4f %6.3f %9.3f %9.3f %6.3f %9.1f %9.1f %6.3f\n", l, aw[l], bw[l], aw[l] / bw[l],
               ac[l], bc[l], (bc[l] > 0 ? ac[l] / bc[l] : 0), am[l] / 1024, bm[l] / 1024, am[l] / bm[l] } }
  ' "$results" "$work/before.txt"
fi
exit $status
