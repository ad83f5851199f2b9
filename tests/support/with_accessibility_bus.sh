#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, with openbox) with a session bus and an accessibility bus
# of its own (dbus-launch, at-spi-bus-launcher with its registry), as a screen reader finds
# them on a desktop, then stops them all. The program under the command exposes its windows
# over AT-SPI. Nothing here is optional: a missing part fails the run.
set -euo pipefail
dir=$(mktemp -d)
xvfb="" wm="" launcher=""
DBUS_SESSION_BUS_PID=""
stop() {
  [[ -n "$launcher" ]] && kill "$launcher" 2>/dev/null || true
  [[ -n "$DBUS_SESSION_BUS_PID" ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap stop EXIT
need() { command -v "$1" >/dev/null 2>&1 || [[ -x "$1" ]] || { echo "missing: $1 ($2)"; exit 1; }; }
need Xvfb xvfb
need openbox openbox
need dbus-launch dbus-x11
bus_launcher=/usr/libexec/at-spi-bus-launcher
need "$bus_launcher" at-spi2-core

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [[ -s "$dir/display" ]] && break; sleep 0.1; done
display=$(head -n1 "$dir/display")
[[ -n "$display" ]] || { echo "Xvfb did not start:"; cat "$dir/xvfb.log"; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
# A window manager gives the keyboard to the window that opens, as a desktop does.
openbox --sm-disable >"$dir/wm.log" 2>&1 &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

eval "$(dbus-launch --sh-syntax)"
[[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] || { echo "dbus-launch gave no session bus"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS

# The launcher owns org.a11y.Bus on the session bus and starts the accessibility bus and the
# registry on it; a program asks it for the bus's address.
"$bus_launcher" --launch-immediately >"$dir/launcher.log" 2>&1 &
launcher=$!
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null || { echo "the accessibility bus did not start:"; cat "$dir/launcher.log"; exit 1; }
# Screen readers switch this on; Qt exposes its tree when it is on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
  >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
# The program refuses a second copy of itself for the same user through a socket in the
# temporary folder: a folder of the run's own keeps a listener's (or another test's) Orvane from
# being taken for this one.
mkdir -p "$dir/tmp"
export TMPDIR="$dir/tmp"
"$@"
