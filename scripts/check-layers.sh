#!/usr/bin/env bash
# Checks that the folders of src/ depend on each other only downward: a file
# may include headers of its own folder and of folders on a lower floor, never
# of a higher floor nor of another folder on its own floor. The floors, from
# the bottom up, follow a report run: the operating system and the shared
# settings and utilities; the catalogue; the execution log, the SD
# description and the chart; the test description that makes a test case's
# model of them; the verdict rules; the report; its rendering and its history
# (side by side); the driver on top, included by nobody. Below the report, no file includes libxml2. Prints
# every include that breaks the order and fails when there is one.
#
#   scripts/check-layers.sh [SOURCE_ROOT]
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root/src"

floors=(
  "platform"
  "util"
  "catalogue"
  "execlog sdverify chartverify"
  "model"
  "verify"
  "report"
  "render history"
  "driver"
)

declare -A floorOf
for index in "${!floors[@]}"; do
  for folder in ${floors[$index]}; do floorOf[$folder]=$index; done
done

status=0
for folder in */; do
  folder=${folder%/}
  if [ -z "${floorOf[$folder]+set}" ]; then
    echo "src/$folder: a folder with no floor; add it to scripts/check-layers.sh"
    status=1
  fi
done

while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  header=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"${rest#*:}")
  [ -n "$header" ] || continue
  from=${file%%/*}
  to=${header%%/*}
  [ "$to" != "$header" ] || continue  # a header beside the file, not one of src/
  [ "$from" = "$to" ] && continue
  if [ -z "${floorOf[$to]+set}" ]; then
    continue  # a test helper's header, found through its own include path
  fi
  if [ "${floorOf[$to]}" -ge "${floorOf[$from]}" ]; then
    echo "src/$file:$line: $from includes $header from the same or a higher floor"
    status=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' .  | sed 's#^\./##')

# The XML library belongs to the report and what stands above it: the
# verdict and everything it is decided from build and test without it.
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  from=${file%%/*}
  [ -n "${floorOf[$from]+set}" ] || continue
  if [ "${floorOf[$from]}" -lt "${floorOf[report]}" ]; then
    echo "src/$file:$line: $from includes libxml2, which only report and the floors above it use"
    status=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*<libxml/' . | sed 's#^\./##')

exit $status
