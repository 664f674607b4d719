#!/usr/bin/env bash
# Kills quallo (SIGKILL) at random instants of a test context run into a
# folder that already holds complete histories, and checks after each kill
# that every history is whole: it parses, it is a history, and it holds the
# runs it held before or those and the killed run's own (at most twenty).
# The histories are replaced in one step, never written in place, so no
# instant of the run may leave a history cut short or empty.
#
#   tests/kill/history_kill_test.sh QUALLO_BINARY [KILLS]
#
# The context: 20 test cases of 2,000 assertions each. Needs xmllint.
set -euo pipefail

quallo=$1
kills=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program finds its stylesheets beside it; the pages do not matter here,
# so the processor is one that does nothing.
mkdir -p "$work/program"
cp "$quallo" "$work/program/quallo"
for language in ENU CHS CHT KOR JPN; do : > "$work/program/TestResult2$language.xslt"; done
printf '#!/bin/sh\nexit 0\n' > "$work/program/xsltproc"
chmod +x "$work/program/xsltproc"

cd "$work"
awk 'BEGIN {
  for (t = 1; t <= 20; t++) printf "TESTCASE Kill::Ctx.tc%d %d\n", t, t
  print "FILE \"./src/KillTests.cpp\" 1"
}' > info.txt
awk 'BEGIN {
  print "Test run of Kill::Ctx"
  for (t = 1; t <= 20; t++) {
    printf "FULLASSERTION=..\\src\\KillTests.cpp,10,%d,-----KVT_ASSERT_NAME(\"Starting test case: tc%d\");\n", t, t
    for (a = 1; a <= 2000; a++) {
      printf "FULLASSERTION=..\\src\\KillTests.cpp,%d,%d,value %d-----KVT_ASSERT_TRUE(\"value %d\", v == %d);\n", 20 + a, (a % 97 == t) ? 0 : 1, a, a, a
    }
    printf "FULLASSERTION=..\\src\\KillTests.cpp,9000,%d,-----KVT_ASSERT_NAME(\"Finished test case: tc%d\");\n", t, t
  }
}' > result.txt

run() { "$work/program/quallo" -infofile info.txt -resultfile result.txt -outdirectory out -tcontext Kill::Ctx >/dev/null; }

# The run counts of every history, as "name count" lines.
counts() {
  for file in out/history/*.xml; do
    printf '%s %s\n' "$(basename "$file")" "$(grep -c '<Run ' "$file" || true)"
  done
}

set +e
start=$(date +%s%N)
run
finish=$(date +%s%N)
set -e
duration_ms=$(( (finish - start) / 1000000 ))
[ "$duration_ms" -gt 0 ] || duration_ms=1
histories=$(ls out/history/*.xml | wc -l)
if [ "$histories" -ne 21 ]; then
  echo "the first run left $histories histories, not 21"
  exit 1
fi

failures=0
for kill in $(seq "$kills"); do
  before=$(counts)
  delay_ms=$(( RANDOM * 32768 + RANDOM ))
  delay_ms=$(( delay_ms % (duration_ms + 1) ))
  delay=$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))
  # In a subshell of its own, whose report of the kill goes nowhere.
  (timeout -s KILL "$delay" "$work/program/quallo" -infofile info.txt -resultfile result.txt \
    -outdirectory out -tcontext Kill::Ctx >/dev/null 2>&1 || true) 2>/dev/null
  while read -r name count; do
    file=out/history/$name
    if ! xmllint --noout "$file" 2>/dev/null || ! grep -q '^<ReportHistory format="1"' "$file"; then
      echo "kill $kill at ${delay}s: $name is no whole history"
      failures=$((failures + 1))
      continue
    fi
    now=$(grep -c '<Run ' "$file" || true)
    if [ "$now" -ne "$count" ] && [ "$now" -ne $((count + 1)) ]; then
      echo "kill $kill at ${delay}s: $name went from $count runs to $now"
      failures=$((failures + 1))
    fi
  done <<<"$before"
  if ls out/history | grep -v '\.xml$' | grep -v '\.part$' >/dev/null; then
    echo "kill $kill at ${delay}s: a history was set aside: $(ls out/history | grep -v '\.xml$')"
    failures=$((failures + 1))
  fi
done

echo "$kills kills within a run of ${duration_ms} ms: $failures broken histories"
[ "$failures" -eq 0 ]
