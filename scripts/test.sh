#!/usr/bin/env bash
# Installs what the build needs, checks the source layout, builds, and runs every test twice:
# once in a normal build with warnings as errors, once with the address and undefined-behaviour
# sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
# The layout of every source file must be the one the committed .clang-format gives.
mapfile -d '' sources < <(cd "$root" && find src tests tools bench fuzz -type f \
  \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if ! (cd "$root" && clang-format --dry-run --Werror "${sources[@]}"); then
  echo "Source files differ from .clang-format; run: clang-format -i FILES" >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
"$root/scripts/build.sh" "$root/build" -DORVANE_WERROR=ON
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)")
"$root/scripts/build.sh" "$root/build-asan" -DORVANE_WERROR=ON -DORVANE_SANITIZE=ON -DORVANE_BENCH=OFF
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$(nproc)")
