#!/usr/bin/env bash
# Runs quallo, with the real processor and stylesheets, into output folders
# where another program has put files in the way of quallo's own, and checks
# that nothing outside the output folder is read onto a page or changed,
# that no run hangs, and that nothing of quallo's own is lost:
#   - an output folder whose path holds "#" or "?", with a history planted
#     where an address cut at the "#" would lead, that pulls a local file in
#     through an entity and a document type from a server on 127.0.0.1;
#   - an output folder whose path holds a blank, with the same history
#     planted under the path's escaped spelling beside it;
#   - a history folder that quallo cannot write (immutable), holding such a
#     history;
#   - links in the place of the style file, the history folder and a history
#     file, leading to files elsewhere;
#   - a pipe and a link to /dev/zero in the place of a history;
#   - a history of more than 20 MB that quallo wrote itself;
#   - two runs at once over a damaged history;
#   - a missing stylesheet after an earlier complete run.
#
#   tests/hostile/hostile_files_test.sh QUALLO_BINARY SOURCE_DIR
#
# Needs python3 (the server), and root for the immutable folder (skipped
# otherwise, with a note).
set -euo pipefail

quallo=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  chattr -R -i "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The program beside its stylesheets, as the build lays them out.
program=$work/program
mkdir -p "$program"
cp "$quallo" "$program/quallo"
built=$(dirname "$quallo")
cp "$built"/TestResult2*.xslt "$built"/TestResultPage.xsl "$built"/quallo-report.css "$program/"

example=$source_dir/examples/motor_drive
secret="quallo-hostile-secret-$$"
echo "$secret" > "$work/secret.txt"

# A server that only records what is asked of it.
port_file=$work/port
requests=$work/requests
python3 - "$port_file" "$requests" <<'EOF' &
import http.server, sys
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(sys.argv[2], "a") as log:
            log.write(self.path + "\n")
        self.send_response(404)
        self.end_headers()
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[1], "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
EOF
server_pid=$!
for _ in $(seq 50); do [ -s "$port_file" ] && break; sleep 0.1; done
port=$(cat "$port_file")
: > "$requests"

# A history that reads another file into whatever page shows it, and asks
# the server for its document type.
plant() {
  mkdir -p "$(dirname "$1")"
  cat > "$1" <<EOF
<?xml version="1.0"?>
<!DOCTYPE ReportHistory SYSTEM "http://127.0.0.1:$port/history.dtd" [
  <!ENTITY secret SYSTEM "file://$work/secret.txt">
]>
<ReportHistory format="1" kind="rk_testcontext" fullname="Drive::MotorTests">
  <Run time="2026-01-01T00:00:00Z" reportTime="&secret;">
    <TestCase fullname="Drive::MotorTests.startStop" status="FAILED" assertions="1" failed="1">
      <FirstFailure file="&secret;" line="1" message="&secret;"/>
    </TestCase>
  </Run>
</ReportHistory>
EOF
}

# Runs the example's context into `out`; the log is the first run's, or with
# "second" the next one's.
run() {
  local out=$1 log=$example/in/result.txt
  [ "${2:-}" = second ] && log=$example/second_run/result.txt
  mkdir -p "$out"
  cp -r "$example/in/out/." "$out/"
  (cd "$example/in" && timeout 120 "$program/quallo" -infofile info.txt -resultfile "$log" \
    -outdirectory "$out" -tcontext Drive::MotorTests ${3:+-language "$3"}) > "$work/stdout" 2>&1 || echo $? > "$work/code"
}

# No page below `folder` shows the secret, and nobody asked the server.
nothing_read() {
  if grep -rlF "$secret" "$1" --include='*.html' >/dev/null 2>&1; then
    fail "$2: a page shows a file from outside the output folder"
  fi
  if [ -s "$requests" ]; then
    fail "$2: the server was asked for $(tr '\n' ' ' < "$requests")"
    : > "$requests"
  fi
}

