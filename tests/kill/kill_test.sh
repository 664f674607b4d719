#!/usr/bin/env bash
# Stops quallo the ways a run is stopped from outside and checks that no file
# a caller reads is ever left broken. Reports, histories, the style file and
# the pages are written aside and renamed over the earlier ones, never
# written in place, so no instant of a run may leave one broken.
#
# 1. quallo alone is killed (SIGKILL) at random instants of a test context
#    run, with a processor that renders nothing (the pages are not this
#    part's concern), into a folder that already holds the complete reports
#    and histories of earlier runs.
# 2. quallo and its XSLT processor are killed together, as a CI server stops
#    a job: each run starts in a process group of its own, which is killed
#    at a random instant; the pages are rendered by the system's xsltproc
#    with the stylesheets the build puts beside quallo.
# After each kill
#   - every report is there and whole: byte for byte the report of a complete
#     run once the header's time is blanked (the earlier run's or the killed
#     run's own: the log changes before each kill, so each run replaces it),
#     never empty, cut short or missing;
#   - in 2., every page and part page is there and whole: byte for byte the page of a
#     complete run once the report times are blanked (this run's and those
#     of the earlier runs it shows), the earlier one or the killed run's,
#     and never the killed run's while its report is the earlier one;
#   - every history is whole: it parses, it is a history, and it holds the
#     runs it held before, or those and the killed run's own (the oldest gone
#     when it held as many as a history keeps) and then the report is the
#     killed run's;
#   - the pages' style file is whole: the earlier one or the killed run's own
#     (the program's style changes before each kill, so each run replaces it);
#   - nothing else is in the folder but the temporary files of the killed run,
#     which no caller picks up ("<report>.xml.<process id>.part",
#     "<page>.html.<process id>.part", "quallo-report.css.<process id>.part").
# After the last kill a complete run must remove every such temporary file
# and leave its own reports and pages.
#
# 3. A full disk: the output directory lies on a small tmpfs that already
#    holds a complete run of a smaller log, and is filled (a file of zeros)
#    to one level after another, so that the disk is full at another moment
#    of the run each time: while an XML report, a history, the style file or
#    a page is written. After each run on the full disk
#   - the exit code is the verdict's, or 25 where the test context report
#     could not be written;
#   - every report there is the run's own and whole: one that could not be
#     written is gone, never left as the earlier one or cut short;
#   - every page there ends as a page ends and is, once the report times are
#     blanked, the page of the same run on a disk with room enough; a page
#     that could not be written is gone;
#   - every history is whole, the earlier one or that and the run's, and it
#     took on the run only where the report is there; the style file is
#     whole, the earlier one or the new one;
#   - no temporary file is left.
# Mounting needs root: where a tmpfs cannot be mounted, 3. says so and is
# skipped.
#
#   tests/kill/kill_test.sh QUALLO_BINARY [KILLS [GROUP_KILLS]]
#
# KILLS for 1. (default 50), GROUP_KILLS for 2. (default 200). The contexts:
# 20 test cases of 2,000 assertions each for 1.; for 2. and 3., whose runs
# the pages make longer, 6 test cases: of 1,100 assertions for 2., each
# page with two part pages, and of 300 for 3. (of 10 in the run that 3.
# starts from). Each part prints a line of what it found. Needs
# xmllint; 2. and 3. need xsltproc, and are skipped without it.
set -euo pipefail

quallo=$1
kills=${2:-50}
group_kills=${3:-200}
program_files=$(cd "$(dirname "$quallo")" && pwd)
work=$(mktemp -d)
disk=$work/full/disk
mounted=0
cleanup() {
  if [ "$mounted" = 1 ]; then umount "$disk" 2>/dev/null || umount -l "$disk"; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

history_runs=20  # the most runs a history keeps
failures=0
fail() {
  echo "$*"
  failures=$((failures + 1))
}

# The catalogue of the test context Kill::Ctx with $1 test cases.
catalogue() {
  awk -v cases="$1" 'BEGIN {
    for (t = 1; t <= cases; t++) printf "TESTCASE Kill::Ctx.tc%d %d\n", t, t
    print "FILE \"./src/KillTests.cpp\" 1"
  }'
}

