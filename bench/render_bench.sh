#!/usr/bin/env bash
# How long xsltproc takes to render a large test context report, and how big
# the page gets. Generates a context report of 2,000 test cases with 250
# assertions each (500,000 assertions) and one of half that size, renders each
# with TestResult2ENU.xslt (and the JUnit sheet), and prints time and sizes.
# The page should grow with the number of test cases, not with the assertions,
# and the time linearly with the report's size.
#
# First it measures what the page sheet itself costs on the pages of an
# ordinary run: a test case page of 250 SD assertions, and the context page of
# 20 such test cases. A report is rendered in turns with TestResult2ENU.xslt
# and with a trivial sheet (which only starts xsltproc, reads the report and
# writes a page); the sheet's cost is the difference of the two medians. Set
# SHEET_RUNS for more or fewer turns (default 60), and SHEET_DIR to measure the
# sheets of another folder (an older checkout's stylesheets/, say) in the same
# run: then both are measured in turns. Where valgrind is installed, each
# sheet's instructions are counted too (one run under callgrind each): on a
# shared or virtual machine the wall times move with the load and with the
# cost of page faults, the instruction counts do not.
#
# With HISTORY=1 it first renders the large context report with and without a
# full history beside it (history/LoadTests.xml: 20 runs of every test case,
# the last one this run), in turns, HISTORY_RUNS times (default 7), and prints
# the medians: what the comparison with the earlier runs costs. HISTORY_ONLY=1
# stops after that.
#
#   bash bench/render_bench.sh [test cases] [assertions per test case]
set -euo pipefail
cd "$(dirname "$0")/.."

cases=${1:-2000}
per_case=${2:-250}
sheets=$PWD/stylesheets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A context report in the form quallo writes: SD and code test cases in turn;
# every 20th test case fails two assertions, every 50th did not terminate and
# every 100th is undefined. The last run makes every assertion fail: the
# context page then shows the most it ever shows inline.
generate() {
  awk -v cases="$1" -v per="$2" -v allfail="${3:-0}" 'BEGIN {
    print "<?xml version=\"1.0\"?>"
    print "<TestResult kind=\"rk_testcontext\">"
    print "  <ResultHeader name=\"LoadTests\" fullname=\"Drive::LoadTests\" time=\"Tuesday, March 4, 2025 9:41:07 AM\">"
    print "    <EnvironmentInfo userName=\"builder\" machineName=\"ci-runner-07\" osVersion=\"Linux 6.1.0-18-amd64\" vantorelVersion=\"7.5, build 1234\" lumoVersion=\"3.1, build 512\"/>"
    print "    <ConfigurationInfo projectName=\"Drive\" componentName=\"MotorControl\" configurationName=\"Host\"/>"
    print "  </ResultHeader>"
    print "  <TestContextResult status=\"FAILED\">"
    for (t = 1; t <= cases; t++) {
      status = "PASSED"; verification = "Result verification successful"
      if (t % 20 == 0) status = "FAILED"
      if (t % 50 == 0) { status = "ERROR"; verification = "TestCase did not terminate as expected" }
      if (t % 100 == 0) { status = "UNDEFINED"; verification = "Result verification switched off" }
      if (allfail) status = "FAILED"
      sd = t % 2
      printf "    <TestCaseResult name=\"tc%d\" fullname=\"Drive::LoadTests.tc%d\" testType=\"%s\" status=\"%s\" verificationResult=\"%s\">\n", t, t, sd ? "tt_SD" : "tt_Code", status, verification
      if (sd) print "      <ResultForSD>\n        <UsedSDs/>"; else print "      <ResultForCode>"
      for (a = 1; a <= per; a++) {
        result = (status == "FAILED" && (allfail || a > per - 2)) ? "FAILED" : "PASSED"
        if (sd)
          printf "        <AssertionInfo sdiname=\"itsMotor\" msgid=\"evStep%d\" guid=\"GUID 3f2a1c4e-8b7d-4e6f-9a0b-%012d\" status=\"%s\" usermsg=\"Step %d reached\" inr=\"%d\" onr=\"%d - GUID 3f2a1c4e-8b7d-4e6f-9a0b-%012d\" dir=\"C:/work/src\" filename=\"LoadTests.cpp\" fnr=\"1\" lnr=\"%d\"/>\n", a, a, result, a, a, per, a, 10 + a
        else
          printf "        <AssertionInfo name=\"speed[%d] &lt;= maxSpeed\" status=\"%s\" dir=\"C:/work/src\" filename=\"LoadTests.cpp\" fnr=\"1\" lnr=\"%d\"/>\n", a, result, 10 + a
      }
      if (sd) {
        print "        <SDSummaryInfo>\n          <SDResults>"
        printf "            <SDResult name=\"itsMotor\" sdname=\"sdLoad%d\" status=\"%s\" coverage=\"100\" value=\"%d\" max=\"%d\"/>\n", t, status, per, per
        print "          </SDResults>\n        </SDSummaryInfo>\n      </ResultForSD>"
      } else print "      </ResultForCode>"
      print "    </TestCaseResult>"
    }
    print "  </TestContextResult>\n</TestResult>"
  }'
}

