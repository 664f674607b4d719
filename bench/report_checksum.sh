#!/usr/bin/env bash
# Prints one checksum over the XML report files in DIR, in name order, with
# the attributes that depend on the moment and the machine emptied: the
# report time and the user, machine and system names of the header.
set -euo pipefail
dir=${1:?usage: report_checksum.sh DIR}
cd "$dir"
shopt -s nullglob
files=(*.xml)
if [ ${#files[@]} -eq 0 ]; then echo "no-xml-files"; exit 0; fi
{
  printf '%s\n' "${files[@]}" | LC_ALL=C sort
  printf '%s\n' "${files[@]}" | LC_ALL=C sort | xargs sed -s -E \
    '1,6s/ (time|userName|machineName|osVersion)="[^"]*"/ \1=""/g'
} | sha256sum | cut -d' ' -f1
