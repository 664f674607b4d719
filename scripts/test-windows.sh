#!/usr/bin/env bash
# The Windows leg of the test command: builds quallo.exe, its tests and the
# zip (scripts/build-windows.sh), runs the unit tests and every end-to-end
# case under Wine, then unpacks the zip into a folder whose path holds a blank
# and a non-ASCII letter and runs the examples from there: through the
# end-to-end runner (exit code, standard output, the XML reports against the
# Linux ones, the HTML pages beside them) and in Chromium (the browser tests
# of the Linux build, their accessibility audit and HTML check among them, on
# the pages that quallo.exe made). Needs the Linux build in build/ for the
# browser tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 2 ] && jobs=2

bash scripts/build-windows.sh
build=$root/build-windows/quallo
# The tests run under Wine two at a time. Two Wine processes that find no
# prefix both start making one, and one of them may then fail to reach the
# other's server: the prefix is made here first, once, and its server left
# to finish.
WINEPREFIX=$build/wine WINEDEBUG=-all wineboot -i >/dev/null 2>&1
WINEPREFIX=$build/wine wineserver -w
ctest --test-dir "$build" -j"$jobs" --output-on-failure

zip=$(ls "$root"/build-windows/quallo-*-windows-x86_64.zip)
unpacked="$root/build-windows/unpacked/Prüfstand Werkzeuge"
rm -rf "$root/build-windows/unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && unzip -q "$zip")
folder=$(ls -d "$unpacked"/quallo-*-windows-x86_64)

# The zip carries quallo's licence and the notices of everything its two
# programs are linked with, and its README names the version and the licence.
version=$(sed -n 's/^project(quallo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
tr -d '\r' < "$folder/LICENSE.txt" | cmp -s - LICENSE || { echo "the zip's LICENSE.txt is not LICENSE"; exit 1; }
for part in "libxml2 " "libxslt and libexslt " "MinGW-w64 runtime " "winpthreads " "GCC runtime libraries " \
    "Permission is hereby granted" "GCC RUNTIME LIBRARY EXCEPTION"; do
  grep -q "^$part" "$folder/THIRD-PARTY-NOTICES.txt" || { echo "THIRD-PARTY-NOTICES.txt lacks \"$part\""; exit 1; }
done
for needed in "quallo $version" "Apache License, Version 2.0" LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  grep -qF "$needed" "$folder/README.txt" || { echo "README.txt does not name $needed"; exit 1; }
done
echo "the zip holds LICENSE.txt and THIRD-PARTY-NOTICES.txt"
export WINEPREFIX=$build/wine WINEDEBUG=-all

# Wine shows the machine's root as the drive Z:.
QUALLO_PROGRAM="Z:$(printf '%s' "$folder/quallo.exe" | tr / '\\')" \
  wine "$build/e2e_tests.exe" --gtest_filter='*examples*' --gtest_brief=1

if [ -x build/browser_tests ]; then
  wrapper=$root/build-windows/quallo-from-zip
  printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$folder/quallo.exe" > "$wrapper"
  chmod +x "$wrapper"
  # The end-to-end reports' audit and HTML check render stored XML with
  # xsltproc and do not involve the program: the Linux run has done them.
  QUALLO_PROGRAM=$wrapper build/browser_tests --gtest_brief=1 \
    --gtest_filter='-*EndToEndReportsPassTheAccessibilityAudit*:*EndToEndReportsPassTheHtmlChecker*'

fi