# xsltproc --timing reports the parse of the report and the run of the sheet
# apart; the wall time includes both and the start of the program.
render() {
  local sheet=$1 xml=$2 out=$3 start end timing
  start=$(date +%s%N)
  timing=$(xsltproc --timing -o "$out" "$sheets/$sheet" "$xml" 2>&1 >/dev/null)
  end=$(date +%s%N)
  awk -v wall="$(( (end - start) / 1000000 ))" -v timing="$timing" 'BEGIN {
    n = split(timing, lines, "\n")
    for (i = 1; i <= n; i++) {
      if (lines[i] ~ /^Parsing document/) { split(lines[i], w, " took "); parse = w[2] + 0 }
      if (lines[i] ~ /^Running stylesheet/) { split(lines[i], w, " took "); run = w[2] + 0 }
    }
    printf "%6.2f s (parse %5.2f s, sheet %5.2f s)", wall / 1000, parse / 1000, run / 1000
  }'
}

# A full history of a generated context report of `cases` test cases: 20 runs,
# the last one with the report's time, so it stands for this run, each with
# every test case. Every 7th test case changes its verdict from run to run,
# and every 20th has failed for the last 6 runs.
generate_history() {
  awk -v cases="$1" 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    print "<ReportHistory format=\"1\" kind=\"rk_testcontext\" fullname=\"Drive::LoadTests\">"
    for (r = 1; r <= 20; r++) {
      when = (r == 20) ? "Tuesday, March 4, 2025 9:41:07 AM" : sprintf("Run %d", r)
      printf "  <Run time=\"2025-02-%02dT09:00:00Z\" reportTime=\"%s\">\n", r + 8, when
      for (t = 1; t <= cases; t++) {
        status = "PASSED"
        if (t % 7 == 0 && r % 2 == 0) status = "FAILED"
        if (t % 20 == 0 && r > 14) status = "FAILED"
        if (r == 20) {
          status = "PASSED"
          if (t % 20 == 0) status = "FAILED"
          if (t % 50 == 0) status = "ERROR"
          if (t % 100 == 0) status = "UNDEFINED"
        }
        if (status == "FAILED")
          printf "    <TestCase fullname=\"Drive::LoadTests.tc%d\" status=\"FAILED\" assertions=\"250\" failed=\"2\">\n      <FirstFailure file=\"LoadTests.cpp\" line=\"259\" message=\"Step 249 reached\"/>\n    </TestCase>\n", t
        else
          printf "    <TestCase fullname=\"Drive::LoadTests.tc%d\" status=\"%s\" assertions=\"250\" failed=\"0\"/>\n", t, status
      }
      print "  </Run>"
    }
    print "</ReportHistory>"
  }'
}

megabytes() { awk -v bytes="$(stat -c %s "$1")" 'BEGIN { printf "%.2f MB", bytes / 1048576 }'; }

