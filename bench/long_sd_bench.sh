#!/usr/bin/env bash
# The long SD benchmark: one SD test case whose description has 1,000,000
# lines (message lines among alternatives, options and loops nested up to
# three deep, each with its label, written by make_long_sd_workload.py), and
# two runs that leave the model three quarters of the way through it, with
# the cursor inside a loop that stands in another operator:
#
#   long-sd-rejected    the log follows the description up to there, then
#                       logs a token that no line holds (exit code 11,
#                       "Result verification failed")
#   long-sd-unfinished  the log stops there: every token is accepted, but the
#                       last progress figure is short of the last message
#                       (exit code 13, "TestCase did not terminate as
#                       expected")
#
# Both logs take some 230,000 assertions (74 MB). Times quallo as a whole
# process (with an XSLT processor that only leaves the end of a page), best
# of BENCH_RUNS taken in turns, and checks on the first run that each ends
# with its exit code, that its report lists the assertions up to where the
# walk ended, and that the XML reports are those of the reference
# (bench/reference_checksums.txt, labels long-sd-*).
#
#   bench/long_sd_bench.sh            1,000,000 lines
#   bench/long_sd_bench.sh --record   writes the reference checksums instead of checking
#   BENCH_BEFORE=/path/to/older/quallo bench/long_sd_bench.sh
#                                     times an older quallo in turns with this
#                                     one, on the same workloads, checks its
#                                     reports against this one's, and prints
#                                     after / before per workload
#
# Environment: BENCH_WORK (default /tmp/quallo-long-sd-bench), BENCH_BUILD
# (default build-bench), BENCH_RUNS (default 5), BENCH_QUALLO (another
# quallo binary to time), BENCH_BEFORE (an older quallo binary timed right
# after each run of this one), LONG_SD_LINES (another description length;
# its reports have no reference).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
work=${BENCH_WORK:-/tmp/quallo-long-sd-bench}
runs=${BENCH_RUNS:-5}
lines=${LONG_SD_LINES:-1000000}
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

# label, variant
cases=("long-sd-rejected rejected" "long-sd-unfinished unfinished")

# The generator writes the files through the loop generator's writer: both
# are in the stamp.
generator=$root/bench/make_long_sd_workload.py
stamp=$(cat "$generator" "$root/bench/make_loop_workload.py" | sha256sum | cut -d' ' -f1)
for entry in "${cases[@]}"; do
  read -r label variant <<<"$entry"
  dir=$work/$label
  if [ "$(cat "$dir/.stamp" 2>/dev/null)" != "$stamp $lines" ]; then
    echo "== writing $label: $lines lines"
    rm -rf "$dir"
    python3 "$generator" "$variant" "$lines" "$dir"
    echo "$stamp $lines" > "$dir/.stamp"
  fi
done

