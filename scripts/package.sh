#!/usr/bin/env bash
# Builds a Release build and the Debian package from it, and prints the package's path
# as the last line. The build folder is the one ./test.sh and ./start.sh use unless one
# is given: it is a Release build too, so the package reuses what they built.
# usage: scripts/package.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$here/build}")"

# CPack's DEB generator finds the binaries' dependencies with dpkg-shlibdeps (dpkg-dev),
# and the binaries themselves with file.
TQ_EXTRA_PACKAGES="${TQ_EXTRA_PACKAGES:-} dpkg-dev file" TQ_BUILD_TYPE=Release \
  "$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release

cd "$build"
rm -f ./tq6105_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
deb="$(ls "$build"/tq6105_*.deb)"
echo "$deb"
