#!/usr/bin/env bash
# Makes the packages of a configured build folder and checks what they hold:
# the .deb lists the program, its manual page and the licence, with its
# dependencies read from the shared libraries; the .tar.gz holds the same;
# the program of each runs and names the build's version.
# Usage: bash tests/package_check.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: package_check.sh BUILD_DIR}
cmake --build "$build" --target package >/dev/null

fail() { echo "package check: $*" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
shopt -s nullglob
debs=("$build"/quellor_"$version"_*.deb)
tars=("$build"/quellor-"$version"-*.tar.gz)
[ ${#debs[@]} -eq 1 ] || fail "expected one .deb of version $version in $build"
[ ${#tars[@]} -eq 1 ] || fail "expected one .tar.gz of version $version in $build"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

listing=$(dpkg -c "${debs[0]}")
for file in ./usr/bin/quellor ./usr/share/man/man1/quellor.1 ./usr/share/doc/quellor/LICENSE; do
  grep -q " $file\$" <<<"$listing" || fail "${debs[0]} lacks $file"
done
depends=$(dpkg-deb --field "${debs[0]}" Depends)
grep -q 'libc6' <<<"$depends" || fail "the .deb names no libc6 among its dependencies: $depends"
dpkg-deb -x "${debs[0]}" "$scratch/deb"
[ "$("$scratch/deb/usr/bin/quellor" --version | head -1)" = "quellor $version" ] ||
  fail "the program of the .deb does not say it is version $version"
grep -q "^\.TH QUELLOR 1 \"[^\"]*\" \"Quellor $version\"" "$scratch/deb/usr/share/man/man1/quellor.1" ||
  fail "the manual page of the .deb does not name version $version"
cmp -s "$scratch/deb/usr/share/doc/quellor/LICENSE" "$(dirname "$0")/../LICENSE" ||
  fail "the licence of the .deb is not LICENSE"

mkdir "$scratch/tar"
tar -xzf "${tars[0]}" -C "$scratch/tar"
root=("$scratch"/tar/quellor-"$version"-*)
for file in bin/quellor share/man/man1/quellor.1 share/doc/quellor/LICENSE; do
  [ -f "${root[0]}/$file" ] || fail "${tars[0]} lacks $file"
done
[ "$("${root[0]}/bin/quellor" --version | head -1)" = "quellor $version" ] ||
  fail "the program of the .tar.gz does not say it is version $version"

echo "package check: $(basename "${debs[0]}") (Depends: $depends) and $(basename "${tars[0]}") hold the program, its manual page and the licence"
