# Sourced by the build and test scripts: `stage NAME COMMAND...` runs the command and prints how
# long it took; `stage_summary` prints every stage's time once more at the end.
stage_times=()
stage() {
  local name=$1 start=$SECONDS status=0
  shift
  echo "== $name"
  "$@" || status=$?
  stage_times+=("$(printf '%-34s %5d s' "$name" $((SECONDS - start)))")
  echo "== $name: $((SECONDS - start)) s"
  return $status
}
stage_summary() {
  echo "== stage times"
  printf '   %s\n' "${stage_times[@]}"
}
