#!/usr/bin/env bash
# The loop benchmark: a log that goes round a loop of the model many times,
# where each round passes parts of the model that it does not take. Times
# quallo as a whole process (with an XSLT processor that only leaves the end
# of a page), best of BENCH_RUNS taken in turns, on three layouts of each of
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
# It checks that the XML reports are those of the reference
# (bench/reference_checksums.txt, labels loop-*).
#
#   bench/loop_bench.sh             ROUNDS 5000, BLOCKS 2000
#   bench/loop_bench.sh --record    writes the reference checksums instead of checking
#
# Environment: BENCH_WORK (default /tmp/quallo-loop-bench), BENCH_BUILD
# (default build-bench), BENCH_RUNS (default 5), BENCH_QUALLO (another
# quallo binary to time), LOOP_ROUNDS and LOOP_BLOCKS (other sizes; their
# reports have no reference).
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
timer=$build/bench/quallo_timed_run

# label, model, layout, rounds, blocks
cases=()
for model in sd chart; do
  cases+=("loop-$model-loop $model loop $rounds $blocks"
          "loop-$model-plain $model plain $rounds $blocks"
          "loop-$model-half $model loop $((rounds / 2)) $((blocks / 2))")
done

generator=$root/bench/make_loop_workload.py
stamp=$(sha256sum "$generator" | cut -d' ' -f1)
for entry in "${cases[@]}"; do
  read -r label model layout caseRounds caseBlocks <<<"$entry"
  dir=$work/$label
  if [ "$(cat "$dir/.stamp" 2>/dev/null)" != "$stamp $caseRounds $caseBlocks" ]; then
    echo "== writing $label: $caseRounds rounds, $caseBlocks blocks"
    rm -rf "$dir"
    python3 "$generator" "$model" "$layout" "$caseRounds" "$caseBlocks" "$dir"
    echo "$stamp $caseRounds $caseBlocks" > "$dir/.stamp"
  fi
done

# The cases take turns, so that the machine's ups and downs fall on all.
results=$work/results.txt
: > "$results"
status=0
for run in $(seq "$runs"); do
  echo "== run $run (wall s, cpu s, peak KB)"
  for entry in "${cases[@]}"; do
    read -r label model layout caseRounds caseBlocks <<<"$entry"
    dir=$work/$label
    rm -f "$dir"/out/*.xml "$dir"/out/*.html
    code=0
    (cd "$dir" && "$timer" "$work/time.txt" "$program/quallo" $(cat args)) || code=$?
    read -r wall user sys peak < <(tail -1 "$work/time.txt")
    cpu=$(echo "$user $sys" | awk '{printf "%.3f", $1 + $2}')
    echo "   $label: $wall $cpu $peak"
    echo "$label $wall $cpu $peak" >> "$results"
    [ "$run" = 1 ] || continue
    if [ "$code" != 0 ]; then
      echo "   quallo ended with $code, not 0: the run should pass"
      status=1
    fi
    sum=$("$root/bench/report_checksum.sh" "$dir/out")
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
    split("sd chart", models, " "); split("loop plain half", layouts, " ")
    for (i = 1; i <= 2; i++) for (j = 1; j <= 3; j++) {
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
exit $status
