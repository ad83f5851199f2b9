#!/usr/bin/env bash
# bench/capture_tone.sh BENCH_RECORDING_BINARY SECONDS [more options of --capture]
#
# Runs bench_recording --capture SECONDS on a PulseAudio daemon of its own (the tests' sound
# server) whose default input plays a 700 Hz tone written into it in real time, for a machine
# without a sound card or line input. Builds nothing; stops what it started.
set -euo pipefail

bin=${1:?usage: $0 BENCH_RECORDING_BINARY SECONDS [--device ID] [--format FLAC|OPUS|WAV]}
seconds=${2:?usage: $0 BENCH_RECORDING_BINARY SECONDS}
shift 2
bin=$(readlink -f "$bin")
[[ -x $bin ]] || { echo "not an executable: $bin" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
#!/usr/bin/env bash
# Writes the tone into the input's pipe a tenth of a second at a time, at the pace of the clock.
python3 - "$ORVANE_TEST_LINE" <<'PY' &
import math, struct, sys, time
line = open(sys.argv[1], "wb", buffering=0)
rate, block, n, start = 48000, 4800, 0, time.time()
while True:
    line.write(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 700 * (n + i) / rate)))
                        for i in range(block)))
    n += block
    time.sleep(max(0.0, start + n / rate - time.time()))
PY
tone=$!
code=0
"$@" || code=$?
kill "$tone" 2>/dev/null || true
exit "$code"
INNER
chmod +x "$inner"
"$root/tests/support/with_sound_server.sh" "$inner" "$bin" --capture "$seconds" "$@"
