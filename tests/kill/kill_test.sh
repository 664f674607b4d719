#!/usr/bin/env bash
# Kills quallo (SIGKILL, quallo alone) at random instants of a test context
# run into a folder that already holds the complete reports and histories of
# an earlier run, and checks after each kill that
#   - every report is there and whole: byte for byte the report of a complete
#     run once the header's time is blanked (the earlier run's or the killed
#     run's own), never empty, cut short or missing;
#   - every history is whole: it parses, it is a history, and it holds the
#     runs it held before or those and the killed run's own;
#   - the pages' style file is whole: the earlier one or the killed run's own
#     (the program's style changes before each kill, so each run replaces it);
#   - nothing else is in the folder but the temporary files of the killed run,
#     which no caller picks up ("<report>.xml.<process id>.part",
#     "quallo-report.css.<process id>.part").
# After the last kill a complete run must remove every such temporary file.
# Reports, histories and the style file are written aside and renamed over
# the earlier ones, never written in place, so no instant of the run may
# leave one broken.
#
#   tests/kill/kill_test.sh QUALLO_BINARY [KILLS]
#
# The context: 20 test cases of 2,000 assertions each. Needs xmllint.
set -euo pipefail

quallo=$1
kills=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program finds its stylesheets beside it; the pages are the processor's
# own work and do not matter here, so the processor is one that does nothing.
mkdir -p "$work/program"
cp "$quallo" "$work/program/quallo"
for language in ENU CHS CHT KOR JPN; do : > "$work/program/TestResult2$language.xslt"; done
printf '#!/bin/sh\nexit 0\n' > "$work/program/xsltproc"
chmod +x "$work/program/xsltproc"
# The style file the run copies beside the pages, in one of two versions.
style() { awk -v version="$1" 'BEGIN { for (i = 1; i <= 4000; i++) printf ".rule-%d { --version: %s; }\n", i, version }'; }
style 1 > "$work/style-1.css"
style 2 > "$work/style-2.css"
cp "$work/style-1.css" "$work/program/quallo-report.css"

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

run() {
  "$work/program/quallo" -infofile info.txt -resultfile result.txt -outdirectory out \
    -tcontext Kill::Ctx >/dev/null
}

# A report with the header's time blanked: what every complete run writes.
blanked() { sed '0,/ time="[^"]*"/s// time=""/' "$1"; }

# The run counts of every history, as "name count" lines.
counts() {
  for file in out/history/*.xml; do
    printf '%s %s\n' "$(basename "$file")" "$(grep -c '<Run ' "$file" || true)"
  done
}

# The temporary files left in the output folder and its history folder.
leftovers() { find out \( -name '*.xml.*.part' -o -name '*.html.*.part' -o -name '*.css.*.part' \) -printf '%P\n' | sort; }

set +e
start=$(date +%s%N)
run
finish=$(date +%s%N)
set -e
duration_ms=$(( (finish - start) / 1000000 ))
[ "$duration_ms" -gt 0 ] || duration_ms=1
reports=(out/Ctx.xml)
for t in $(seq 20); do reports+=("out/tc$t.xml"); done
mkdir expected
for report in "${reports[@]}"; do
  if ! xmllint --noout "$report" 2>/dev/null; then
    echo "the first run left no whole $report"
    exit 1
  fi
  blanked "$report" > "expected/$(basename "$report")"
done
if ! cmp -s out/quallo-report.css "$work/style-1.css"; then
  echo "the first run left no whole style file"
  exit 1
fi
histories=$(ls out/history/*.xml | wc -l)
if [ "$histories" -ne 21 ]; then
  echo "the first run left $histories histories, not 21"
  exit 1
fi
# What a complete run leaves in the folder, beside the temporary files of a killed one.
layout=$( (cd out && find . -path ./history -prune -o -type f -printf '%P\n'; ls history) | sort)

failures=0
left_behind=0
style_replaced=0
for kill in $(seq "$kills"); do
  before=$(counts)
  style_before=$(cmp -s out/quallo-report.css "$work/style-1.css" && echo 1 || echo 2)
  style_now=$((kill % 2 + 1))
  cp "$work/style-$style_now.css" "$work/program/quallo-report.css"
  delay_ms=$(( RANDOM * 32768 + RANDOM ))
  delay_ms=$(( delay_ms % (duration_ms + 1) ))
  delay=$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))
  "$work/program/quallo" -infofile info.txt -resultfile result.txt -outdirectory out \
    -tcontext Kill::Ctx >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  for report in "${reports[@]}"; do
    if [ ! -f "$report" ]; then
      echo "kill $kill at ${delay}s: $report is gone"
      failures=$((failures + 1))
    elif ! blanked "$report" | cmp -s - "expected/$(basename "$report")"; then
      echo "kill $kill at ${delay}s: $report is no complete report ($(wc -c < "$report") bytes)"
      failures=$((failures + 1))
    fi
  done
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
  if ! cmp -s out/quallo-report.css "$work/style-$style_before.css" &&
     ! cmp -s out/quallo-report.css "$work/style-$style_now.css"; then
    echo "kill $kill at ${delay}s: the style file is no whole one ($(wc -c < out/quallo-report.css) bytes)"
    failures=$((failures + 1))
  elif [ "$style_before" != "$style_now" ] && cmp -s out/quallo-report.css "$work/style-$style_now.css"; then
    style_replaced=$((style_replaced + 1))
  fi
  present=$( (cd out && find . -path ./history -prune -o -type f -printf '%P\n'; ls history) |
    grep -Ev '\.(xml|html|css)\.[0-9]+\.part$' | sort)
  if [ "$present" != "$layout" ]; then
    echo "kill $kill at ${delay}s: the folder holds other files than a complete run's:"
    diff <(echo "$layout") <(echo "$present") || true
    failures=$((failures + 1))
  fi
  [ -z "$(leftovers)" ] || left_behind=$((left_behind + 1))
done

# The next complete run takes away what the killed ones left.
run || true
if [ -n "$(leftovers)" ]; then
  echo "a complete run after the kills left temporary files: $(leftovers | tr '\n' ' ')"
  failures=$((failures + 1))
fi

echo "$kills kills within a run of ${duration_ms} ms: $failures broken reports, histories or style files;" \
  "$left_behind kills left temporary files, which the next run removed;" \
  "$style_replaced came after the style file was replaced"
[ "$failures" -eq 0 ]