# One timed run of a program on a workload: its figures on stdout, its exit
# code in $work/code.txt. Each run starts without a history, so that this
# quallo and the older one do the same work whatever history format each of
# them writes.
timed() {
  local quallo=$1 dir=$2 code=0
  rm -rf "$dir"/out/*.xml "$dir"/out/*.html "$dir/out/history"
  (cd "$dir" && "$timer" "$work/time.txt" "$quallo" $(cat args)) || code=$?
  echo "$code" > "$work/code.txt"
  read -r wall user sys peak < <(tail -1 "$work/time.txt")
  echo "$wall $(echo "$user $sys" | awk '{printf "%.3f", $1 + $2}') $peak"
}

# What the first run must show: the exit code the generator wrote down, and
# as many assertions in the report as the walk took, the refused one with
# them.
checkRun() {
  local dir=$1 code=$2 expectedCode expectedCount listed
  expectedCode=$(awk '$1 == "exit" {print $2}' "$dir/expected")
  expectedCount=$(awk '$1 == "assertions" {print $2}' "$dir/expected")
  listed=$(grep -c "<AssertionInfo " "$dir/out/tc1.xml" || true)
  if [ "$code" != "$expectedCode" ] || [ "$listed" != "$expectedCount" ]; then
    echo "   ended with $code and listed $listed assertions, not $expectedCode and $expectedCount"
    return 1
  fi
}

results=$work/results.txt
: > "$results"
: > "$work/before.txt"
status=0
for run in $(seq "$runs"); do
  echo "== run $run (wall s, cpu s, peak KB)"
  for entry in "${cases[@]}"; do
    read -r label variant <<<"$entry"
    dir=$work/$label
    figures=$(timed "$program/quallo" "$dir")
    code=$(cat "$work/code.txt")
    echo "   $label: $figures"
    echo "$label $figures" >> "$results"
    if [ "$run" = 1 ]; then
      checkRun "$dir" "$code" || status=1
      sum=$("$root/bench/report_checksum.sh" "$dir/out")
      if [ $record = 1 ]; then
        grep -v "^$label " "$reference" 2>/dev/null > "$reference.new" || true
        echo "$label $sum" >> "$reference.new"
        sort "$reference.new" > "$reference"
        rm -f "$reference.new"
      elif [ "$lines" = 1000000 ]; then
        expected=$(awk -v l="$label" '$1 == l {print $2}' "$reference" 2>/dev/null || true)
        if [ "$sum" != "$expected" ]; then
          echo "   REPORT DIFFERS from the reference ($sum, expected ${expected:-none})"
          status=1
        fi
      fi
    fi
    if [ -n "$before" ]; then
      # The older program in turn, on the same workload, and its reports
      # checked against this one's.
      figures=$(timed "$work/program-before/quallo" "$dir")
      echo "   $label before: $figures"
      echo "$label $figures" >> "$work/before.txt"
      if [ "$run" = 1 ] && { [ "$(cat "$work/code.txt")" != "$code" ] ||
          [ "$("$root/bench/report_checksum.sh" "$dir/out")" != "$sum" ]; }; then
        echo "   the older program ended with $(cat "$work/code.txt") or wrote other reports"
        status=1
      fi
    fi
  done
done
if [ $record = 0 ] && [ "$lines" = 1000000 ] && [ $status = 0 ]; then
  echo "== every report identical to the reference"
fi

echo
echo "== best of $runs"
awk '
  function min(a, b) { return a == "" || b < a ? b : a }
  { if (!($1 in seen)) { order[++n] = $1; seen[$1] = 1 }
    w[$1] = min(w[$1], $2); c[$1] = min(c[$1], $3); m[$1] = min(m[$1], $4) }
  END {
    printf "%-20s %10s %10s %10s\n", "workload", "wall s", "cpu s", "MB"
    for (i = 1; i <= n; i++) { l = order[i]
      printf "%-20s %10.3f %10.3f %10.1f\n", l, w[l], c[l], m[l] / 1024 } }
  ' "$results"
if [ -n "$before" ]; then
  echo
  echo "== this quallo against the one before, best of $runs each, timed in turns"
  awk '
    function min(a, b) { return a == "" || b < a ? b : a }
    FNR == NR { aw[$1] = min(aw[$1], $2); ac[$1] = min(ac[$1], $3); am[$1] = min(am[$1], $4)
                if (!($1 in seen)) { order[++n] = $1; seen[$1] = 1 }; next }
    { bw[$1] = min(bw[$1], $2); bc[$1] = min(bc[$1], $3); bm[$1] = min(bm[$1], $4) }
    END {
      printf "%-20s %9s %9s %6s %9s %9s %6s %9s %9s %6s\n", "workload", "after s", "before s", "ratio",
             "after cpu", "before cpu", "ratio", "after MB", "before MB", "ratio"
      for (i = 1; i <= n; i++) { l = order[i]
        printf "%-20s %9.3f %9.3f %6.3f %9.3f %9.3f %6.3f %9.1f %9.1f %6.3f\n", l, aw[l], bw[l], aw[l] / bw[l],
               ac[l], bc[l], (bc[l] > 0 ? ac[l] / bc[l] : 0), am[l] / 1024, bm[l] / 1024, am[l] / bm[l] } }
  ' "$results" "$work/before.txt"
fi
exit $status
