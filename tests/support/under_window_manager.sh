#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, on a display number it picks itself) with a
# window manager (openbox), then stops both. Tests of what the window manager does with the
# program's windows run this way; everything else runs on the offscreen platform.
set -euo pipefail
dir=$(mktemp -d)
xvfb="" wm=""
stop() {
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap stop EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [[ -s "$dir/display" ]] && break; sleep 0.1; done
display=$(head -n1 "$dir/display")
[[ -n "$display" ]] || { echo "Xvfb did not start:"; cat "$dir/xvfb.log"; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
openbox --sm-disable >"$dir/wm.log" 2>&1 &
wm=$!
# The window manager announces itself on the root window once it manages windows.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
# It announces itself a moment before it frames the windows that appear.
sleep 0.5
"$@"
