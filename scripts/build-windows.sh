#!/usr/bin/env bash
# Builds quallo.exe for 64-bit Windows on a Debian machine and lays out the
# folder a Windows user unpacks:
#
#   build-windows/quallo-<version>-windows-x86_64/   quallo.exe, xsltproc.exe,
#       the stylesheets, the pages' style file, README.txt, LICENSE.txt and
#       THIRD-PARTY-NOTICES.txt
#   build-windows/quallo-<version>-windows-x86_64.zip
#
# It installs what is missing (MinGW-w64, Wine, zip and unzip, the tools that fetch
# source packages), fetches the source packages of libxml2 and libxslt of the
# versions the Linux build uses from the Debian archive the machine already
# uses, and builds them, and GoogleTest from the source Debian ships, as
# static libraries into build-windows/deps (once: a later run finds them
# there). Then it builds quallo.exe and its tests. Everything is linked
# statically: the programs need no DLL beside them. The notices of what they
# are linked with are taken from the fetched sources and from the installed
# compiler's own files, so that they always belong to the shipped versions.
#
#   QUALLO_WINDOWS_TESTS=OFF   build quallo.exe only, not its tests
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
deps=$out/deps
prefix=$deps/prefix
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 2 ] && jobs=2
tests=${QUALLO_WINDOWS_TESTS:-ON}

bash scripts/setup.sh

# --- packages -----------------------------------------------------------------
packages=(g++-mingw-w64-x86-64-posix wine wine64 zip unzip dpkg-dev)
missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done

# apt-get source needs a deb-src entry for the archive the machine installs
# its packages from: made from its own deb entries.
source_list=/etc/apt/sources.list.d/quallo-sources.sources
need_sources=0
[ -d "$deps/src" ] && [ -f "$deps/versions" ] || need_sources=1
compgen -G "$deps/src/mingw-w64-*/winpthreads-COPYING" >/dev/null || need_sources=1
if [ $need_sources -eq 1 ] && ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The Windows build needs a deb-src entry in /etc/apt/sources.list.d/ for apt-get source (run as root to have it added)."
    exit 1
  fi
  {
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] && [ "$file" != "$source_list" ] || continue
      # deb822 stanzas: each "Types: deb" stanza again as "Types: deb-src".
      awk 'BEGIN { RS = ""; ORS = "\n\n" } /Types:[ \t]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
    done
  } > "$source_list.new"
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > /etc/apt/sources.list.d/quallo-sources.list
  fi
  if [ -s "$source_list.new" ]; then mv "$source_list.new" "$source_list"; else rm -f "$source_list.new"; fi
  update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ "${update:-0}" -eq 1 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The Windows build needs these packages: ${missing[*]}"
    echo "Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq </dev/null
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing ${missing[*]} ..."
    apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
  fi
fi

# --- libxml2, libxslt, GoogleTest -------------------------------------------------
# The versions of the libraries the Linux build links (their source packages).
xml2_version=$(dpkg-query -W -f='${source:Version}' libxml2-dev)
xslt_version=$(dpkg-query -W -f='${source:Version}' xsltproc)
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
wanted="libxml2 $xml2_version
libxslt $xslt_version
googletest $gtest_version"

cross_cmake() {
  cmake -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQUALLO_WINDOWS_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
}

