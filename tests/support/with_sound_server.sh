#!/usr/bin/env bash
# Runs a command with a PulseAudio daemon of its own whose one input, "orvtest_in", is the
# default: a source that plays what is written to a named pipe, as a line input plays what the
# receiver sends it; then stops the daemon. The recording tests write their tone into the pipe
# in real time and record the input through the program's own path. (Qt Multimedia lists no
# sink monitors as inputs, and a source remapped from a null sink's monitor stays silent here.)
# Works for root too, as CI runs: the daemon runs as a user daemon in a folder of its own, with
# no D-Bus and no other module than what the tests need. PULSE_SERVER tells the clients where
# it listens.
set -euo pipefail
for program in pulseaudio pactl; do
  command -v "$program" >/dev/null || {
    echo "$program is missing: scripts/deps.sh installs pulseaudio and pulseaudio-utils" >&2
    exit 1
  }
done
dir=$(mktemp -d)
daemon=""
stop() {
  [[ -n "$daemon" ]] && kill "$daemon" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap stop EXIT
mkdir -p "$dir/runtime" "$dir/home"
chmod 700 "$dir/runtime"
cat >"$dir/test.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/native
load-module module-pipe-source source_name=orvtest_in file=$dir/line.fifo format=s16le rate=48000 channels=1
set-default-source orvtest_in
PA
# -n: none of the system's own modules; the daemon stays until it is stopped.
HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/home" \
  pulseaudio -n -F "$dir/test.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --disallow-exit --log-target=stderr >"$dir/daemon.log" 2>&1 &
daemon=$!
export PULSE_SERVER="unix:$dir/native"
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$daemon" 2>/dev/null || break
  sleep 0.1
done
pactl info >/dev/null 2>&1 || { echo "PulseAudio did not start:" >&2; cat "$dir/daemon.log" >&2; exit 1; }
export ORVANE_TEST_INPUT=orvtest_in ORVANE_TEST_LINE="$dir/line.fifo"
"$@"