measure() {
  local n=$1 per=$2 xml=$work/context-$1.xml
  generate "$n" "$per" "${3:-0}" > "$xml"
  echo "$n test cases, $((n * per)) assertions${3:+, every one failing}: report $(megabytes "$xml")"
  echo "  HTML  $(render TestResult2ENU.xslt "$xml" "$work/context-$n.html")  page $(megabytes "$work/context-$n.html")"
  echo "  JUnit $(render TestResult2JUnit.xslt "$xml" "$work/context-$n.junit.xml")  file $(megabytes "$work/context-$n.junit.xml")"
}

# A test case report of `per` SD assertions in the form quallo writes, the last
# two failing.
generate_testcase() {
  awk -v per="$1" 'BEGIN {
    print "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcase\">"
    print "  <ResultHeader name=\"tc1\" fullname=\"Drive::LoadTests.tc1\" time=\"Tuesday, March 4, 2025 9:41:07 AM\">"
    print "    <EnvironmentInfo userName=\"builder\" machineName=\"ci-runner-07\" osVersion=\"Linux 6.1.0-18-amd64\" vantorelVersion=\"7.5, build 1234\" lumoVersion=\"3.1, build 512\"/>"
    print "    <ConfigurationInfo projectName=\"Drive\" componentName=\"MotorControl\" configurationName=\"Host\"/>\n  </ResultHeader>"
    print "  <TestCaseResult name=\"tc1\" fullname=\"Drive::LoadTests.tc1\" testType=\"tt_SD\" status=\"FAILED\" verificationResult=\"Result verification failed\">"
    print "    <ResultForSD>\n      <UsedSDs/>"
    for (a = 1; a <= per; a++) {
      result = a > per - 2 ? "FAILED" : "PASSED"
      printf "      <AssertionInfo sdiname=\"itsMotor\" msgid=\"evStep%d\" guid=\"GUID 3f2a1c4e-8b7d-4e6f-9a0b-%012d\" status=\"%s\" usermsg=\"Step %d reached\" inr=\"%d\" onr=\"%d - GUID 3f2a1c4e-8b7d-4e6f-9a0b-%012d\" dir=\"C:/work/src\" filename=\"LoadTests.cpp\" fnr=\"1\" lnr=\"%d\"/>\n", a, a, result, a, a, per, a, 10 + a
    }
    print "      <SDSummaryInfo>\n        <SDResults>"
    printf "          <SDResult name=\"itsMotor\" sdname=\"sdLoad1\" status=\"FAILED\" coverage=\"99\" value=\"%d\" max=\"%d\"/>\n", per - 2, per
    print "        </SDResults>\n      </SDSummaryInfo>\n    </ResultForSD>\n  </TestCaseResult>\n</TestResult>"
  }'
}

cat > "$work/trivial.xsl" <<'SHEET'
<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8"/>
  <xsl:template match="/"><html><body></body></html></xsl:template>
