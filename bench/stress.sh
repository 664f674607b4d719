#!/usr/bin/env bash
# Runs quallo on inputs too large for the regular tests and records, for each,
# the exit code, the wall-clock time and the peak memory (/usr/bin/time -v):
#
#   long-lines      lines of 50 MiB in the info file, the result file (a line
#                   that is no assertion and a recorded statement) and the
#                   test description (an entry action)
#   full-log-5m     a full-form log of 5,000,000 lines: 1,000 test cases of
#                   5,000 assertions each, one test case reported
#   short-log-5m    the same as a short-form log, with its source file
#   context-10000   a test context of 10,000 test cases: 10,001 reports
#   memcheck-1000   a test context of 1,000 test cases under valgrind's
#                   memcheck; any leak or memory error fails it
#
#   bench/stress.sh [scenario ...]      (default: all of them)
#
# quallo is built in build-stress (release settings). The inputs are made in a
# temporary directory and removed afterwards. Time and memory should grow in
# proportion to the input: compare a scenario with itself at another size
# through the STRESS_* variables below, e.g.
#
#   STRESS_LINE_MIB=100 bench/stress.sh long-lines
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# The sizes; each can be set from the environment to compare two sizes.
line_mib=${STRESS_LINE_MIB:-50}
log_test_cases=${STRESS_LOG_TEST_CASES:-1000}
log_lines_per_test_case=${STRESS_LOG_LINES_PER_TEST_CASE:-5000}
context_test_cases=${STRESS_CONTEXT_TEST_CASES:-10000}
memcheck_test_cases=${STRESS_MEMCHECK_TEST_CASES:-1000}

scenarios=("$@")
if [ ${#scenarios[@]} -eq 0 ]; then
  scenarios=(long-lines full-log-5m short-log-5m context-10000 memcheck-1000)
fi

cmake -S . -B build-stress -DCMAKE_BUILD_TYPE=Release -DQUALLO_BUILD_TESTS=OFF >/dev/null
cmake --build build-stress -j2 --target quallo quallo_stylesheets >/dev/null
quallo=$root/build-stress/quallo

work=$(mktemp -d "${TMPDIR:-/tmp}/quallo-stress.XXXXXX")
trap 'rm -rf "$work"' EXIT

# `repeat <count> <text>`: <text> <count> times, without a line feed.
repeat() { awk -v n="$1" -v t="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%s", t }'; }
mib() { repeat $(($1 * 1048576 / 16)) "0123456789abcdef"; }

make_long_lines() {
  local dir=$1
  { echo "TESTCASE Door::Long.tc1 1"; mib "$line_mib"; echo
    echo 'FILE "C:/work/src/DoorTests.cpp" 1'; } >"$dir/info.txt"
  { mib "$line_mib"; echo
    echo 'FULLASSERTION=..\src\DoorTests.cpp,10,1,-----KVT_ASSERT_NAME("Starting test case: tc1");'
    printf 'FULLASSERTION=..\\src\\DoorTests.cpp,12,1,long-----KVT_ASSERT_TRUE("long", x == '
    mib "$line_mib"; echo ');'
    echo 'FULLASSERTION=..\src\DoorTests.cpp,40,1,-----KVT_ASSERT_NAME("Finished test case: tc1");'
  } >"$dir/result.txt"
  { printf 'FLOWCHART_TEST\nSTATE_NAME:\nLong\nGUID:\nF-LONG\nSTATE_TYPE:\nAction\nPARENT_NAME:\nROOT\n'
    printf 'STATE_ACTION_ENTRY:\n'; mib "$line_mib"; printf 'KVT_ASSERT_TRUE("long",x=='
    mib "$line_mib"; printf ');\nOUT_TRANSITIONS:\nF-T\n----------\n'
    printf 'TRANSITION_NAME:\ndone\nGUID:\nF-T\nTRANSITION_TARGET:\nF-END\n----------\n'
    printf 'STATE_NAME:\nEnd\nGUID:\nF-END\nSTATE_TYPE:\nLocalTermination\nPARENT_NAME:\nROOT\n'
  } >"$dir/out/tc1.ver"
  echo "-tcase Door::Long.tc1"
}

make_log() {
  local dir=$1 form=$2
  awk -v n="$log_test_cases" 'BEGIN { for (i = 1; i <= n; i++) printf "TESTCASE Pkg::Log.tc%d %d sd%d\n", i, i, i
                                     print "FILE \"src/LogTests.cpp\" 1" }' >"$dir/info.txt"
  mkdir -p "$dir/src"
  printf '%s\n' 'void run() {' '  KVT_ASSERT_NAME("Starting test case: tc");' \
    '  KVT_ASSERT_SD("itsA", "m", "step - progress 1/1 - no:1,1");' \
    '  KVT_ASSERT_NAME("Finished test case: tc");' '}' >"$dir/src/LogTests.cpp"
  awk -v n="$log_test_cases" -v m="$log_lines_per_test_case" -v form="$form" 'BEGIN {
    for (i = 1; i <= n; i++) {
      if (form == "short") {
        printf "ASSERTION=1,2,%d\n", i
        for (j = 3; j < m; j++) print "ASSERTION=1,3,1"
        print "ASSERTION=1,4,1"
      } else {
        printf "FULLASSERTION=..\\src\\LogTests.cpp,10,%d,-----KVT_ASSERT_NAME(\"Starting test case: tc%d\");\n", i, i
        for (j = 3; j < m; j++)
          printf "FULLASSERTION=..\\src\\LogTests.cpp,12,1,step %d - progress 1/1 - no:1,1-----KVT_ASSERT_SD(\"itsA\", \"m\", \"step\");\n", j
        printf "FULLASSERTION=..\\src\\LogTests.cpp,16,1,-----KVT_ASSERT_NAME(\"Finished test case: tc%d\");\n", i
      }
    } }' >"$dir/result.txt"
  echo "-tcase Pkg::Log.tc$log_test_cases"
}

