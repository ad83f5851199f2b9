#!/usr/bin/env bash
# scripts/package.sh [--lint]: builds the Debian package of Orvane into build-package/ (or
# $PACKAGE_BUILD_DIR): a release build with Debian's hardening flags, then CPack, whose
# dependencies come from dpkg-shlibdeps. With --lint, lintian checks the package afterwards.
# Prints the path of the package last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PACKAGE_BUILD_DIR:-$root/build-package}
"$root/scripts/deps.sh"
"$root/scripts/deps.sh" --package

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF -DORVANE_DEBUG_INFO=none "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/orvane_*.deb | head -1)
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends Section
if [[ "${1:-}" == --lint ]]; then
  # An initial upload closes no bug report; that warning is expected for a package made here.
  lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "$deb"
  echo "lintian: no error"
fi
echo "$deb"
