#!/usr/bin/env bash
# The Debian package: cpack makes it from the Linux build in build/, the test
# unpacks it into a scratch root (dpkg -x, nothing installed on the machine),
# checks what it declares and holds, has hardening-check find its program
# hardened and lintian (Debian's package checker) find neither an error nor a
# warning nor a hardening tag in it, shows its manual page, and runs the
# examples through the end-to-end runner with the packaged quallo command.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

(cd build && cpack -G DEB >/dev/null)
package=$(ls "$root"/build/quallo_*_amd64.deb)
echo "$package"

scratch=$root/build/package-root
rm -rf "$scratch"
dpkg -x "$package" "$scratch"

depends=$(dpkg-deb -f "$package" Depends)
for needed in xsltproc libxml2 libicu; do
  grep -q "$needed" <<<"$depends" || { echo "the package does not declare $needed: $depends"; exit 1; }
done
for file in usr/lib/quallo/quallo usr/lib/quallo/TestResult2ENU.xslt usr/lib/quallo/TestResultPage.xsl \
    usr/lib/quallo/quallo-report.css usr/share/man/man1/quallo.1.gz usr/share/doc/quallo/copyright \
    usr/share/doc/quallo/changelog.gz; do
  [ -f "$scratch/$file" ] || { echo "the package holds no $file"; exit 1; }
done
[ "$(readlink "$scratch/usr/bin/quallo")" = ../lib/quallo/quallo ] || { echo "usr/bin/quallo is no link to the program"; exit 1; }

# The packaged program is built with Debian's hardening: hardening-check
# (devscripts) must find a position-independent program with a protected
# stack, fortified functions, read-only relocations and immediate binding.
# Control-flow protection is asked for only where the C library's start
# files carry it: a program linked with start files that lack the marking
# (Debian 12's) cannot carry it either, whatever it is compiled with.
skip=()
readelf -n "$(gcc -print-file-name=Scrt1.o)" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK' || skip=(--nocfprotection)
hardening-check "${skip[@]}" "$scratch/usr/lib/quallo/quallo" || { echo "hardening-check finds the packaged program unhardened"; exit 1; }

# A tag that lintian counts as an error or a warning fails the check, and so
# does any of its hardening tags, which are informational: lintian is asked
# to show its informational, pedantic and experimental tags too, and every
# tag it reports is listed (without the explanations of --info).
if ! findings=$(lintian --fail-on error,warning --display-info --pedantic --display-experimental --info \
    "$package" 2>&1); then
  grep -v 'running with root privileges' <<<"$findings"
  echo "lintian finds errors or warnings in $package"
  exit 1
fi
tags=$(grep -E '^[EWIPXO]: ' <<<"$findings" || true)
[ -z "$tags" ] || echo "$tags"
if grep -q '^[A-Z]: [^ ]*: hardening-' <<<"$tags"; then
  echo "lintian finds the packaged program unhardened"
  exit 1
fi
echo "lintian: no error, no warning, no hardening tag"

bash tests/manual/manual_page_test.sh "$scratch/usr/share/man/man1/quallo.1.gz" "$root"

QUALLO_PROGRAM=$scratch/usr/bin/quallo build/e2e_tests --gtest_filter='*examples*' --gtest_brief=1
