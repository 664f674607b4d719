#!/usr/bin/env bash
# Checks, in the built objects, that the code keeps no mutable state of its own
# beyond a listed few: a run's values are handed down from the driver, so a
# variable that outlives a call (at namespace scope, a static data member or a
# function's static, thread-local or not) could carry one run's or one test's
# values into the next. Every symbol that lies in a writable data section
# (.data, .bss, .tdata, .tbss and their per-symbol .data.*, .bss.*, ...
# forms) must be listed in the markdown file given first, in the table under
# the heading "### What stays process-wide": one row per variable, its
# demangled name in backticks in the first cell, as this script prints it
# (ABI tags such as [abi:cxx11] may be left out), why it cannot change a
# result in the next. Constant tables do not count: they lie in .rodata, or
# in .data.rel.ro when they hold pointers the loader fills in before main.
#
# Prints every unlisted symbol with the object that holds it, and every listed
# symbol that no object holds any more, and fails when there is one of either.
#
#   scripts/check-globals.sh LIST.md LIBRARY.a|OBJECT.o...
#
# nm and c++filt are GNU binutils' (NM and CXXFILT choose others). Exit status:
# 0 all listed, 1 a symbol unlisted or a listed one gone, 2 bad arguments.
set -euo pipefail
export LC_ALL=C

if [ $# -lt 2 ]; then
  echo "usage: $0 LIST.md LIBRARY.a|OBJECT.o..." >&2
  exit 2
fi
list=$1
shift
nm=${NM:-nm}
cxxfilt=${CXXFILT:-c++filt}
heading='### What stays process-wide'

if [ ! -f "$list" ]; then
  echo "$list: no such file" >&2
  exit 2
fi

# The listed names: the first backticked text of each table row under the
# heading, up to the next heading. The heading row and the rule below it have
# no backticks in their first cell.
if ! grep -qxF "$heading" "$list"; then
  echo "$list: no \"$heading\" section with the list of process-wide symbols" >&2
  exit 2
fi
listed=$(awk -v heading="$heading" '
  $0 == heading { inside = 1; next }
  inside && /^#/ { exit }
  inside && /^[[:space:]]*\|/ {
    split($0, cells, "|")
    if (match(cells[2], /`[^`]+`/)) print substr(cells[2], RSTART + 1, RLENGTH - 2)
  }' "$list")

# A compiler writes some names with an ABI tag ("name[abi:cxx11]") and another
# without; the tag adds nothing to which variable it is.
normalise() { sed -e 's/\[abi:[^]]*\]//g'; }

# Each defined symbol in a writable data section, as
# "object<TAB>section<TAB>size<TAB>mangled name". Common symbols (*COM*) are
# writable too: they are uninitialised variables the linker places in .bss.
found=$("$nm" -f sysv --defined-only "$@" 2>/dev/null | awk -F'|' '
  /^Symbols from / {
    object = $0
    sub(/^Symbols from /, "", object)
    sub(/:$/, "", object)
    sub(/.*\//, "", object)
    next
  }
  NF < 7 { next }
  {
    name = $1; section = $7; size = $5
    gsub(/^[[:space:]]+|[[:space:]]+$/, "", name)
    gsub(/^[[:space:]]+|[[:space:]]+$/, "", section)
    gsub(/[[:space:]]/, "", size)
    if (section ~ /^\.data\.rel\.ro(\.|$)/) next
    if (section !~ /^\.(data|bss|tdata|tbss)(\.|$)/ && section != "*COM*") next
    # What the compiler and its runtime add, which holds no value of ours:
    # - DW.ref.<routine>: the pointer through which the unwind tables of
    #   position-independent code reach the exception personality routine;
    #   it is filled in when the program is linked or loaded, and nothing
    #   writes it again.
    if (name ~ /^DW\.ref\./) next
    # - std::__ioinit: the empty object each file that includes <iostream>
    #   has, whose constructor makes std::cout and the rest ready to use.
    if (name == "_ZStL8__ioinit") next
    # - __odr_asan...: the byte AddressSanitizer adds beside each global to
    #   find one defined twice; the global itself is listed under its name.
    if (name ~ /^__odr_asan/) next
    # - __unnamed_N: the name clang gives data it makes itself, such as
    #   AddressSanitizer'"'"'s table of the globals it watches; a name of ours
    #   cannot begin with two underscores.
    if (name ~ /^__unnamed_[0-9]+$/) next
    print object "\t" section "\t" size "\t" name
  }') || {
  "$nm" -f sysv --defined-only "$@" >/dev/null  # again, to show nm's own message
  exit 2
}

# Demangled, with a static's guard variable (which only says whether the
# static was made yet) counted as the static itself, and shown as the static
# where the object holds both.
if [ -n "$found" ]; then
  demangled=$(cut -f4 <<<"$found" | "$cxxfilt" | normalise)
  found=$(paste <(cut -f1-3 <<<"$found") <(printf '%s\n' "$demangled") | awk -F'\t' -v OFS='\t' '
    { guard = sub(/^guard variable for /, "", $4); print $1, $4, guard, $2, $3 }' |
    sort -t$'\t' -k1,1 -k2,2 -k3,3n | awk -F'\t' -v OFS='\t' '!seen[$1 FS $2]++ { print $1, $4, $5, $2 }')
fi
listed_names=$(normalise <<<"$listed" | sed '/^$/d' | sort -u)
found_names=$(cut -f4 <<<"$found" | sed '/^$/d' | sort -u)

status=0
while IFS=$'\t' read -r object section size name; do
  [ -n "$name" ] || continue
  if ! grep -qxF -- "$name" <<<"$listed_names"; then
    [ $status -ne 0 ] || echo "Mutable process-wide state not listed under \"$heading\" in $list:"
    echo "  $object: $name ($section, $((16#${size:-0})) bytes)"
    status=1
  fi
done <<<"$found"

while IFS= read -r name; do
  [ -n "$name" ] || continue
  if ! grep -qxF -- "$name" <<<"$found_names"; then
    echo "$list lists $name under \"$heading\", but no object holds it any more; take it off the list."
    status=1
  fi
done <<<"$listed_names"

exit $status