if [ "$(cat "$deps/versions" 2>/dev/null)" != "$wanted" ]; then
  echo "Building libxml2 $xml2_version, libxslt $xslt_version and GoogleTest $gtest_version for Windows ..."
  rm -rf "$deps"
  mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get source -qq "libxml2=$xml2_version" "libxslt=$xslt_version" </dev/null >/dev/null 2>&1) || {
    echo "apt-get source libxml2=$xml2_version libxslt=$xslt_version failed"
    exit 1
  }
  xml2_src=$(find "$deps/src" -maxdepth 1 -type d -name 'libxml2-*' | head -n 1)
  xslt_src=$(find "$deps/src" -maxdepth 1 -type d -name 'libxslt-*' | head -n 1)

  # libxml2 with what the reports need: no iconv (Windows has none; UTF-8,
  # UTF-16 and Latin-1 are built in), no network, no compression, no ICU.
  cross_cmake -S "$xml2_src" -B "$deps/build-libxml2" \
    -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_ICU=OFF -DLIBXML2_WITH_LZMA=OFF -DLIBXML2_WITH_ZLIB=OFF \
    -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_TESTS=OFF -DLIBXML2_WITH_PROGRAMS=OFF \
    -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF
  cmake --build "$deps/build-libxml2" -j"$jobs" --target install >/dev/null

  # xsltproc takes the name after -o as a URI on Windows: it makes
  # "C:\out\tc1.html" into "file:/C:/out/tc1.html", which libxml2 then opens
  # for writing as a relative file name, so no page is ever written to an
  # absolute path with backslashes. The shipped processor takes the name as
  # the file name it is, as it does everywhere else (and as it reads its
  # input files).
  grep -q 'output = (char \*) xmlCanonicPath((xmlChar \*) argv\[i\]);' "$xslt_src/xsltproc/xsltproc.c" || {
    echo "xsltproc.c: the -o handling is not where it was expected"
    exit 1
  }
  sed -i 's/output = (char \*) xmlCanonicPath((xmlChar \*) argv\[i\]);/output = NULL;/' "$xslt_src/xsltproc/xsltproc.c"

  cross_cmake -S "$xslt_src" -B "$deps/build-libxslt" \
    -DLIBXSLT_WITH_PYTHON=OFF -DLIBXSLT_WITH_CRYPTO=OFF -DLIBXSLT_WITH_TESTS=OFF -DLIBXSLT_WITH_PROFILER=OFF \
    -DCMAKE_EXE_LINKER_FLAGS=-static
  cmake --build "$deps/build-libxslt" -j"$jobs" --target install >/dev/null

  cross_cmake -S /usr/src/googletest -B "$deps/build-googletest" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
  cmake --build "$deps/build-googletest" -j"$jobs" --target install >/dev/null
  rm -rf "$deps/build-libxml2" "$deps/build-libxslt" "$deps/build-googletest"
  echo "$wanted" > "$deps/versions"
fi

# The MinGW-w64 runtime both programs are linked with: the licence texts of
# the source package of the installed runtime (only those two files are
# taken out of it).
mingw_version=$(dpkg-query -W -f='${source:Version}' mingw-w64-x86-64-dev)
mingw_notices=$deps/src/mingw-w64-$mingw_version
if [ ! -f "$mingw_notices/COPYING.MinGW-w64-runtime.txt" ] || [ ! -f "$mingw_notices/winpthreads-COPYING" ]; then
  rm -rf "$mingw_notices" "$deps/src/mingw-w64-download"
  mkdir -p "$deps/src/mingw-w64-download" "$mingw_notices"
  (cd "$deps/src/mingw-w64-download" && apt-get source -qq --download-only "mingw-w64=$mingw_version" </dev/null >/dev/null 2>&1) || {
    echo "apt-get source mingw-w64=$mingw_version failed"
    exit 1
  }
  orig=$(ls "$deps"/src/mingw-w64-download/mingw-w64_*.orig.tar.* | grep -v '\.asc$')
  tar -xf "$orig" -C "$deps/src/mingw-w64-download" --wildcards \
    '*/COPYING.MinGW-w64-runtime/COPYING.MinGW-w64-runtime.txt' '*/mingw-w64-libraries/winpthreads/COPYING'
  cp "$deps"/src/mingw-w64-download/*/COPYING.MinGW-w64-runtime/COPYING.MinGW-w64-runtime.txt "$mingw_notices/"
  cp "$deps"/src/mingw-w64-download/*/mingw-w64-libraries/winpthreads/COPYING "$mingw_notices/winpthreads-COPYING"
  rm -rf "$deps/src/mingw-w64-download"
fi

# --- quallo.exe and its tests -------------------------------------------------------
build=$out/quallo
cmake -S . -B "$build" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQUALLO_WINDOWS_DEPS="$prefix" \
  -DCMAKE_BUILD_TYPE=Release -DQUALLO_WERROR=ON -DQUALLO_BUILD_TESTS="$tests" \
  -DQUALLO_XSLTPROC="$prefix/bin/xsltproc.exe" >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null

