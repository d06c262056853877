#!/usr/bin/env bash
# Makes the packages of a configured build folder and checks what they hold:
# the .deb holds the program, its compressed manual page, the copyright file
# and the changelog, with its dependencies read from the shared libraries, and
# lintian (where installed) finds no error and no warning in it; the .tar.gz
# holds the program, its manual page and the licence; the program of each runs
# and names the build's version. Then the source package (dist) of the commit
# checked out: unpacked in a scratch folder, built there with the README's
# command and packed by cpack, it must give packages byte for byte those of
# BUILD_DIR, and a second dist the same source package.
# BUILD_DIR is a build of the default type without options that change the
# code (no sanitizers): the check compares it with a build of the defaults.
# A compiler launcher that rewrites paths (ccache's base_dir) defeats the
# comparison; CI builds without one.
# Usage: bash tests/package_check.sh BUILD_DIR [JOBS]
set -euo pipefail
build=$(cd "${1:?usage: package_check.sh BUILD_DIR [JOBS]}" && pwd)
jobs=${2:-$(nproc)}
cmake --build "$build" --target package >/dev/null

fail() { echo "package check: $*" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
shopt -s nullglob
debs=("$build"/quellor_"$version"_*.deb)
tars=("$build"/quellor-"$version"-*.tar.gz)
[ ${#debs[@]} -eq 1 ] || fail "expected one .deb of version $version in $build"
[ ${#tars[@]} -eq 1 ] || fail "expected one .tar.gz of version $version in $build"
deb=${debs[0]}
tar=${tars[0]}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

listing=$(dpkg -c "$deb")
for file in ./usr/bin/quellor ./usr/share/man/man1/quellor.1.gz \
  ./usr/share/doc/quellor/copyright ./usr/share/doc/quellor/changelog.gz; do
  grep -q " $file\$" <<<"$listing" || fail "$deb lacks $file"
done
depends=$(dpkg-deb --field "$deb" Depends)
grep -q 'libc6' <<<"$depends" || fail "the .deb names no libc6 among its dependencies: $depends"
dpkg-deb -x "$deb" "$scratch/deb"
[ "$("$scratch/deb/usr/bin/quellor" --version | head -1)" = "quellor $version" ] ||
  fail "the program of the .deb does not say it is version $version"
gzip -dc "$scratch/deb/usr/share/man/man1/quellor.1.gz" |
  grep -q "^\.TH QUELLOR 1 \"[^\"]*\" \"Quellor $version\"" ||
  fail "the manual page of the .deb does not name version $version"
grep -q '^License: Expat$' "$scratch/deb/usr/share/doc/quellor/copyright" ||
  fail "the copyright file of the .deb gives no Expat licence"
gzip -dc "$scratch/deb/usr/share/doc/quellor/changelog.gz" | head -1 |
  grep -q "^quellor ($version) " || fail "the changelog of the .deb does not begin at version $version"
if command -v lintian >/dev/null; then
  # --fail-on: an error or a warning ends the check, with lintian's report.
  lintian --fail-on error,warning "$deb" 2>/dev/null || fail "lintian finds fault with $deb"
  lintian_note="lintian finds no error or warning"
else
  lintian_note="lintian not installed"
fi

mkdir "$scratch/tar"
tar -xzf "$tar" -C "$scratch/tar"
root=("$scratch"/tar/quellor-"$version"-*)
for file in bin/quellor share/man/man1/quellor.1 share/doc/quellor/LICENSE; do
  [ -f "${root[0]}/$file" ] || fail "$tar lacks $file"
done
[ "$("${root[0]}/bin/quellor" --version | head -1)" = "quellor $version" ] ||
  fail "the program of the .tar.gz does not say it is version $version"
cmp -s "${root[0]}/share/doc/quellor/LICENSE" "$(dirname "$0")/../LICENSE" ||
  fail "the licence of the .tar.gz is not LICENSE"

# The source package, twice: the same bytes.
cmake --build "$build" --target dist >/dev/null
dist=$build/quellor-$version.tar.gz
[ -f "$dist" ] || fail "the dist target made no $dist"
cp "$dist" "$scratch/first-dist.tar.gz"
cmake --build "$build" --target dist >/dev/null
cmp -s "$dist" "$scratch/first-dist.tar.gz" || fail "two runs of dist differ"

# Built from the source package in another folder: the same packages.
mkdir "$scratch/source"
tar -xzf "$dist" -C "$scratch/source"
(
  cd "$scratch/source/quellor-$version"
  # The package target, as the README gives it: cpack alone would first build
  # everything left unbuilt one file at a time.
  cmake -S . -B build >/dev/null &&
    cmake --build build -j"$jobs" --target package >/dev/null
) || fail "the source package does not build with the README's commands"
for package in "$deb" "$tar"; do
  cmp -s "$package" "$scratch/source/quellor-$version/build/$(basename "$package")" ||
    fail "$(basename "$package") built from the source package differs from that of $build"
done

echo "package check: $(basename "$deb") (Depends: $depends; $lintian_note) and" \
  "$(basename "$tar") hold the program, its manual page and its licence;" \
  "$(basename "$dist") builds them again byte for byte in another folder"
