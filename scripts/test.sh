#!/usr/bin/env bash
# Installs what the build needs, checks the source layout, builds, and runs every test twice:
# once in a normal build with warnings as errors, once with the address and undefined-behaviour
# sanitizers. Prints the time of each stage.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/stages.sh"
trap stage_summary EXIT

stage packages "$root/scripts/deps.sh"

# The layout of every source file must be the one the committed .clang-format gives.
check_format() {
  local sources
  mapfile -d '' sources < <(cd "$root" && find src tests tools bench fuzz -type f \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
  if ! (cd "$root" && clang-format --dry-run --Werror "${sources[@]}"); then
    echo "Source files differ from .clang-format; run: clang-format -i FILES" >&2
    return 1
  fi
}
stage "source layout" check_format

export QT_QPA_PLATFORM=offscreen
# The tests need no debugger information: none in the first build, line tables in the sanitizer
# build so that its reports name the source lines. Compile time rules here, not run time: the
# tests take seconds, the builds minutes, so the first build is -O1 (a quarter faster to compile
# than -O2, with the same warnings) and the sanitizer build is unoptimised (half the compile time
# of -O1; the tests run a little slower). The benchmarks are built and run by hand, optimised.
stage "build (warnings as errors)" "$root/scripts/build.sh" "$root/build" -DORVANE_WERROR=ON \
  -DORVANE_DEBUG_INFO=none -DORVANE_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG"
stage "tests" bash -c "cd '$root/build' && ctest --output-on-failure -j$(nproc)"
stage "build (sanitizers)" "$root/scripts/build.sh" "$root/build-asan" -DORVANE_WERROR=ON \
  -DORVANE_SANITIZE=ON -DORVANE_DEBUG_INFO=lines -DORVANE_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -DNDEBUG"
stage "tests (sanitizers)" bash -c \
  "cd '$root/build-asan' && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j$(nproc)"
