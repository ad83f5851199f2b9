#!/usr/bin/env bash
# scripts/demo-files.sh DIR: puts into the data folder DIR what a first start puts into a new
# one beside the schedule database: the season schedule (data/eibi-sked-a22.csv as
# sked-a22.csv, the name the program looks for), the reception report templates (*.FMR) and
# the club export formats (*.FML). A file already there stays as it is; a folder that has a
# season schedule of its own gets none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
mkdir -p "$dir"
season="$root/data/eibi-sked-a22.csv"
shopt -s nullglob
own=("$dir"/*sked-*.csv)
if [[ ${#own[@]} -eq 0 ]]; then
  cp "$season" "$dir/sked-${season##*sked-}"
fi
for shipped in "$root"/data/*.FMR "$root"/data/*.FML; do
  target="$dir/$(basename "$shipped")"
  [[ -e "$target" ]] || cp "$shipped" "$target"
done
