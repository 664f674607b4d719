#!/usr/bin/env bash
# The report run benchmark: builds release binaries, writes the workloads,
# times quallo as a whole process on each (with an XSLT processor that only
# leaves the end of a page) and the libxml2 floor on the same output,
# interleaved, best of BENCH_RUNS (of 10 at least for S), and prints quallo /
# floor for time and peak memory, and the growth from each workload to the
# one twice its size.
# It checks that the XML reports are those of the reference
# (bench/reference_checksums.txt: the same bytes apart from the report time
# and the machine's names), and that quallo kept every page the processor
# left, so that it started the processor once a report.
#
#   bench/run.sh            all workloads: S M L 2M 2L C 2C
#   BENCH_SIZES="S M" bench/run.sh
#   bench/run.sh --record   writes the reference checksums instead of checking
#   BENCH_BEFORE=/path/to/older/quallo BENCH_SIZES="M L" bench/run.sh
#                           times an older quallo in turns with this one, on
#                           the same workloads, and prints after / before
#   BENCH_SIZES=M bench/run.sh
#                           also times the M context with its pages rendered
#                           by the system's xsltproc against the run with
#                           the processor that does nothing (BENCH_PAGES=0
#                           leaves that out)
#   BENCH_HISTORY=full bench/run.sh
#                           gives every report a full history (twenty runs)
#                           before the timed runs, so that each of them reads
#                           and replaces the longest history a report keeps
#
# Environment: BENCH_WORK (workloads and outputs, default /tmp/quallo-bench),
# BENCH_BUILD (build directory, default build-bench), BENCH_RUNS (default 3),
# BENCH_QUALLO (another quallo binary to time, e.g. an older one),
# BENCH_BEFORE (an older quallo binary timed right after each run of this one).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
work=${BENCH_WORK:-/tmp/quallo-bench}
runs=${BENCH_RUNS:-3}
sizes=${BENCH_SIZES:-"S M L 2M 2L C 2C"}
reference=$root/bench/reference_checksums.txt
record=0
[ "${1:-}" = "--record" ] && record=1

echo "== building release binaries in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUALLO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j2 --target quallo quallo_floor quallo_noop_processor quallo_timed_run quallo_bare_start quallo_micro_bench >/dev/null

