#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS]   builds the libFuzzer harnesses of fuzz/ with clang (in
#                             build-fuzz/) and runs each for SECONDS (default 600).
# scripts/fuzz.sh --smoke     runs each harness over its seeds and a few thousand mutations,
#                             so that a harness cannot rot (CI).
# FUZZERS="a b" limits the run to those harnesses; JOBS=n runs n harnesses at once.
# New inputs found go to build-fuzz/corpus/<name>/; a failing input is written to
# build-fuzz/failures/ and stops the script with its command line shown.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
mode=run
seconds=600
case "${1:-}" in
  --smoke) mode=smoke ;;
  "") ;;
  *) seconds=$1 ;;
esac

"$root/scripts/deps.sh" --fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DORVANE_FUZZ=ON -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF -DORVANE_DEBUG_INFO=lines ${FUZZ_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --target fuzzers -j"$(nproc)"

seeds=$build/seeds
rm -rf "$seeds"
"$build/fuzz/fuzz_make_seeds" "$seeds" "$root"
mkdir -p "$build/failures"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

# Runs one harness; its output goes to build-fuzz/fuzz-<name>.log.
run_one() {
  local name=$1 paths=$2 dirs=() work args files=$build/seed-files/$name
  # libFuzzer reads folders only: seed files of the source tree go into a folder of their own.
  rm -rf "$files"
  for p in $paths "$seeds/$name"; do
    if [[ -d "$p" ]]; then
      dirs+=("$p")
    elif [[ -f "$p" ]]; then
      [[ -d "$files" ]] || { mkdir -p "$files"; dirs+=("$files"); }
      cp "$p" "$files/"
    fi
  done
  # New inputs go to the first folder: a work folder, never the seeds or the source tree.
  work=$build/corpus/$name
  [[ $mode == smoke ]] && { work=$build/smoke/$name; rm -rf "$work"; }
  mkdir -p "$work"
  args=(-artifact_prefix="$build/failures/$name-" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
  if [[ $mode == smoke ]]; then
    # Every seed and regression input once, then a few thousand mutations of them.
    args+=(-runs="${SMOKE_RUNS:-3000}" -seed=1)
  else
    args+=(-max_total_time="$seconds")
  fi
  local log=$build/fuzz-$name.log result=0
  "$build/fuzz/fuzz_$name" "${args[@]}" "$work" "${dirs[@]}" 2>"$log" || result=1
  {
    if [[ $mode == smoke ]]; then echo "== $name (smoke)"; else echo "== $name ($seconds s)"; fi
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$log" | sed "s/^/   /" || true
    if ((result)); then tail -40 "$log"; echo "FAILED: fuzz_$name (log: $log)"; fi
  }
  return $result
}

status=0
running=0
while read -r name paths; do
  [[ -n "$name" ]] || continue
  if [[ -n "${FUZZERS:-}" && " $FUZZERS " != *" $name "* ]]; then continue; fi
  run_one "$name" "$paths" &
  if ((++running >= ${JOBS:-1})); then
    wait -n || status=1
    ((running--))
  fi
done <"$build/fuzz/fuzzers.txt"
while ((running > 0)); do
  wait -n || status=1
  ((running--))
done
exit $status