# 1. "#" and "?" in the output folder's path: the page reads its own history
#    (it tells what changed since the first run), not the one planted where
#    the path before the "#" or "?" leads.
for mark in '#' '?'; do
  base=$work/mark$([ "$mark" = '#' ] && echo hash || echo question)
  out="$base/a${mark}b/out"
  plant "$base/history/MotorTests.xml"
  plant "$base/a/history/MotorTests.xml"
  run "$out"
  run "$out" second
  nothing_read "$base" "\"$mark\" in the path"
  grep -q 'id="changes-new-failure"' "$out/MotorTests.html" 2>/dev/null ||
    fail "\"$mark\" in the path: the page does not show what changed since the first run"
done

# 2. A blank in the path, and its escaped spelling planted beside it: the
#    processor would open that first. No page reads it.
base=$work/blank
run "$base/my tests/out"
plant "$base/my%20tests/out/history/MotorTests.xml"
run "$base/my tests/out" second
nothing_read "$base" "the escaped spelling of the path"
grep -q 'class="failing-since"' "$base/my tests/out/rampProfile.html" 2>/dev/null ||
  fail "a blank in the path: the test case pages lost their history"
[ -e "$base/my tests/out/MotorTests.html" ] &&
  fail "a blank in the path: a page was made that the planted history would be read into"

# 3. A history folder that quallo cannot write, holding a planted history.
base=$work/immutable
run "$base/out"
plant "$base/out/history/MotorTests.xml"
if chattr +i "$base/out/history" 2>/dev/null; then
  run "$base/out" second
  nothing_read "$base" "an unwritable history folder"
  [ -f "$base/out/MotorTests.xml" ] || fail "an unwritable history folder: the report is gone"
  chattr -i "$base/out/history"
else
  echo "note: the history folder cannot be made immutable here; that part was skipped"
fi

# 4. Links in the place of quallo's own files lead elsewhere; nothing there
#    changes.
base=$work/links
mkdir -p "$base/elsewhere" "$base/histories" "$base/out"
echo "another program's notes" > "$base/elsewhere/notes.txt"
echo "<another program's report/>" > "$base/histories/MotorTests.xml"
echo "another program's file that looks like a leftover" > "$base/histories/rampProfile.xml.999999999.part"
plant "$base/elsewhere/startStop.xml"
(cd "$base" && find elsewhere histories -type f -exec sha256sum {} +) > "$work/links-before"
ln -s "$base/elsewhere/notes.txt" "$base/out/quallo-report.css"
ln -s "$base/histories" "$base/out/history"
run "$base/out"
mv "$base/out/history" "$base/out/history.first"
mkdir "$base/out/history"
ln -s "$base/elsewhere/startStop.xml" "$base/out/history/startStop.xml"
run "$base/out" second
(cd "$base" && find elsewhere histories -type f -exec sha256sum {} +) > "$work/links-after"
cmp -s "$work/links-before" "$work/links-after" || fail "links: a file outside the output folder changed"
[ "$(ls "$base/histories" | tr '\n' ' ')" = "MotorTests.xml rampProfile.xml.999999999.part " ] ||
  fail "links: files were written into or removed from the linked folder"
[ -L "$base/out/quallo-report.css" ] && fail "links: the style file is still a link"
[ -L "$base/out/history/startStop.xml" ] && fail "links: the history is still a link"
nothing_read "$base" "links"

# 5. A pipe and a link to a device in a history's place: no hang, no endless read.
base=$work/pipes
run "$base/out"
rm "$base/out/history/MotorTests.xml" "$base/out/history/startStop.xml"
mkfifo "$base/out/history/MotorTests.xml"
ln -s /dev/zero "$base/out/history/startStop.xml"
start=$(date +%s)
rm -f "$work/code"
run "$base/out" second
[ -f "$work/code" ] && [ "$(cat "$work/code")" = 124 ] && fail "a pipe or a device in a history's place: the run hung"
[ $(( $(date +%s) - start )) -lt 60 ] || fail "a pipe or a device in a history's place: the run took a minute"
[ -f "$base/out/history/MotorTests.xml" ] && [ ! -p "$base/out/history/MotorTests.xml" ] ||
  fail "a pipe in a history's place: no history was written"

