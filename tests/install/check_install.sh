#!/usr/bin/env bash
# check_install.sh BUILD_DIR VERSION: installs BUILD_DIR into a temporary prefix and checks
# what a desktop and a package need there. Prints each fault and exits 1 when there is one.
set -uo pipefail
build=$1
version=$2
id=net.larkfen.Orvane
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
faults=0
fault() {
  echo "FAULT: $*"
  faults=$((faults + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log"
  rm -f "$prefix.log"
  echo "FAULT: cmake --install failed"
  exit 1
fi
rm -f "$prefix.log"

programs=(orvane comdeck orvaux eibi-import r8sim)
expected=(
  share/applications/$id.desktop
  share/applications/net.larkfen.Comdeck.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/orvane/sked-a22.csv
  share/orvane/DXSHOWS.TXT
  share/doc/orvane/copyright
  share/doc/orvane/changelog.Debian.gz
)
for size in 16 24 32 48 64 128 256; do
  expected+=(share/icons/hicolor/${size}x${size}/apps/$id.png)
done
for p in "${programs[@]}"; do
  expected+=(share/man/man1/$p.1.gz)
done
for f in "${expected[@]}"; do
  [[ -s "$prefix/$f" ]] || fault "missing $f"
done

# Each PNG is as large as the folder it sits in says.
for png in "$prefix"/share/icons/hicolor/*x*/apps/*.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  header=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ')
  read -r _ _ w1 w2 _ _ h1 h2 <<<"$header"
  [[ "$((w1 * 256 + w2))x$((h1 * 256 + h2))" == "$size" ]] || fault "$png is not $size"
done

# Every program is installed, answers --version with the one version and has --help, both
# without a window system or a runtime directory, and with nothing on standard error.
bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR)
for p in "${programs[@]}"; do
  exe="$prefix/bin/$p"
  if [[ ! -x "$exe" ]]; then
    fault "missing bin/$p"
    continue
  fi
  line=$("${bare[@]}" "$exe" --version 2>"$prefix/err")
  rc=$?
  [[ $rc == 0 ]] || fault "$p --version ended with $rc"
  [[ "$line" == "$p (Orvane) $version" ]] || fault "$p --version printed '$line'"
  [[ -s "$prefix/err" ]] && fault "$p --version wrote to standard error: $(cat "$prefix/err")"
  help=$("${bare[@]}" "$exe" --help 2>"$prefix/err")
  rc=$?
  [[ $rc == 0 ]] || fault "$p --help ended with $rc"
  grep -qi "^usage: .*$p" <<<"$help" || fault "$p --help printed no usage"
  grep -q -- "--version" <<<"$help" || fault "$p --help does not name --version"
  [[ -s "$prefix/err" ]] && fault "$p --help wrote to standard error: $(cat "$prefix/err")"
  man -l "$prefix/share/man/man1/$p.1.gz" >/dev/null 2>"$prefix/man.err" || fault "man page of $p"
  [[ -s "$prefix/man.err" ]] && fault "man page of $p: $(cat "$prefix/man.err")"
done

# The desktop entry starts an installed program and names an installed icon.
desktop="$prefix/share/applications/$id.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x "$prefix/bin/${exec_line%% *}" ]] || fault "Exec=$exec_line names no installed program"
grep -qx "Icon=$id" "$desktop" || fault "the desktop entry's icon is not $id"
grep -q '^Categories=.*;HamRadio;' "$desktop" || fault "the desktop entry is not in HamRadio"

for tool in desktop-file-validate appstreamcli; do
  command -v $tool >/dev/null || fault "$tool is not installed (scripts/deps.sh installs it)"
done
for entry in "$prefix"/share/applications/*.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1) || fault "desktop-file-validate $(basename "$entry"): $out"
  [[ -z "$out" ]] || fault "desktop-file-validate $(basename "$entry"): $out"
done
out=$(appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml" 2>&1) ||
  fault "appstreamcli validate: $out"
echo "$out"

if ((faults)); then
  echo "$faults faults"
  exit 1
fi
echo "installed layout and validators: no fault"
