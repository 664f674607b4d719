#!/usr/bin/env bash
# Runs scripts/check-globals.sh on the two scratch objects built beside the
# library, with the same compiler and flags: new_global.cpp.o, which holds
# state of every kind the check must refuse, and constants_only.cpp.o, which
# holds only constants it must let through. Prints each case's outcome and
# fails when one of them goes otherwise.
#
#   check_globals_test.sh CHECK_SCRIPT AR NEW_GLOBAL_OBJECT CONSTANTS_OBJECT
set -uo pipefail

check=$1
ar=$2
new_global=$3
constants=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$ar" qc "$scratch/process_wide.a" "$new_global" "$constants"

# The state in new_global.cpp, as the check names it.
all_state="scratch::runCount;scratch::seenNames;scratch::depth;scratch::lastTitle()::title;scratch::nextNumber()::number"
# The same with the ABI tag the demangled name of a function returning a
# std::string carries.
all_state_tagged="scratch::runCount;scratch::seenNames;scratch::depth;scratch::lastTitle[abi:cxx11]()::title;scratch::nextNumber()::number"

# One case a line: what it shows | the files checked (new, constants,
# archive) | the listed names, ';' between them, or "no list" for a file
# without the heading | the exit status | what the output must hold, ';'
# between | what it must not hold, ';' between. An empty output is written
# "nothing".
cases=(
  "a new global, thread-local and function-local static are each named with their object|new|-|1|new_global.cpp.o: scratch::runCount (;new_global.cpp.o: scratch::seenNames (;new_global.cpp.o: scratch::depth (;new_global.cpp.o: scratch::lastTitle()::title (;new_global.cpp.o: scratch::nextNumber()::number (|guard variable"
  "listed state passes, its guard variable with it|new|$all_state_tagged|0|nothing|"
  "a listed name no object holds fails, the rest passing|new|$all_state;scratch::removedCache|1|lists scratch::removedCache under|Mutable process-wide state;scratch::runCount"
  "constants, tables of pointers and <iostream> pass|constants|-|0|nothing|"
  "a library names the member that holds the state, and only that one|archive|-|1|process_wide.a[new_global.cpp.o]: scratch::runCount (|constants_only"
  "a file without the list is refused|new|no list|2|no \"### What stays process-wide\" section|"
)

write_list() {  # names separated by ';', "-" for none
  local names=$1
  if [ "$names" = "no list" ]; then
    printf '# quallo\n\n## Layout\n'
    return
  fi
  printf '# quallo\n\n### What stays process-wide\n\n| variable | why |\n|---|---|\n'
  [ "$names" = "-" ] && return
  local name
  IFS=';' read -ra names_list <<<"$names"
  for name in "${names_list[@]}"; do printf '| `%s` | kept for the test |\n' "$name"; done
  printf '\n## Next section\n\n| `scratch::notOnTheList` | below another heading |\n'
}

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r what files names want_status must must_not <<<"$entry"
  write_list "$names" >"$scratch/list.md"
  case $files in
    new) objects=("$new_global") ;;
    constants) objects=("$constants") ;;
    archive) objects=("$scratch/process_wide.a") ;;
  esac
  out=$(bash "$check" "$scratch/list.md" "${objects[@]}" 2>&1)
  status=$?
  problems=()
  [ "$status" = "$want_status" ] || problems+=("exit status $status, not $want_status")
  if [ "$must" = "nothing" ]; then
    [ -z "$out" ] || problems+=("printed something")
  else
    IFS=';' read -ra wanted <<<"$must"
    for text in "${wanted[@]}"; do
      grep -qF -- "$text" <<<"$out" || problems+=("no \"$text\"")
    done
  fi
  IFS=';' read -ra unwanted <<<"$must_not"
  for text in "${unwanted[@]}"; do
    [ -n "$text" ] || continue
    ! grep -qF -- "$text" <<<"$out" || problems+=("\"$text\" printed")
  done
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $what"
  else
    echo "FAILED: $what: $(IFS=','; echo "${problems[*]}")"
    sed 's/^/    /' <<<"$out"
    failures=1
  fi
done
exit $failures
