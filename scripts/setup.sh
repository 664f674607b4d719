#!/usr/bin/env bash
# Installs what building and testing quallo needs on a Debian machine, and does
# nothing when everything is already there. Run as root it installs the missing
# packages itself; otherwise it prints the one command that does and fails.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libxml2-dev libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
  xsltproc libxml2-utils
  dpkg-dev                  # cpack's .deb (dpkg-shlibdeps)
  clang libclang-rt-14-dev  # the fuzz targets (libFuzzer)
  valgrind
  chromium fonts-noto-cjk   # the browser test of the HTML pages
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [ "$status" != "install ok installed" ]; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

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