</xsl:stylesheet>
SHEET

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Renders `xml` with each sheet given, in turns, SHEET_RUNS times, and prints
# each sheet's median wall time in milliseconds, one a line.
turns() {
  local xml=$1 runs=${SHEET_RUNS:-60} i sheet start end
  shift
  local -a times=()
  for ((i = 0; i < runs; i++)); do
    local n=0
    for sheet in "$@"; do
      start=$EPOCHREALTIME
      xsltproc -o "$work/turn.html" "$sheet" "$xml"
      end=$EPOCHREALTIME
      times[n]+="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) * 1000 }') "
      n=$((n + 1))
    done
  done
  for ((i = 0; i < $#; i++)); do tr ' ' '\n' <<<"${times[i]}" | grep . | median; done
}

# Renders each report given with TestResult2ENU.xslt, in turns, SHEET_RUNS
# times, and prints each one's median wall time in milliseconds. A report
# without a history makes xsltproc warn of the missing file; that is dropped.
turns_quiet() {
  local runs=${SHEET_RUNS:-60} i xml start end
  local -a times=()
  for ((i = 0; i < runs; i++)); do
    local n=0
    for xml in "$@"; do
      start=$EPOCHREALTIME
      xsltproc -o "${xml%.xml}.html" "$sheets/TestResult2ENU.xslt" "$xml" 2>/dev/null
      end=$EPOCHREALTIME
      times[n]+="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) * 1000 }') "
      n=$((n + 1))
    done
  done
  for ((i = 0; i < $#; i++)); do tr ' ' '\n' <<<"${times[i]}" | grep . | median; done
}

# The instructions one xsltproc run takes, in millions, counted by callgrind.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null xsltproc -o "$work/count.html" "$1" "$2" 2>&1 |
    awk '/ refs:/ { gsub(",", "", $NF); printf "%.2f", $NF / 1e6 }'
}

# Prints `prefix`, then each sheet's figure with `unit` beside what the sheet
# costs over the trivial one: the figures are those of the trivial sheet, the
# page sheet and, with SHEET_DIR, the older page sheet.
cost_line() {
  local prefix=$1 unit=$2 trivial=$3 page=$4 older=${5:-}
  over() { awk -v a="$1" -v b="$trivial" 'BEGIN { printf "%.2f", a - b }'; }
  printf '%s: trivial sheet %.2f %s, page %.2f %s, the sheet %s %s' \
    "$prefix" "$trivial" "$unit" "$page" "$unit" "$(over "$page")" "$unit"
  [ -n "$older" ] && printf '; %s: page %.2f %s, the sheet %s %s' "$SHEET_DIR" "$older" "$unit" "$(over "$older")" "$unit"
  echo
}

sheet_cost() {
  local label=$1 xml=$2 i
  local -a sheets=("$work/trivial.xsl" "$sheets/TestResult2ENU.xslt")
  [ -n "${SHEET_DIR:-}" ] && sheets+=("$SHEET_DIR/TestResult2ENU.xslt")
  local -a medians counts
  mapfile -t medians < <(turns "$xml" "${sheets[@]}")
  cost_line "$label" ms "${medians[@]}"
  command -v valgrind >/dev/null || return 0
  for i in "${!sheets[@]}"; do counts[i]=$(instructions "${sheets[i]}" "$xml"); done
  cost_line "    instructions" "M" "${counts[@]}"
}

xsltproc --version | head -1
if [ "${HISTORY:-0}" = 1 ]; then
  # The same report in two folders, one with its history beside it.
  mkdir -p "$work/bare" "$work/kept/history"
  generate "$cases" "$per_case" > "$work/bare/LoadTests.xml"
  cp "$work/bare/LoadTests.xml" "$work/kept/LoadTests.xml"
  generate_history "$cases" > "$work/kept/history/LoadTests.xml"
  echo "$cases test cases with a history of 20 runs ($(megabytes "$work/kept/history/LoadTests.xml")), median of ${HISTORY_RUNS:-7} runs in turns:"
  mapfile -t medians < <(SHEET_RUNS=${HISTORY_RUNS:-7} turns_quiet "$work/bare/LoadTests.xml" "$work/kept/LoadTests.xml")
  awk -v a="${medians[0]}" -v b="${medians[1]}" 'BEGIN {
    printf "  without a history %.0f ms, with it %.0f ms: %+.1f %%\n", a, b, (b - a) * 100 / a }'
  [ "${HISTORY_ONLY:-0}" = 1 ] && exit 0
fi
generate_testcase 250 > "$work/testcase-250.xml"
generate 20 250 > "$work/context-20.xml"
echo "The page sheet's cost per page, median of ${SHEET_RUNS:-60} runs in turns:"
sheet_cost "  test case page, 250 assertions" "$work/testcase-250.xml"
sheet_cost "  context page, 20 test cases of 250 assertions" "$work/context-20.xml"
[ "${SHEET_ONLY:-0}" = 1 ] && exit 0
measure $((cases / 2)) "$per_case"
measure "$cases" "$per_case"
measure "$cases" "$per_case" 1
