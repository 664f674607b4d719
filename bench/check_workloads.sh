#!/usr/bin/env bash
# The workloads that leave their model leave it where their generators say,
# at sizes other than the benchmarks' own: runs quallo (with the processor
# that only leaves the end of a page) on small ones and checks each run's
# exit code and how many assertions its report lists (the walk ends at a
# refused token, so the count tells where the run left the model).
#
#   bench/check_workloads.sh QUALLO NOOP_PROCESSOR SOURCE_DIR
set -euo pipefail
quallo=${1:?usage: check_workloads.sh QUALLO NOOP_PROCESSOR SOURCE_DIR}
processor=${2:?usage: check_workloads.sh QUALLO NOOP_PROCESSOR SOURCE_DIR}
source=${3:?usage: check_workloads.sh QUALLO NOOP_PROCESSOR SOURCE_DIR}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/program"
cp "$quallo" "$work/program/quallo"
cp "$source"/stylesheets/*.xsl* "$work/program/"
cp "$processor" "$work/program/xsltproc"

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Runs quallo in DIR; prints its exit code and the assertions its report lists.
runIn() {
  local code=0
  (cd "$1" && "$work/program/quallo" $(cat args) >/dev/null) || code=$?
  echo "$code $(grep -c "<AssertionInfo " "$1/out/tc1.xml" || true)"
}

# The long description: several lengths, so that the shapes differ, each
# variant ending as its expected file says. A path that the matching
# refuses before its end ends "followed" and "unfinished" with 11.
for lines in 1000 30000 200000; do
  for variant in followed unfinished rejected; do
    dir=$work/long-$variant-$lines
    python3 "$source/bench/make_long_sd_workload.py" "$variant" "$lines" "$dir"
    [ "$(tr -d '\r' < "$dir/out/tc1.ver" | wc -l)" = $((lines + 1)) ] ||
      fail "long $variant $lines: the description has not $lines lines after its kind line"
    want="$(awk '$1 == "exit" {print $2}' "$dir/expected") $(awk '$1 == "assertions" {print $2}' "$dir/expected")"
    got=$(runIn "$dir")
    [ "$got" = "$want" ] || fail "long $variant $lines: exit code and assertions listed $got, expected $want"
  done
  # Both runs that stop short stop at the same token.
  cmp -s <(head -n -2 "$work/long-rejected-$lines/result.txt") \
    <(head -n -1 "$work/long-unfinished-$lines/result.txt") ||
    fail "long $lines: the rejected run does not follow the unfinished one up to its refused token"
done

# The loop layouts with a departure: the description of the loop layout, the
# log of the loop layout but for the one entry of round ROUNDS/2, and the
# walk ending there. An odd round count checks the middle as well.
for rounds in 40 41; do
  for model in sd chart; do
    for layout in loop left; do
      python3 "$source/bench/make_loop_workload.py" "$model" "$layout" "$rounds" 7 "$work/$model-$layout-$rounds"
    done
    loop=$work/$model-loop-$rounds left=$work/$model-left-$rounds
    cmp -s "$loop/out/tc1.ver" "$left/out/tc1.ver" || fail "$model $rounds: left has another description"
    # The log's first lines are the header and the start; an SD log then
    # has its first token before round 0.
    first=$([ "$model" = sd ] && echo 4 || echo 3)
    changed=$(diff "$loop/result.txt" "$left/result.txt" | grep -c '^[<>]' || true)
    line=$(diff "$loop/result.txt" "$left/result.txt" | head -1 || true)
    [ "$changed" = 2 ] && [ "$line" = "$((first + rounds / 2))c$((first + rounds / 2))" ] ||
      fail "$model $rounds: left changes $changed log lines ($line), not the one of round $((rounds / 2))"
    before=$([ "$model" = sd ] && echo 1 || echo 0)
    want="11 $((before + rounds / 2 + 1))"
    got=$(runIn "$left")
    [ "$got" = "$want" ] || fail "$model left $rounds: exit code and assertions listed $got, expected $want"
    got=$(runIn "$loop")
    [ "${got%% *}" = 0 ] || fail "$model loop $rounds: exit code ${got%% *}, expected 0"
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "every workload leaves its model where it says"