# 6. A history of more than 20 MB that quallo wrote: kept, never set aside.
base=$work/large
mkdir -p "$base/in" "$base/out"
awk 'BEGIN {
  for (t = 1; t <= 300; t++) printf "TESTCASE Big::Ctx.t%d %d\n", t, t
  print "FILE \"./src/BigTests.cpp\" 1"
}' > "$base/in/info.txt"
awk 'BEGIN {
  long = "0123456789"
  while (length(long) < 70000) long = long long
  print "Test run of Big::Ctx"
  for (t = 1; t <= 300; t++) {
    printf "FULLASSERTION=..\\src\\BigTests.cpp,10,%d,-----KVT_ASSERT_NAME(\"Starting test case: t%d\");\n", t, t
    printf "FULLASSERTION=..\\src\\BigTests.cpp,20,0,%s-----KVT_ASSERT_TRUE(\"v\", v);\n", long
    printf "FULLASSERTION=..\\src\\BigTests.cpp,90,%d,-----KVT_ASSERT_NAME(\"Finished test case: t%d\");\n", t, t
  }
}' > "$base/in/result.txt"
for i in 1 2; do
  (cd "$base/in" && "$program/quallo" -infofile info.txt -resultfile result.txt -outdirectory "$base/out" \
    -tcontext Big::Ctx >/dev/null) || true
done
size=$(stat -c %s "$base/out/history/Ctx.xml")
[ "$size" -gt 20000000 ] || fail "the large history is only $size bytes"
[ "$(grep -c '<Run ' "$base/out/history/Ctx.xml")" = 2 ] || fail "the large history was not taken on again"
ls "$base/out/history" | grep -q '\.unreadable\|\.inconsistent' && fail "the large history was set aside"

# 7. Two runs at once over a damaged history: only the damaged file is ever
#    set aside, never the good history the other run has just written.
base=$work/concurrent
run "$base/out"
for try in $(seq 30); do
  echo "<ReportHistory" > "$base/out/history/MotorTests.xml"
  run "$base/out" & first=$!
  run "$base/out" & second=$!
  wait "$first" "$second" || true
  for kept in "$base/out/history"/MotorTests.xml.*; do
    [ -e "$kept" ] || continue
    if [ "$(cat "$kept")" != "<ReportHistory" ]; then
      fail "two runs at once (try $try): a good history was set aside as $(basename "$kept")"
      break 2
    fi
  done
  rm -f "$base/out/history"/MotorTests.xml.*
done

# 8. A missing stylesheet: the run ends with 25 and leaves neither the
#    previous report nor the previous page of the test case.
base=$work/stylesheet
run "$base/out"
rm "$program/TestResult2CHT.xslt"
rm -f "$work/code"
(cd "$example/in" && "$program/quallo" -infofile info.txt -resultfile result.txt -outdirectory "$base/out" \
  -tcase Drive::MotorTests.startStop -language CHT) > "$work/stdout" 2>&1 && code=0 || code=$?
cp "$built/TestResult2CHT.xslt" "$program/"
[ "$code" = 25 ] || fail "a missing stylesheet: exit code $code, not 25"
[ -e "$base/out/startStop.xml" ] && fail "a missing stylesheet: the previous report is still there"
[ -e "$base/out/startStop.html" ] && fail "a missing stylesheet: the previous page is still there"

if [ "$failures" -eq 0 ]; then
  echo "hostile files: every output folder kept to itself; 0 failures"
else
  echo "hostile files: $failures failures"
fi
[ "$failures" -eq 0 ]
