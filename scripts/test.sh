#!/usr/bin/env bash
# Sets up what is missing, builds quallo with warnings as errors and runs every
# test, and checks the Debian package (scripts/test-package.sh); then the
# Windows leg (scripts/test-windows.sh): quallo.exe cross-built with
# MinGW-w64, its tests and every end-to-end case under Wine, and the examples
# from the unpacked zip, their pages in Chromium; then builds and runs the
# Linux tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# (with LeakSanitizer: a leak fails the run); then builds the fuzz targets
# with clang and runs each for ten seconds from its corpus (fuzz/run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh build
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DQUALLO_WERROR=ON -DQUALLO_BUILD_TESTS=ON -DQUALLO_PAGE_AUDIT=ON
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure
# The .deb, unpacked into a scratch root, runs the examples.
bash scripts/test-package.sh

bash scripts/test-windows.sh

# The accessibility audit looks at pages that xsltproc makes alike in both
# builds: it runs in the first one only.
cmake -S . -B build-sanitize -DQUALLO_WERROR=ON -DQUALLO_BUILD_TESTS=ON -DQUALLO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQUALLO_PAGE_AUDIT=OFF
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize -j"$jobs" --output-on-failure

# Replays every fuzz corpus and explores a little further: about a minute.
bash fuzz/run.sh -t 10