make_context() {
  local dir=$1 count=$2
  awk -v n="$count" 'BEGIN { for (i = 1; i <= n; i++) printf "TESTCASE Pkg::Many.tc%d %d sd%d\n", i, i, i
                             print "FILE \"C:/work/src/ManyTests.cpp\" 1" }' >"$dir/info.txt"
  awk -v n="$count" 'BEGIN { for (i = 1; i <= n; i++) {
    printf "FULLASSERTION=..\\src\\ManyTests.cpp,10,%d,-----KVT_ASSERT_NAME(\"Starting test case: tc%d\");\n", i, i
    printf "FULLASSERTION=..\\src\\ManyTests.cpp,12,1,step - progress 1/1 - no:1,1-----KVT_ASSERT_SD(\"itsA\", \"m\", \"step\");\n"
    printf "FULLASSERTION=..\\src\\ManyTests.cpp,14,0,-----KVT_ASSERT_EQUAL(\"value\", v, 0);\n"
    printf "FULLASSERTION=..\\src\\ManyTests.cpp,16,1,-----KVT_ASSERT_NAME(\"Finished test case: tc%d\");\n", i } }' \
    >"$dir/result.txt"
  printf 'SD_TEST\n1\n' >"$dir/out/tc1.ver"
  echo "-tcontext Pkg::Many"
}

printf '%-15s %5s %10s %12s %12s\n' scenario exit seconds "peak KiB" "input KiB"
failed=0
for scenario in "${scenarios[@]}"; do
  dir=$work/$scenario
  mkdir -p "$dir/out"
  runner=()
  case $scenario in
    long-lines) selection=$(make_long_lines "$dir") ;;
    full-log-5m) selection=$(make_log "$dir" full) ;;
    short-log-5m) selection=$(make_log "$dir" short) ;;
    context-10000) selection=$(make_context "$dir" "$context_test_cases") ;;
    memcheck-1000)
      selection=$(make_context "$dir" "$memcheck_test_cases")
      runner=(valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect
              --show-leak-kinds=definite,indirect --log-file="$dir/memcheck.log") ;;
    *) echo "unknown scenario $scenario"; exit 2 ;;
  esac
  input=$(du -sk "$dir" | cut -f1)
  read -r option name <<<"$selection"
  set +e
  (cd "$dir" && /usr/bin/time -v -o "$dir/time.txt" "${runner[@]}" "$quallo" -infofile info.txt \
     -resultfile result.txt -outdirectory out "$option" "$name" >"$dir/stdout.txt" 2>"$dir/stderr.txt")
  code=$?
  set -e
  seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$dir/time.txt" |
            awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$dir/time.txt")
  printf '%-15s %5s %10s %12s %12s\n' "$scenario" "$code" "$seconds" "$peak" "$input"
  if [ -s "$dir/stderr.txt" ] || [ "$code" -ge 20 ]; then
    failed=1
    echo "  $scenario wrote to standard error or failed:"; head -5 "$dir/stderr.txt" | sed 's/^/    /'
    [ -f "$dir/memcheck.log" ] && head -20 "$dir/memcheck.log" | sed 's/^/    /'
  fi
done
exit $failed
