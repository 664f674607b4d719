#!/usr/bin/env bash
# The manual page as a reader sees it: `man` shows it without a complaint of
# its formatter, in lines that fit a terminal of 80 columns, and it names
# every option the command line reads and every exit code the program ends
# with, the files it reads and writes, and where it looks for its
# stylesheets and its processor.
#
#   manual_page_test.sh PAGE SOURCE_DIR     (PAGE: quallo.1 or quallo.1.gz)
set -uo pipefail
page=$1
source=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>"${TMPDIR:-/tmp}/man-warnings.$$")
warnings=$(cat "${TMPDIR:-/tmp}/man-warnings.$$"); rm -f "${TMPDIR:-/tmp}/man-warnings.$$"
[ -n "$text" ] || fail "man shows nothing for $page"
[ -z "$warnings" ] || fail "the formatter complains: $warnings"

# The text of one section: from its heading to the next heading.
section() { awk -v name="$1" '/^[A-Z][A-Z ]*$/ {inside = ($0 == name); next} inside' <<<"$text"; }

for heading in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" DIAGNOSTICS FILES ENVIRONMENT EXAMPLES "SEE ALSO"; do
  grep -qx "$heading" <<<"$text" || fail "no section $heading"
done
grep -q '^ *quallo - ' <<<"$(section NAME)" || fail "the NAME line is not 'quallo - ...'"

# Every option the command line reads, in the synopsis and described.
options=$(grep -o 'strcmp(option, "-[a-z]*")' "$source/src/driver/command_line.cpp" | grep -o '"-[a-z]*"' | tr -d '"')
[ -n "$options" ] || fail "no option found in src/driver/command_line.cpp"
synopsis=$(section SYNOPSIS)
described=$(section OPTIONS)
for option in $options; do
  grep -q -- "$option\b" <<<"$synopsis" || fail "the synopsis lacks $option"
  grep -q -- "^       $option " <<<"$described" || fail "OPTIONS does not describe $option"
done

# Every exit code, each with its meaning.
codes=$(sed -n 's/^constexpr int kExit[A-Za-z]* = \([0-9]*\);.*/\1/p' "$source/src/util/exit_codes.h")
[ -n "$codes" ] || fail "no exit code found in src/util/exit_codes.h"
status=$(section "EXIT STATUS")
for code in $codes; do
  grep -qE "^       $code +[A-Z]" <<<"$status" || fail "EXIT STATUS does not describe $code"
done

# Every message, as the program prints it.
diagnostics=$(section DIAGNOSTICS)
for message in "could not be read correctly." "could not be found in inofile." \
    "could not be created correctly." "Assertions could not be collected correctly" "Unexpected error in quallo"; do
  grep -q -- "$message" <<<"$diagnostics" || fail "DIAGNOSTICS lacks \"$message\""
done

# The files read and written, and where the stylesheets and the processor are found.
files=$(section FILES)$(section ENVIRONMENT)
for file in infofile resultfile ".ver" spec_jpegs result_jpegs ".xml" ".html" "history/" quallo-report.css \
    TestResult2ENU.xslt TestResult2JPN.xslt TestResultPage.xsl xsltproc PATH /usr/lib/quallo/; do
  grep -qF -- "$file" <<<"$files" || fail "FILES does not name $file"
done
# Every name a history is set aside under: each reason the history reader
# records, the numbered names and the folder's own.
reasons=$(sed -n 's/^ *return "\([a-z]*\)";$/\1/p' "$source/src/history/history_format.cpp")
[ -n "$reasons" ] || fail "no reason found in src/history/history_format.cpp"
for name in $(printf '.xml.%s ' $reasons) ".2" ".100" history.unused; do
  grep -qF -- "$name" <<<"$(section FILES)" || fail "FILES does not name $name"
done
grep -q 'xsltproc(1)' <<<"$(section "SEE ALSO")" || fail "SEE ALSO does not name xsltproc(1)"

wide=$(awk 'length($0) > 80' <<<"$text")
[ -z "$wide" ] || fail "lines wider than 80 columns: $wide"
# A hyphen that groff would set as a typographic one cannot be pasted into a shell.
grep -q $'\xe2\x80\x90' <<<"$text" && fail "a hyphen is shown as U+2010"

[ $failures -eq 0 ] && echo "the manual page $page shows everything"
[ $failures -eq 0 ]