# --- the folder a Windows user unpacks, and its zip -------------------------------------
version=$(sed -n 's/^project(quallo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=quallo-$version-windows-x86_64
rm -rf "${out:?}/$name" "$out/$name.zip"
mkdir -p "$out/$name"
cp "$build/quallo.exe" "$prefix/bin/xsltproc.exe" stylesheets/*.xslt stylesheets/*.xsl "$build/quallo-report.css" \
  "$out/$name/"
# Windows users read the texts in Notepad: CR LF line ends.
crlf() { sed 's/$/\r/'; }
sed "s/@VERSION@/$version/g" packaging/windows/README.txt | crlf > "$out/$name/README.txt"
crlf < LICENSE > "$out/$name/LICENSE.txt"

# The notices of everything the two programs are linked with, as their
# licences ask of every copy: libxml2 and libxslt from their source packages
# (fetched above), the MinGW-w64 runtime from its source package, and the GCC
# Runtime Library Exception, under which libstdc++, libgcc and libssp (the
# stack protector's and _FORTIFY_SOURCE's checks in quallo.exe) are linked in,
# from the copyright file of the installed cross compiler's package.
xml2_src=$(find "$deps/src" -maxdepth 1 -type d -name 'libxml2-*' | head -n 1)
xslt_src=$(find "$deps/src" -maxdepth 1 -type d -name 'libxslt-*' | head -n 1)
gcc_copyright=/usr/share/doc/gcc-mingw-w64-base/copyright
gcc_version=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix-runtime)
exception=$(awk '/^GCC RUNTIME LIBRARY EXCEPTION$/ {inside = 1} inside {print} inside && /requirements of the license of GCC\.$/ {exit}' "$gcc_copyright")
for text in "$xml2_src/Copyright" "$xslt_src/Copyright" "$mingw_notices/COPYING.MinGW-w64-runtime.txt" \
    "$mingw_notices/winpthreads-COPYING"; do
  [ -s "$text" ] || { echo "no licence text at $text"; exit 1; }
done
grep -q 'requirements of the license of GCC\.$' <<<"$exception" || {
  echo "$gcc_copyright holds no GCC Runtime Library Exception"
  exit 1
}
notice() {  # title, origin, text file
  printf '\n\n%s\n%s\n' "$1" "$(printf '%s' "$1" | tr '[:print:]' '=')"
  printf 'Taken from %s.\n\n' "$2" | fold -s -w 78 | sed 's/ *$//'
  cat "$3"
}
{
  echo "Third-party notices for quallo $version for Windows"
  echo
  echo "quallo.exe and xsltproc.exe are linked statically with the parts below; their"
  echo "licences ask that these notices go with every copy of them."
  echo
  echo "  quallo.exe    libxml2, the MinGW-w64 runtime with winpthreads, and the GCC"
  echo "                runtime libraries libstdc++, libgcc and libssp"
  echo "  xsltproc.exe  libxslt with libexslt (and xsltproc itself, which is part of"
  echo "                libxslt), libxml2, the MinGW-w64 runtime with winpthreads,"
  echo "                and libgcc"
  notice "libxml2 ${xml2_version%-*}" "the file Copyright of the Debian source package libxml2 $xml2_version" \
    "$xml2_src/Copyright"
  notice "libxslt and libexslt ${xslt_version%-*}" \
    "the file Copyright of the Debian source package libxslt $xslt_version; xsltproc.exe is built from it with one change, to how it takes the file name after -o" \
    "$xslt_src/Copyright"
  notice "MinGW-w64 runtime ${mingw_version%-*}" \
    "COPYING.MinGW-w64-runtime/COPYING.MinGW-w64-runtime.txt of the Debian source package mingw-w64 $mingw_version" \
    "$mingw_notices/COPYING.MinGW-w64-runtime.txt"
  notice "winpthreads (MinGW-w64 ${mingw_version%-*})" \
    "mingw-w64-libraries/winpthreads/COPYING of the Debian source package mingw-w64 $mingw_version" \
    "$mingw_notices/winpthreads-COPYING"
  notice "GCC runtime libraries (libstdc++, libgcc, libssp) of MinGW-w64 GCC $gcc_version" \
    "$gcc_copyright of the Debian package gcc-mingw-w64-base; they are under the GNU General Public License, version 3, with the GCC Runtime Library Exception below, which lets a program compiled with GCC be conveyed under terms of its own choice" \
    <(printf '%s\n' "$exception")
} | crlf > "$out/$name/THIRD-PARTY-NOTICES.txt"
(cd "$out" && zip -qr "$name.zip" "$name")
echo "$out/$name.zip"