# The log of a run of $2 test cases of $3 assertions, in version $1 (1 or 2).
# The versions word the assertions apart, but for the first failing one of
# each test case, so that they differ in every report and page and still
# leave the same verdicts and first failures in a history: a page then shows
# the same history, whichever version ran last.
result_log() {
  awk -v version="$1" -v cases="$2" -v per="$3" 'BEGIN {
    print "Test run of Kill::Ctx"
    for (t = 1; t <= cases; t++) {
      printf "FULLASSERTION=..\\src\\KillTests.cpp,10,%d,-----KVT_ASSERT_NAME(\"Starting test case: tc%d\");\n", t, t
      for (a = 1; a <= per; a++) {
        message = (version == 2 && a != t) ? sprintf("value %d read again", a) : sprintf("value %d", a)
        printf "FULLASSERTION=..\\src\\KillTests.cpp,%d,%d,%s-----KVT_ASSERT_TRUE(\"value %d\", v == %d);\n", 20 + a, (a % 97 == t) ? 0 : 1, message, a, a
      }
      printf "FULLASSERTION=..\\src\\KillTests.cpp,9000,%d,-----KVT_ASSERT_NAME(\"Finished test case: tc%d\");\n", t, t
    }
  }'
}

# A copy of quallo in $1/program and what it finds beside itself: for
# "alone" empty language sheets and a processor that renders nothing, for
# "real" the stylesheets and the pages' style that the build puts beside
# quallo (the system's xsltproc renders). Two versions of the program's
# style, $1/style-1.css and $1/style-2.css, the first one in place.
make_program() {
  local dir=$1 kind=$2 version
  mkdir -p "$dir/program"
  cp "$quallo" "$dir/program/quallo"
  if [ "$kind" = alone ]; then
    for language in ENU CHS CHT KOR JPN; do : > "$dir/program/TestResult2$language.xslt"; done
    printf '#!/bin/sh\nexit 0\n' > "$dir/program/xsltproc"
    chmod +x "$dir/program/xsltproc"
    for version in 1 2; do
      awk -v version="$version" 'BEGIN { for (i = 1; i <= 4000; i++) printf ".rule-%d { --version: %s; }\n", i, version }' \
        > "$dir/style-$version.css"
    done
  else
    cp "$program_files"/TestResult2*.xslt "$program_files/TestResultPage.xsl" "$dir/program/"
    for version in 1 2; do
      { cat "$program_files/quallo-report.css"; printf '/* version %s */\n' "$version"; } > "$dir/style-$version.css"
    done
  fi
  cp "$dir/style-1.css" "$dir/program/quallo-report.css"
}

# Runs the test context Kill::Ctx of the folder $1 with its log of version
# $2 into the output directory $3 (default $1/out); quallo's exit code.
run_quallo() {
  "$1/program/quallo" -infofile "$1/info.txt" -resultfile "$1/result-$2.txt" \
    -outdirectory "${3:-$1/out}" -tcontext Kill::Ctx >/dev/null
}

