#!/usr/bin/env bash
# Sets up what is missing, builds quallo and runs it on the example shipped in
# examples/motor_drive twice into the same folder, as a test environment calls
# it after each test run: first on the example's execution log, then on
# second_run/result.txt, the log of the next run of the same tests, in which
# currentLimit is fixed and rampProfile now fails. The pages of the second
# run say what changed since the first. Then it says where the reports are.
# It installs only what building and running quallo needs, and builds only
# quallo with its stylesheets (the tests' tools come with scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --program
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target quallo quallo_stylesheets >/dev/null

root=$PWD
example=examples/motor_drive
work=$PWD/build/example
rm -rf "$work"
mkdir -p "$work"
cp -R "$example/in/." "$work/"

arguments=()
while IFS= read -r line || [ -n "$line" ]; do
  arguments+=("${line//@DIR@/$work}")
done < "$example/args"

run() {
  set +e
  (cd "$work" && "$root/build/quallo" "${arguments[@]}")
  code=$?
  set -e
  echo
  echo "quallo ended with exit code $code."
}

echo "First run: $example/in/result.txt"
run
echo
echo "Second run, into the same folder: $example/second_run/result.txt"
cp "$example/second_run/result.txt" "$work/result.txt"
run
reports=$(find "$work" -name '*.html' | sort)
if [ -n "$reports" ]; then
  echo "HTML reports:"
  echo "$reports" | sed 's/^/  /'
  echo "Open the test context page first; its top says what changed since the first run:"
  echo "  $work/out/MotorTests.html"
else
  echo "No HTML report was written; the XML reports are in $work/out."
fi
