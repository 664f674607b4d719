#!/usr/bin/env bash
# What a test case of very many assertions costs: the processor's time and
# peak memory for its page and all its part pages, and how long headless
# Chromium takes to show the page and a part page. A test case report of N
# SD assertions (three failing) is made, with a history whose run left its
# model at 60 % of the rows, and rendered with TestResult2ENU.xslt as quallo
# renders it (the part pages' names passed as parameters). With SHEET_DIR
# (an older checkout's stylesheets/, say) the same report is rendered with
# those sheets as well, without the parameters, for the figures before.
# BENCH_RUNS turns of each (default 1); the medians are printed. Chromium is
# given SHOW_LIMIT seconds (default 180) per page. The processor runs with the
# allocator's fast lists off, as quallo starts it.
#
# First it times Chromium on the example's test context page, as quallo
# writes it (the measure every page is held to: at most twice that), and
# last on a test context of CONTEXT_CASES test cases (default 20000, 0 for
# none) of five code assertions each, one in fifty failing: its page and a
# part page, rendered as quallo renders them.
#
#   bash bench/parts_bench.sh [assertions ...]     (default: 100000 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."

sheets=$PWD/stylesheets
runs=${BENCH_RUNS:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chromium=$(command -v chromium || echo /usr/bin/chromium)

generate() {
  local rows=$1 dir=$2
  mkdir -p "$dir/history"
  awk -v n="$rows" 'BEGIN {
    print "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcase\">"
    print "  <ResultHeader name=\"Big\" fullname=\"Drive::Suite.Big\" time=\"Tuesday, March 4, 2025 9:41:07 AM\"/>"
    print "  <TestCaseResult name=\"Big\" fullname=\"Drive::Suite.Big\" testType=\"tt_SD\" status=\"FAILED\" verificationResult=\"Result verification successful\">"
    print "    <ResultForSD>\n      <UsedSDs/>"
    for (a = 1; a <= n; a++) {
      st = (a == 7 || a == int(n / 2) || a == n - 3) ? "FAILED" : "PASSED"
      printf "      <AssertionInfo sdiname=\"itsMotor\" msgid=\"evStep%d\" guid=\"GUID 3f2a1c4e-8b7d-4e6f-9a0b-%012d\" status=\"%s\" usermsg=\"Step %d reached\" inr=\"%d\" onr=\"%d - GUID 3f2a1c4e-8b7d-4e6f-9a0b-%012d\" dir=\"C:/work/src\" filename=\"LoadTests.cpp\" fnr=\"1\" lnr=\"%d\"/>\n", a, a, st, a, a, a, a, 10 + a
    }
    print "    </ResultForSD>\n  </TestCaseResult>\n</TestResult>"
  }' > "$dir/Big.xml"
  cat > "$dir/history/Big.xml" <<HISTORY
<?xml version="1.0" encoding="UTF-8"?>
<ReportHistory format="2" kind="rk_testcase" fullname="Drive::Suite.Big">
  <Run time="2025-03-04T09:41:07Z" reportTime="Tuesday, March 4, 2025 9:41:07 AM">
    <TestCase fullname="Drive::Suite.Big" status="FAILED" assertions="$rows" failed="3" model="sd" page="Big.html">
      <LeftModel reason="rejected" assertion="$((rows * 6 / 10))" unreported="1"><Logged token="1" statement="S" file="LoadTests.cpp" line="1" message="m"/><More count="0"/></LeftModel>
    </TestCase>
  </Run>
</ReportHistory>
HISTORY
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Renders with `sheet_dir`'s sheet; with `parts` set, with the part pages.
# Prints "seconds kilobytes".
render() {
  local sheet_dir=$1 dir=$2 parts=$3
  rm -f "$dir"/Big.html "$dir"/Big.part*.html
  local args=()
  [ -n "$parts" ] && args=(--stringparam parts-out "$dir/Big.part" --stringparam parts-href Big)
  GLIBC_TUNABLES=glibc.malloc.mxfast=0 /usr/bin/time -f '%e %M' -o "$dir/time" \
    xsltproc "${args[@]}" -o "$dir/Big.html" "$sheet_dir/TestResult2ENU.xslt" "$dir/Big.xml" 2>/dev/null
  cat "$dir/time"
}

# Seconds headless Chromium takes to load `page` and hand back its DOM.
show() {
  local page=$1 profile
  profile=$(mktemp -d)
  local start end
  start=$(date +%s.%N)
  timeout "${SHOW_LIMIT:-180}" "$chromium" --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$profile" --window-size=1280,2000 \
    --dump-dom "file://$page" > /dev/null 2>&1 || echo "(chromium gave up) " >&2
  end=$(date +%s.%N)
  rm -rf "$profile"
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f\n", e - s }'
}

# The example's context page, as quallo writes it.
build=${BENCH_BUILD:-$PWD/build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target quallo quallo_stylesheets >/dev/null
example=$work/example
mkdir -p "$example"
cp -R examples/motor_drive/in/. "$example/"
mapfile -t arguments < <(sed "s|@DIR@|$example|g" examples/motor_drive/args)
"$build/quallo" "${arguments[@]}" >/dev/null || true
echo "== the example's test context page: Chromium $(for _ in $(seq "$runs"); do show "$example/out/MotorTests.html"; done | median) s"

for rows in "${@:-100000 1000000}"; do
  for n in $rows; do
    dir=$work/$n
    generate "$n" "$dir"
    echo "== a test case of $n assertions ($(du -h "$dir/Big.xml" | cut -f1) of XML)"
    if [ -n "${SHEET_DIR:-}" ]; then
      for _ in $(seq "$runs"); do render "$SHEET_DIR" "$dir" ""; done > "$dir/before"
      echo "before: processor $(cut -d' ' -f1 "$dir/before" | median) s, $(( $(cut -d' ' -f2 "$dir/before" | median) / 1024 )) MB;" \
           "page $(du -h "$dir/Big.html" | cut -f1); Chromium $(show "$dir/Big.html") s"
    fi
    for _ in $(seq "$runs"); do render "$sheets" "$dir" parts; done > "$dir/after"
    parts=$(find "$dir" -maxdepth 1 -name "Big.part*.html" | wc -l)
    echo "after:  processor $(cut -d' ' -f1 "$dir/after" | median) s, $(( $(cut -d' ' -f2 "$dir/after" | median) / 1024 )) MB;" \
         "page $(du -h "$dir/Big.html" | cut -f1) and $parts parts of $(du -h "$dir/Big.part2.html" | cut -f1);" \
         "Chromium: page $(show "$dir/Big.html") s, a part $(show "$dir/Big.part2.html") s"
  done
done

# A test context of CONTEXT_CASES test cases with this run's history.
cases=${CONTEXT_CASES:-20000}
if [ "$cases" -gt 0 ]; then
  dir=$work/context
  mkdir -p "$dir/history"
  awk -v n="$cases" -v report="$dir/Ctx.xml" -v history="$dir/history/Ctx.xml" 'BEGIN {
    print "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcontext\">" > report
    print "  <ResultHeader name=\"Ctx\" fullname=\"Drive::Ctx\" time=\"Tuesday, March 4, 2025 9:41:07 AM\"/>\n  <TestContextResult status=\"FAILED\">" > report
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ReportHistory format=\"2\" kind=\"rk_testcontext\" fullname=\"Drive::Ctx\">" > history
    print "  <Run time=\"2025-03-04T09:41:07Z\" reportTime=\"Tuesday, March 4, 2025 9:41:07 AM\">" > history
    for (t = 1; t <= n; t++) {
      st = (t % 50 == 7) ? "FAILED" : "PASSED"
      printf "    <TestCaseResult name=\"tc%d\" fullname=\"Drive::Ctx.tc%d\" testType=\"tt_Code\" status=\"%s\" verificationResult=\"No result verification for Code TestCases\">\n      <ResultForCode>\n", t, t, st > report
      for (a = 1; a <= 5; a++) {
        printf "        <AssertionInfo name=\"KVT_ASSERT_EQUAL(speed, %d)\" status=\"%s\" dir=\"C:/work/src\" filename=\"CtxTests.cpp\" fnr=\"1\" lnr=\"%d\"/>\n", a, (a == 5 ? st : "PASSED"), 10 + a > report
      }
      print "      </ResultForCode>\n    </TestCaseResult>" > report
      printf "    <TestCase fullname=\"Drive::Ctx.tc%d\" status=\"%s\" assertions=\"5\" failed=\"%d\" model=\"code\" page=\"tc%d.html\"/>\n", t, st, st == "FAILED", t > history
    }
    print "  </TestContextResult>\n</TestResult>" > report
    print "  </Run>\n</ReportHistory>" > history
  }'
  rm -f "$dir"/Ctx.html "$dir"/Ctx.part*.html
  GLIBC_TUNABLES=glibc.malloc.mxfast=0 /usr/bin/time -f '%e %M' -o "$dir/time" \
    xsltproc --stringparam parts-out "$dir/Ctx.part" --stringparam parts-href Ctx -o "$dir/Ctx.html" \
    "$sheets/TestResult2ENU.xslt" "$dir/Ctx.xml" 2>/dev/null
  parts=$(find "$dir" -maxdepth 1 -name "Ctx.part*.html" | wc -l)
  echo "== a test context of $cases test cases ($(du -h "$dir/Ctx.xml" | cut -f1) of XML)"
  echo "processor $(cut -d' ' -f1 "$dir/time") s, $(( $(cut -d' ' -f2 "$dir/time") / 1024 )) MB;" \
       "page $(du -h "$dir/Ctx.html" | cut -f1) and $parts parts of $(du -h "$dir/Ctx.part2.html" | cut -f1);" \
       "Chromium: page $(for _ in $(seq "$runs"); do show "$dir/Ctx.html"; done | median) s," \
       "a part $(for _ in $(seq "$runs"); do show "$dir/Ctx.part2.html"; done | median) s"
fi
