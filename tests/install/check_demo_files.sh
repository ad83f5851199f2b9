#!/usr/bin/env bash
# check_demo_files.sh: scripts/demo-files.sh gives an empty folder the season under a name the
# season finder takes, the report templates and the club formats, byte for byte, and leaves a
# folder's own files and own season alone. Prints each fault and exits 1 when there is one.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fault() {
  echo "FAULT: $*"
  faults=$((faults + 1))
}

# An empty folder gets every shipped file.
"$root/scripts/demo-files.sh" "$work/new" || fault "demo-files.sh failed on a new folder"
cmp -s "$root/data/eibi-sked-a22.csv" "$work/new/sked-a22.csv" || fault "no season sked-a22.csv"
shipped=0
for f in "$root"/data/*.FMR "$root"/data/*.FML; do
  shipped=$((shipped + 1))
  cmp -s "$f" "$work/new/$(basename "$f")" || fault "$(basename "$f") not copied"
done
[[ $shipped -ge 4 ]] || fault "only $shipped report templates and club formats in data/"

# A folder's own files stay: its season, a format of the same name.
mkdir -p "$work/old"
printf 'mine\r\n' >"$work/old/sked-b25.csv"
printf '[stat]\r\n' >"$work/old/CLUBLINE.FML"
"$root/scripts/demo-files.sh" "$work/old" || fault "demo-files.sh failed on a used folder"
[[ ! -e "$work/old/sked-a22.csv" ]] || fault "a second season was put beside the folder's own"
[[ "$(cat "$work/old/CLUBLINE.FML")" == $'[stat]\r' ]] || fault "the folder's own CLUBLINE.FML was replaced"
[[ -e "$work/old/CLUBTAB.FML" ]] || fault "CLUBTAB.FML missing beside the folder's own formats"

exit $((faults > 0))