# quallo prefers the processor in its own directory: a copy of quallo, the
# stylesheets and the processor that only leaves "</html>" as the page.
program=$work/program
mkdir -p "$program"
cp "${BENCH_QUALLO:-$build/quallo}" "$program/quallo"
cp "$root"/stylesheets/*.xsl* "$program/"
cp "$build/bench/quallo_noop_processor" "$program/xsltproc"
before=${BENCH_BEFORE:-}
if [ -n "$before" ]; then
  mkdir -p "$work/program-before"
  cp "$before" "$work/program-before/quallo"
  cp "$root"/stylesheets/*.xsl* "$build/bench/quallo_noop_processor" "$work/program-before/"
  mv "$work/program-before/quallo_noop_processor" "$work/program-before/xsltproc"
fi
floor=$build/bench/quallo_floor
timer=$build/bench/quallo_timed_run

generator=$root/bench/make_workload.py
stamp=$(sha256sum "$generator" | cut -d' ' -f1)
for size in $sizes; do
  dir=$work/$size
  if [ "$(cat "$dir/.stamp" 2>/dev/null)" != "$stamp" ]; then
    echo "== writing workload $size"
    rm -rf "$dir"
    python3 "$generator" "$size" "$dir"
    echo "$stamp" > "$dir/.stamp"
  fi
done

# case label, workload, arguments file
cases=()
for size in $sizes; do
  case $size in
    S) cases+=("S-first-case S args_case_first_full" "S-first-case-short S args_case_first_short") ;;
    M | 2M) cases+=("$size-context $size args_context_full") ;;
    L | 2L) cases+=("$size-case $size args_case_first_full") ;;
    C | 2C) cases+=("$size-chart $size args_case_first_full") ;;
  esac
done

results=$work/results.txt
: > "$results"
: > "$work/before.txt"
status=0
for entry in "${cases[@]}"; do
  read -r label size args <<<"$entry"
  dir=$work/$size
  floorOut=$work/floor-out
  echo "== $label"
  # A small run lasts some 20 ms, which the machine's other work moves by
  # several: it is measured ten times at least.
  caseRuns=$runs
  [ "$size" = S ] && [ "$runs" -lt 10 ] && caseRuns=10
  rm -rf "$dir/out/history"
  if [ "${BENCH_HISTORY:-}" = full ]; then
    # One run makes each report's history; its run is then repeated to the
    # twenty runs a history keeps at most.
    (cd "$dir" && "$program/quallo" $(cat "$args") >/dev/null) || true
    for history in "$dir"/out/history/*.xml; do
      awk '/^  <Run / {inRun = 1} inRun {run = run $0 "\n"} !inRun && !/^<\/ReportHistory>/ {print}
           /^  <\/Run>/ {inRun = 0}
           /^<\/ReportHistory>/ {for (i = 0; i < 20; i++) printf "%s", run; print}' \
        "$history" > "$history.full" && mv "$history.full" "$history"
    done
  fi
  for run in $(seq "$caseRuns"); do
    rm -rf "$dir/out"/*.xml "$dir/out"/*.html "$floorOut"
    mkdir -p "$floorOut"
    # quallo as a whole process: wall seconds, CPU seconds, peak KB (the
    # stopwatch has microsecond wall steps; GNU time has centiseconds).
    (cd "$dir" && "$timer" "$work/time.txt" "$program/quallo" $(cat "$args")) || true
    read -r wall user sys peak < <(tail -1 "$work/time.txt")
    quallo="$wall $(echo "$user $sys" | awk '{printf "%.2f", $1 + $2}') $peak"
    if [ "$run" = 1 ]; then
      sum=$("$root/bench/report_checksum.sh" "$dir/out")
      if [ $record = 1 ]; then
        grep -v "^$label " "$reference" 2>/dev/null > "$reference.new" || true
        echo "$label $sum" >> "$reference.new"
        sort "$reference.new" > "$reference"
        rm -f "$reference.new"
      else
        expected=$(awk -v l="$label" '$1 == l {print $2}' "$reference" 2>/dev/null || true)
        if [ "$sum" = "$expected" ]; then
          echo "   reports identical to the reference"
        else
          echo "   REPORTS DIFFER from the reference ($sum, expected ${expected:-none})"
          status=1
        fi
      fi
      # A report without its page is one whose page quallo did not take: it
      # started the processor again for it, and the run timed two starts.
      unrendered=$(cd "$dir/out" && for report in *.xml; do [ -f "${report%.xml}.html" ] || echo "$report"; done | wc -l)
      if [ "$unrendered" -ne 0 ]; then
        echo "   $unrendered reports have no page: quallo started the processor twice for each"
        status=1
      fi
    fi
    # The floor on the same files, right after.
    line=$(cd "$dir/out" && "$floor" "$floorOut" *.xml)
    floorFigures=$(echo "$line" | tr ' ' '\n' | awk -F= '
      $1 == "build_save_s" {w = $2} $1 == "build_save_cpu_s" {c = $2} $1 == "peak_kb" {p = $2}
      END {print w, c, p}')
    if [ "$run" = 1 ] && ! (cd "$dir/out" && for f in *.xml; do cmp -s "$f" "$floorOut/$f" || exit 1; done); then
      echo "   the floor wrote other files than quallo"
      status=1
    fi
    echo "   run $run: quallo $quallo | floor $floorFigures   (wall s, cpu s, peak KB)"
    echo "$label $quallo $floorFigures" >> "$results"
    if [ -n "$before" ]; then
      # The older program in turn, on the same workload, and its reports
      # checked like this one's.
      rm -rf "$dir/out"/*.xml "$dir/out"/*.html
      (cd "$dir" && "$timer" "$work/time.txt" "$work/program-before/quallo" $(cat "$args")) || true
      read -r wall user sys peak < <(tail -1 "$work/time.txt")
      if [ "$run" = 1 ] && [ "$("$root/bench/report_checksum.sh" "$dir/out")" != "$sum" ]; then
        echo "   the older program wrote other reports"
        status=1
      fi
      echo "   run $run: before $wall $(echo "$user $sys" | awk '{printf "%.2f", $1 + $2}') $peak"
      echo "$label $wall $peak" >> "$work/before.txt"
    fi
  done
done

# The pages rendered by the real processor: the 2,000 test cases of the M
# context, their pages rendered side by side, timed in turns with the same
# run whose processor does nothing, best of BENCH_RUNS each; the ratio is
# what the pages add to the run (target: at most 1.6). With BENCH_BEFORE the
# older quallo renders the same pages in turn, and after / before is printed
# too. Needs the system's xsltproc; BENCH_PAGES=0 leaves it out. On a machine
# of two cores: taskset -c 0,1 bench/run.sh.
pagesLine=""
if [[ " $sizes " == *" M "* ]] && [ "${BENCH_PAGES:-1}" != 0 ] && command -v xsltproc >/dev/null; then
  echo "== M-context-pages"
  real=$work/program-real
  mkdir -p "$real"
  cp "${BENCH_QUALLO:-$build/quallo}" "$real/quallo"
  cp "$root"/stylesheets/*.xsl* "$real/"
  [ -f "$root/stylesheets/quallo-report.css" ] && cp "$root/stylesheets/quallo-report.css" "$real/"
  if [ -n "$before" ]; then
    mkdir -p "$work/program-real-before"
    cp "$before" "$work/program-real-before/quallo"
    cp "$root"/stylesheets/*.xsl* "$work/program-real-before/"
  fi
  dir=$work/M
  args=args_context_full
  best() { awk -v a="$1" -v b="$2" 'BEGIN {print (a == "" || b < a) ? b : a}'; }
  noop="" pages="" older=""
  for run in $(seq "$runs"); do
    rm -rf "$dir/out"/*.xml "$dir/out"/*.html "$dir/out/history"
    (cd "$dir" && "$timer" "$work/time.txt" "$program/quallo" $(cat "$args") >/dev/null) || true
    noopWall=$(tail -1 "$work/time.txt" | cut -d' ' -f1)
    rm -rf "$dir/out"/*.xml "$dir/out"/*.html "$dir/out/history"
    (cd "$dir" && "$timer" "$work/time.txt" "$real/quallo" $(cat "$args") >/dev/null) || true
    pagesWall=$(tail -1 "$work/time.txt" | cut -d' ' -f1)
    if [ "$run" = 1 ]; then
      unrendered=$(cd "$dir/out" && for report in *.xml; do [ -f "${report%.xml}.html" ] || echo "$report"; done | wc -l)
      if [ "$unrendered" -ne 0 ]; then
        echo "   $unrendered reports have no page"
        status=1
      fi
    fi
    line="   run $run: do-nothing processor $noopWall s, real pages $pagesWall s"
    noop=$(best "$noop" "$noopWall")
    pages=$(best "$pages" "$pagesWall")
    if [ -n "$before" ]; then
      rm -rf "$dir/out"/*.xml "$dir/out"/*.html "$dir/out/history"
      (cd "$dir" && "$timer" "$work/time.txt" "$work/program-real-before/quallo" $(cat "$args") >/dev/null) || true
      olderWall=$(tail -1 "$work/time.txt" | cut -d' ' -f1)
      older=$(best "$older" "$olderWall")
      line="$line, before with real pages $olderWall s"
    fi
    echo "$line"
  done
  pagesLine=$(awk -v n="$noop" -v p="$pages" -v o="$older" 'BEGIN {
    printf "M-context-pages: real pages %.2f s, do-nothing processor %.2f s, ratio %.2f (target <= 1.6: %s)", p, n, p / n, p / n <= 1.6 ? "met" : "MISSED"
    if (o != "") printf "; before with real pages %.2f s, after / before %.2f", o, p / o }')
fi

# What a start costs on the machine at this moment: a program that only
# loads libxml2 (and ICU's common library with it), best of 10.
bareStart=""
if [[ " $sizes " == *" S "* ]]; then
  for run in $(seq 10); do
    "$timer" "$work/time.txt" "$build/bench/quallo_bare_start"
    wall=$(cut -d' ' -f1 "$work/time.txt")
    bareStart=$(awk -v a="$bareStart" -v b="$wall" 'BEGIN {print (a == "" || b < a) ? b : a}')
  done
fi

echo
echo "== best of $runs, of 10 for S (quallo and floor measured in turns on the same output)"
awk '
  function min(a, b) { return a == "" || b < a ? b : a }
  { l = $1; if (!(l in seen)) { order[++n] = l; seen[l] = 1 }
    qw[l] = min(qw[l], $2); qc[l] = min(qc[l], $3); qm[l] = min(qm[l], $4)
    fw[l] = min(fw[l], $5); fc[l] = min(fc[l], $6); fm[l] = min(fm[l], $7) }
  END {
    printf "%-20s %9s %9s %6s %9s %9s %6s %9s %9s %6s\n", "workload", "quallo s", "floor s", "ratio",
           "q cpu s", "f cpu s", "ratio", "quallo MB", "floor MB", "ratio"
    for (i = 1; i <= n; i++) { l = order[i]
      printf "%-20s %9.3f %9.3f %6.2f %9.2f %9.2f %6.2f %9.1f %9.1f %6.2f\n", l, qw[l], fw[l], qw[l] / fw[l],
             qc[l], fc[l], (fc[l] > 0 ? qc[l] / fc[l] : 0), qm[l] / 1024, fm[l] / 1024, qm[l] / fm[l] }
    print ""
    split("M-context:2M-context L-case:2L-case C-chart:2C-chart", pairs, " ")
    for (p in pairs) { split(pairs[p], two, ":"); a = two[1]; b = two[2]
      if ((a in seen) && (b in seen))
        printf "growth %s -> %s: quallo time %.2f, memory %.2f; floor time %.2f, memory %.2f\n", a, b,
               qw[b] / qw[a], qm[b] / qm[a], fw[b] / fw[a], fm[b] / fm[a] }
    print ""
    for (i = 1; i <= n; i++) { l = order[i]
      if (l ~ /^S-first-case/) printf "target %s under 20 ms: %s (%.1f ms)\n", l, qw[l] < 0.020 ? "met" : "MISSED", qw[l] * 1000
      # quallo as a whole process (its processor starts included) against
      # the floor: a large test case within half as long again as the tree
      # and within its memory (as is a statechart test case of a million
      # states, every one named once); a large context nearly at the tree in
      # time and well under it in memory.
      if (l == "M-context" || l == "L-case" || l == "2C-chart") {
        tt = l == "M-context" ? 1.15 : 1.5; tm = l == "M-context" ? 0.85 : 1.0
        printf "target %s time <= %.2f x floor: %s (wall %.2f, cpu %.2f)\n", l, tt, qw[l] / fw[l] <= tt ? "met" : "MISSED", qw[l] / fw[l], qc[l] / fc[l]
        printf "target %s memory <= %.2f x floor: %s (%.2f)\n", l, tm, qm[l] / fm[l] <= tm ? "met" : "MISSED", qm[l] / fm[l] } }
    if (("C-chart" in seen) && ("2C-chart" in seen))
      printf "target growth C-chart -> 2C-chart time <= 2.20: %s (%.2f)\n", qw["2C-chart"] / qw["C-chart"] <= 2.2 ? "met" : "MISSED", qw["2C-chart"] / qw["C-chart"]
  }' "$results"
if [ -n "$before" ]; then
  echo
  echo "== this quallo against the one before, best of $runs each, timed in turns"
  awk '
    function min(a, b) { return a == "" || b < a ? b : a }
    FNR == NR { aw[$1] = min(aw[$1], $2); am[$1] = min(am[$1], $4); if (!($1 in seen)) { order[++n] = $1; seen[$1] = 1 }; next }
    { bw[$1] = min(bw[$1], $2); bm[$1] = min(bm[$1], $3) }
    END {
      printf "%-20s %9s %9s %6s %9s %9s %6s\n", "workload", "after s", "before s", "ratio", "after MB", "before MB", "ratio"
      for (i = 1; i <= n; i++) { l = order[i]
        printf "%-20s %9.3f %9.3f %6.3f %9.1f %9.1f %6.3f\n", l, aw[l], bw[l], aw[l] / bw[l], am[l] / 1024, bm[l] / 1024, am[l] / bm[l] } }
  ' "$results" "$work/before.txt"
fi
[ -n "$pagesLine" ] && echo "$pagesLine"
[ -n "$bareStart" ] && awk -v s="$bareStart" 'BEGIN {printf "a bare start with libxml2 loaded: %.1f ms (of every run above)\n", s * 1000}'

echo
echo "== micro-benchmarks"
"$build/bench/quallo_micro_bench" --benchmark_min_time=0.2 2>/dev/null | grep -E "^BM_|^Benchmark|^---" || true
exit $status
