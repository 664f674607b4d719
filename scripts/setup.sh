#!/usr/bin/env bash
# Installs what building and testing quallo needs on a Debian machine, and does
# nothing when everything is already there. Run as root it installs the missing
# packages itself; otherwise it prints the one command that does and fails.
#
#   bash scripts/setup.sh --program   only what building and running quallo
#                                     needs: compiler, CMake, libxml2, ICU, xsltproc
#   bash scripts/setup.sh [build folder]...
#                                     that and what the tests need besides
#
# For each build folder given, it also installs the packages of the browser
# test's page checks, the accessibility audit and the HTML checker
# (tests/browser/audit/package.json, pinned by its package-lock.json), into
# <build folder>/page-audit/node_modules, where the browser test looks for
# them. Their install scripts are not run: the checker's would fetch a Java
# of its own, and Debian's is used instead. A folder whose packages match the
# lock file is left as it is, so a second run needs no network.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

program_only=0
if [ "${1:-}" = --program ]; then
  program_only=1
  shift
fi

# Building and running quallo.
packages=(g++ cmake make pkg-config libxml2-dev libicu-dev xsltproc)
# Its tests.
[ $program_only = 1 ] || packages+=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libxml2-utils
  dpkg-dev lintian man-db   # cpack's .deb (dpkg-shlibdeps), its checker, its manual page
  devscripts                # hardening-check of the packaged program
  clang libclang-rt-14-dev  # the fuzz targets (libFuzzer)
  valgrind
  chromium fonts-noto-cjk   # the browser test of the HTML pages
  default-jre-headless      # the HTML checker of the pages (vnu.jar) runs on Java
  python3 python3-junitparser  # a JUnit consumer reads the JUnit documents
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [ "$status" != "install ok installed" ]; then
    missing+=("$package")
  fi
done
# The accessibility audit runs on Node.js: Debian's, where the machine has no
# node of its own (a node installed otherwise brings its npm along).
if [ $program_only = 1 ]; then
  :
elif ! command -v node >/dev/null 2>&1; then
  missing+=(nodejs npm)
elif ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "quallo needs these packages: ${missing[*]}"
    echo "Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi
  echo "Installing ${missing[*]} ..."
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq </dev/null
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
fi

audit=$root/tests/browser/audit
for build in "$@"; do
  target=$build/page-audit
  # The copy of the lock file is made only once the install succeeded.
  if cmp -s "$audit/package-lock.json" "$target/installed-package-lock.json" && [ -d "$target/node_modules" ]; then
    continue
  fi
  echo "Installing the page checks' packages into $target ..."
  mkdir -p "$target"
  rm -f "$target/installed-package-lock.json"
  cp "$audit/package.json" "$audit/package-lock.json" "$target/"
  (cd "$target" && npm ci --ignore-scripts --no-audit --no-fund --prefer-offline --loglevel=error </dev/null >/dev/null)
  cp "$audit/package-lock.json" "$target/installed-package-lock.json"
done