# Gives every history in $1/history as many runs as a history keeps: its one
# run and copies of it before it, so that every later run drops the oldest
# one and every page shows as many earlier runs as the one before.
fill_histories() {
  local history
  for history in "$1"/history/*.xml; do
    awk -v runs="$history_runs" '/^  <Run / {inRun = 1} inRun {run = run $0 "\n"} !inRun && !/^<\/ReportHistory>/ {print}
         /^  <\/Run>/ {inRun = 0}
         /^<\/ReportHistory>/ {for (i = 0; i < runs; i++) printf "%s", run; print}' "$history" > "$history.full"
    mv "$history.full" "$history"
  done
}

# "name checksum" lines for the reports and pages in the folder $1, with
# what differs between two complete runs of one log blanked: the header's
# time in a report; in a page every report time, this run's and those of
# the earlier runs it shows, as text and as a machine-readable time.
fingerprints() {
  local copy=$work/fingerprints
  rm -rf "$copy"
  mkdir "$copy"
  find "$1" -maxdepth 1 -type f \( -name '*.xml' -o -name '*.html' \) -exec cp -t "$copy" {} +
  find "$copy" -name '*.xml' -exec sed -i '0,/ time="[^"]*"/s// time=""/' {} +
  find "$copy" -name '*.html' -exec env LC_ALL=C sed -i -E \
    -e 's/[A-Z][a-z]+day, [A-Z][a-z]+ [0-9]{1,2}, [0-9]{4}[^<"]{0,12}[0-9]{1,2}:[0-9]{2}:[0-9]{2}[^<"0-9]{0,6}[AP]M//g' \
    -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z//g' {} +
  (cd "$copy" && find . -type f -printf '%P\0' | xargs -0r md5sum) | awk '{ print $2, $1 }'
}

# The size and the last bytes of the file $1, for a message.
describe() { printf '%s bytes, ending "%s"' "$(wc -c < "$1")" "$(tail -c 12 "$1" | tr -c '[:print:]' '.')"; }

# True when the file $1 ends as a page ends.
ends_as_page() { [ "$(tail -c 64 "$1" | tr -d ' \r\n' | tail -c 7)" = "</html>" ]; }

# The runs of every whole history in the folder $1: history_text maps its
# file name to its runs, one a line each, oldest first, and history_count to
# how many. A file that does not parse or is no history has no entry.
declare -A history_text=() history_count=()
read_histories() {
  local file kind name run
  local -A whole=() rooted=()
  local -a files=("$1"/*.xml)
  history_text=()
  history_count=()
  [ -e "${files[0]}" ] || return 0
  # One xmllint for all of them, and one a file only where one fails.
  if xmllint --noout "${files[@]}" 2>/dev/null; then
    for file in "${files[@]}"; do whole[${file##*/}]=1; done
  else
    for file in "${files[@]}"; do ! xmllint --noout "$file" 2>/dev/null || whole[${file##*/}]=1; done
  fi
  while IFS=$'\t' read -r kind name run; do
    [ -n "${whole[$name]:-}" ] || continue
    if [ "$kind" = root ]; then
      rooted[$name]=1
      history_text[$name]=${history_text[$name]-}
      history_count[$name]=${history_count[$name]-0}
    else
      history_text[$name]+=$run$'\n'
      history_count[$name]=$(( ${history_count[$name]-0} + 1 ))
    fi
  done < <(awk '
    FNR == 1 { name = FILENAME; sub(/.*\//, "", name); inRun = 0 }
    /^<ReportHistory format="[0-9]+"/ { print "root\t" name }
    /^  <Run / { run = ""; inRun = 1 }
    inRun { run = run $0 }
    inRun && (/^  <\/Run>/ || /^  <Run .*\/>$/) { print "run\t" name "\t" run; inRun = 0 }' "${files[@]}")
  for name in "${!history_text[@]}"; do
    [ -n "${rooted[$name]:-}" ] || { unset "history_text[$name]"; unset "history_count[$name]"; }
  done
}

# How the history named $1, as read_histories read it last, follows from the
# $3 runs $2 it held before the run: sets `how` to "kept" when it holds the
# same runs, "took" when it holds them and one more (the oldest gone when
# there were as many as a history keeps), otherwise to what is wrong with
# it, and is false then.
how=""
follow_history() {
  local before=$2 before_count=$3 now now_count kept rest=""
  if [ -z "${history_count[$1]+set}" ]; then how="is no whole history"; return 1; fi
  now=${history_text[$1]}
  now_count=${history_count[$1]}
  if [ "$now" = "$before" ]; then how=kept; return 0; fi
  kept=$before
  [ "$before_count" -lt "$history_runs" ] || kept=${before#*$'\n'}
  if [ "$now_count" -gt 1 ]; then rest=${now%$'\n'}; rest=${rest%$'\n'*}$'\n'; fi
  if [ "$rest" = "$kept" ]; then how=took; return 0; fi
  how="held $before_count runs and holds $now_count: not the same, nor those and one more"
  return 1
}

# The files in the output directory $1 and its history folder, but the
# temporary ones.
files_in() {
  (cd "$1" && find . -path ./history -prune -o -type f -printf '%P\n'; ls history) |
    grep -Ev '\.(xml|html|css)\.[0-9]+\.part$' | sort
}

# The temporary files left in the output directory $1 and its history folder.
leftovers() { find "$1" \( -name '*.xml.*.part' -o -name '*.html.*.part' -o -name '*.css.*.part' \) -printf '%P\n' | sort; }

# Kills $3 runs of the test context in the folder $1 at random instants:
# quallo alone (mode "alone") or its whole process group (mode "group",
# with the real processor). Prints a line of what it found.
kill_runs() {
  local dir=$1 mode=$2 count=$3 cases per
  # With pages, each test case is longer than its page shows: its table
  # goes on two part pages, which are renamed into place before the page.
  if [ "$mode" = alone ]; then cases=20 per=2000; make_program "$dir" alone; else cases=6 per=1100; make_program "$dir" real; fi
  catalogue "$cases" > "$dir/info.txt"
  result_log 1 "$cases" "$per" > "$dir/result-1.txt"
  result_log 2 "$cases" "$per" > "$dir/result-2.txt"
  local out=$dir/out

  # The complete runs: one of each version, then the first again, which is
  # what every report and page holds before the first kill. With pages, the
  # histories are full from the start, so that each page shows as many runs.
  run_quallo "$dir" 1 || true
  [ "$mode" = alone ] || fill_histories "$out"
  local -A expected=() held=()
  local version name sum start finish
  for version in 2 1; do
    start=$(date +%s%N)
    run_quallo "$dir" "$version" || true
    finish=$(date +%s%N)
    while read -r name sum; do expected[$version,$name]=$sum; done < <(fingerprints "$out")
  done
  local duration_ms=$(( (finish - start) / 1000000 ))
  [ "$duration_ms" -gt 0 ] || duration_ms=1
  local -a names=() reports=() pages=()
  local parts=0
  for name in "$out"/*.xml "$out"/*.html; do
    [ -e "$name" ] || continue
    name=$(basename "$name")
    names+=("$name")
    held[$name]=1
    [ "${expected[1,$name]:-}" != "${expected[2,$name]:-}" ] || fail "$mode: the two logs gave the same $name"
    case $name in
      *.xml)
        reports+=("$name")
        xmllint --noout "$out/$name" 2>/dev/null || fail "$mode: a complete run left no whole report $name"
        ;;
      *.part[0-9]*.html)
        parts=$((parts + 1))
        { ends_as_page "$out/$name" && xmllint --html --noout "$out/$name" 2>/dev/null; } ||
          fail "$mode: a complete run left no whole part page $name ($(describe "$out/$name"))"
        ;;
      *.html)
        pages+=("$name")
        { ends_as_page "$out/$name" && xmllint --html --noout "$out/$name" 2>/dev/null; } ||
          fail "$mode: a complete run left no whole page $name ($(describe "$out/$name"))"
        ;;
    esac
  done
  if [ "${#reports[@]}" -ne $((cases + 1)) ]; then
    fail "$mode: a complete run left ${#reports[@]} reports, not $((cases + 1))"
    return
  fi
  if [ "$mode" != alone ] && [ "${#pages[@]}" -ne $((cases + 1)) ]; then
    fail "$mode: a complete run left ${#pages[@]} pages, not $((cases + 1))"
    return
  fi
  if [ "$mode" != alone ] && [ "$parts" -ne $((cases * 2)) ]; then
    fail "$mode: a complete run left $parts part pages, not $((cases * 2))"
    return
  fi
  local histories
  histories=$(ls "$out"/history/*.xml | wc -l)
  if [ "$histories" -ne $((cases + 1)) ]; then
    fail "$mode: a complete run left $histories histories, not $((cases + 1))"
    return
  fi
  if ! cmp -s "$out/quallo-report.css" "$dir/style-1.css"; then
    fail "$mode: a complete run left no whole style file"
    return
  fi
  # What a complete run leaves in the folder, beside the temporary files of a killed one.
  local layout
  layout=$(files_in "$out")

  local kill failures_before=$failures left_behind=0 reports_replaced=0 pages_replaced=0 style_replaced=0
  local delay_ms delay pid now_version style_before was report
  local -A present=() replaced=() runs_before=() count_before=()
  read_histories "$out/history"
  for kill in $(seq "$count"); do
    runs_before=()
    count_before=()
    for name in "${!history_text[@]}"; do
      runs_before[$name]=${history_text[$name]}
      count_before[$name]=${history_count[$name]}
    done
    # The log and the program's style change before each kill, so that each
    # run replaces every report, page and the style file.
    style_before=$(cmp -s "$out/quallo-report.css" "$dir/style-1.css" && echo 1 || echo 2)
    now_version=$((kill % 2 + 1))
    cp "$dir/style-$now_version.css" "$dir/program/quallo-report.css"
    delay_ms=$(( RANDOM * 32768 + RANDOM ))
    delay_ms=$(( delay_ms % (duration_ms + 1) ))
    delay=$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))
    if [ "$mode" = alone ]; then
      "$dir/program/quallo" -infofile "$dir/info.txt" -resultfile "$dir/result-$now_version.txt" \
        -outdirectory "$out" -tcontext Kill::Ctx >/dev/null 2>&1 &
      pid=$!
      sleep "$delay"
      kill -KILL "$pid" 2>/dev/null || true
    else
      # setsid makes the group (quallo's process id is its number) a moment
      # after the start; until then there is no group of that number to kill.
      setsid "$dir/program/quallo" -infofile "$dir/info.txt" -resultfile "$dir/result-$now_version.txt" \
        -outdirectory "$out" -tcontext Kill::Ctx >/dev/null 2>&1 &
      pid=$!
      sleep "$delay"
      until kill -KILL -- "-$pid" 2>/dev/null; do
        kill -0 "$pid" 2>/dev/null || break
      done
    fi
    wait "$pid" 2>/dev/null || true

    present=()
    replaced=()
    while read -r name sum; do present[$name]=$sum; done < <(fingerprints "$out")
    for name in "${names[@]}"; do
      was=${held[$name]}
      if [ -z "${present[$name]:-}" ]; then
        fail "kill $kill at ${delay}s: $name is gone"
      elif [ "${present[$name]}" = "${expected[$now_version,$name]}" ]; then
        held[$name]=$now_version
        if [ "$was" != "$now_version" ]; then
          replaced[$name]=1
          case $name in *.xml) reports_replaced=$((reports_replaced + 1)) ;; *) pages_replaced=$((pages_replaced + 1)) ;; esac
        fi
      elif [ "${present[$name]}" != "${expected[$was,$name]}" ]; then
        fail "kill $kill at ${delay}s: $name is no complete one ($(describe "$out/$name"))"
      fi
    done
    # The killed run renders a page and its parts from its own report, once
    # that is in place.
    for name in "${names[@]}"; do
      case $name in *.html) ;; *) continue ;; esac
      report=${name%.html}
      report=${report%.part[0-9]*}.xml
      if [ -n "${replaced[$name]:-}" ] && [ "${held[$report]}" != "$now_version" ]; then
        fail "kill $kill at ${delay}s: $name is the killed run's, its report the earlier one"
      fi
    done
    read_histories "$out/history"
    for name in "${reports[@]}"; do
      if ! follow_history "$name" "${runs_before[$name]-}" "${count_before[$name]-0}"; then
        fail "kill $kill at ${delay}s: the history $name $how"
      elif [ "$how" = took ] && [ "${held[$name]}" != "$now_version" ]; then
        fail "kill $kill at ${delay}s: the history $name took on the killed run, its report is the earlier one"
      fi
    done
    if ! cmp -s "$out/quallo-report.css" "$dir/style-$style_before.css" &&
       ! cmp -s "$out/quallo-report.css" "$dir/style-$now_version.css"; then
      fail "kill $kill at ${delay}s: the style file is no whole one ($(wc -c < "$out/quallo-report.css") bytes)"
    elif [ "$style_before" != "$now_version" ] && cmp -s "$out/quallo-report.css" "$dir/style-$now_version.css"; then
      style_replaced=$((style_replaced + 1))
    fi
    if [ "$(files_in "$out")" != "$layout" ]; then
      echo "kill $kill at ${delay}s: the folder holds other files than a complete run's:"
      diff <(echo "$layout") <(files_in "$out") || true
      failures=$((failures + 1))
    fi
    [ -z "$(leftovers "$out")" ] || left_behind=$((left_behind + 1))
  done

  # The next complete run takes away what the killed ones left, and leaves
  # its own reports and pages.
  run_quallo "$dir" 1 || true
  if [ -n "$(leftovers "$out")" ]; then
    fail "$mode: a complete run after the kills left temporary files: $(leftovers "$out" | tr '\n' ' ')"
  fi
  present=()
  while read -r name sum; do present[$name]=$sum; done < <(fingerprints "$out")
  for name in "${names[@]}"; do
    [ "${present[$name]:-}" = "${expected[1,$name]}" ] || fail "$mode: a complete run after the kills left $name other than its own"
  done

  if [ "$mode" = alone ]; then
    echo "$count kills of quallo within a run of ${duration_ms} ms: $((failures - failures_before)) broken reports," \
      "histories or style files; $left_behind kills left temporary files, which the next run removed;" \
      "the killed runs had replaced $reports_replaced reports and the style file $style_replaced times"
  else
    echo "$count kills of quallo and xsltproc within a run of ${duration_ms} ms: $((failures - failures_before))" \
      "broken reports, pages, histories or style files; $left_behind kills left temporary files, which the next" \
      "run removed; the killed runs had replaced $reports_replaced reports, $pages_replaced pages and the style" \
      "file $style_replaced times"
  fi
}

# Runs into the tmpfs at $disk filled to one level after another (see 3.).
full_disk() {
  local dir=$work/full
  mkdir -p "$disk"
  if ! mount -t tmpfs -o size=4m tmpfs "$disk" 2>/dev/null; then
    echo "full disk: skipped, no tmpfs could be mounted here (mounting needs root)"
    return
  fi
  mounted=1
  make_program "$dir" real
  catalogue 6 > "$dir/info.txt"
  result_log 1 6 10 > "$dir/result-1.txt"
  result_log 2 6 300 > "$dir/result-2.txt"
  local out=$disk/out first=$dir/first
  # What each run on the full disk starts from: a complete run of the
  # smaller log, with full histories; its reports are smaller than their
  # histories, so that a report may still be written where its history no
  # longer can. Each run then replaces the style file too.
  run_quallo "$dir" 1 "$out" || true
  fill_histories "$out"
  cp -a "$out" "$first"
  cp "$dir/style-2.css" "$dir/program/quallo-report.css"

  # The same run on a disk with room enough: its reports and pages, and its
  # exit code, the verdict's.
  local verdict=0
  run_quallo "$dir" 2 "$out" || verdict=$?
  local -A complete=() earlier=() present=()
  local name sum
  while read -r name sum; do complete[$name]=$sum; done < <(fingerprints "$out")
  while read -r name sum; do earlier[$name]=$sum; done < <(fingerprints "$first")
  local -a reports=()
  for name in "$out"/*.xml; do reports+=("$(basename "$name" .xml)"); done
  if [ "${#reports[@]}" -ne 7 ] || [ "${#complete[@]}" -ne 14 ] || [ "$verdict" -eq 25 ]; then
    fail "full disk: a run with room enough ended with $verdict and left ${#complete[@]} reports and pages, not 14"
    return
  fi
  local layout
  layout=$(files_in "$out")
  local -A first_runs=() first_count=()
  read_histories "$first/history"
  for name in "${!history_text[@]}"; do
    first_runs[$name]=${history_text[$name]}
    first_count[$name]=${history_count[$name]}
  done

  local bytes_per_block failures_before=$failures levels=0 code_25=0
  local reports_lost=0 histories_lost=0 pages_lost=0 styles_lost=0
  bytes_per_block=$(stat -f -c %S "$disk")
  # One run on the disk with $1 blocks left, checked, with what it could
  # not write counted (in full_disk's variables): true when it ran as on a
  # disk with room enough.
  full_disk_run() {
    local free=$1 available code=0 report complete_run=1
    rm -rf "$out" "$disk/filler"
    cp -a "$first" "$out"
    available=$(stat -f -c %a "$disk")
    [ "$available" -le "$free" ] || head -c $(( (available - free) * bytes_per_block )) /dev/zero > "$disk/filler"
    run_quallo "$dir" 2 "$out" || code=$?
    levels=$((levels + 1))
    local at="full disk, $free blocks free:"
    present=()
    while read -r name sum; do present[$name]=$sum; done < <(fingerprints "$out")
    read_histories "$out/history"
    for report in "${reports[@]}"; do
      if [ -z "${present[$report.xml]:-}" ]; then
        reports_lost=$((reports_lost + 1))
        complete_run=0
      elif [ "${present[$report.xml]}" = "${earlier[$report.xml]}" ]; then
        fail "$at the earlier $report.xml is left where the run could not write its own"
      elif [ "${present[$report.xml]}" != "${complete[$report.xml]}" ]; then
        fail "$at $report.xml is no complete report ($(describe "$out/$report.xml"))"
      fi
      if ! follow_history "$report.xml" "${first_runs[$report.xml]}" "${first_count[$report.xml]}"; then
        fail "$at the history $report.xml $how"
      elif [ "$how" = took ] && [ -z "${present[$report.xml]:-}" ]; then
        fail "$at the history $report.xml took on a run whose report could not be written"
      elif [ "$how" = kept ] && [ -n "${present[$report.xml]:-}" ]; then
        histories_lost=$((histories_lost + 1))
        complete_run=0
      fi
      if [ -z "${present[$report.html]:-}" ]; then
        if [ -n "${present[$report.xml]:-}" ]; then pages_lost=$((pages_lost + 1)); complete_run=0; fi
      elif [ -z "${present[$report.xml]:-}" ]; then
        fail "$at $report.html is left without its report"
      elif ! ends_as_page "$out/$report.html"; then
        fail "$at $report.html is cut short ($(describe "$out/$report.html"))"
      elif [ "${present[$report.html]}" != "${complete[$report.html]}" ]; then
        fail "$at $report.html is not the page of the run on a disk with room enough ($(describe "$out/$report.html"))"
      fi
    done
    if cmp -s "$out/quallo-report.css" "$dir/style-1.css"; then
      styles_lost=$((styles_lost + 1))
      complete_run=0
    elif ! cmp -s "$out/quallo-report.css" "$dir/style-2.css"; then
      fail "$at the style file is no whole one ($(wc -c < "$out/quallo-report.css") bytes)"
    fi
    if [ -n "${present[Ctx.xml]:-}" ] && [ "$code" -ne "$verdict" ]; then
      fail "$at the run ended with $code, not with the verdict's $verdict"
    elif [ -z "${present[Ctx.xml]:-}" ] && [ "$code" -ne 25 ]; then
      fail "$at the run ended with $code, not 25, without its test context report"
    fi
    [ "$code" -ne 25 ] || code_25=$((code_25 + 1))
    if [ -n "$(leftovers "$out")" ]; then
      fail "$at temporary files are left: $(leftovers "$out" | tr '\n' ' ')"
    fi
    if [ -n "$(comm -13 <(echo "$layout") <(files_in "$out"))" ]; then
      fail "$at the folder holds other files than a complete run's: $(comm -13 <(echo "$layout") <(files_in "$out") | tr '\n' ' ')"
    fi
    rm -f "$disk/filler"
    [ "$complete_run" = 1 ]
  }
  # The disk full from the first report on, block by block: each report,
  # history, style file and page of the first test cases meets it; then
  # the least room with which the run is complete, found by halving; the
  # blocks just below it, where the test context's own files meet a full
  # disk; and some levels between.
  local free
  for free in $(seq 0 15); do full_disk_run "$free" || true; done
  local low=16 high
  high=$(stat -f -c %b "$disk")
  while [ $((high - low)) -gt 1 ]; do
    free=$(( (low + high) / 2 ))
    if full_disk_run "$free"; then high=$free; else low=$free; fi
  done
  for free in $(seq $((high > 36 ? high - 20 : 16)) $((high - 1))); do full_disk_run "$free" || true; done
  for free in $(seq 16 $(( (high - 16) / 6 + 1 )) $((high - 21))); do full_disk_run "$free" || true; done

  echo "full disk at $levels levels of free space (0 to $high blocks of $bytes_per_block bytes; $high and more" \
    "let the run complete): $((failures - failures_before)) broken files, leftovers or wrong exit codes; the disk" \
    "was full as $reports_lost reports, $histories_lost histories, $pages_lost pages and $styles_lost style files" \
    "were to be written; exit code 25 at $code_25 levels"
}

mkdir -p "$work/alone"
kill_runs "$work/alone" alone "$kills"
if command -v xsltproc >/dev/null; then
  mkdir -p "$work/group"
  kill_runs "$work/group" group "$group_kills"
  full_disk
else
  echo "kills of the process group and full disk: skipped, there is no xsltproc"
fi
[ "$failures" -eq 0 ]
