#!/usr/bin/env bash
# Sets up what is missing, builds quallo and runs it on the example shipped in
# examples/motor_drive, then says where its reports are.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" >/dev/null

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

set +e
(cd "$work" && "$root/build/quallo" "${arguments[@]}")
code=$?
set -e
echo
echo "quallo ended with exit code $code."
reports=$(find "$work" -name '*.html' | sort)
if [ -n "$reports" ]; then
  echo "HTML reports:"
  echo "$reports" | sed 's/^/  /'
else
  echo "No HTML report was written; the XML reports are in $work/out."
fi
