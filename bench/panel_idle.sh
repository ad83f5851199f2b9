#!/usr/bin/env bash
# bench/panel_idle.sh ORVANE_BINARY [SECONDS] [SETTLE_SECONDS]
#
# Runs the program under xvfb-run in a temporary demo folder (an R8A simulated on COM1), lets
# it settle, then measures over SECONDS (default 30) while it only polls: the processor time
# of the program (all its threads, utime + stime of /proc/PID/stat) as a share of one core,
# the same for the X server it draws on, and its resident memory (VmRSS, peak VmHWM).
# Builds nothing; stops what it started.
set -euo pipefail

bin=${1:?usage: $0 ORVANE_BINARY [SECONDS] [SETTLE_SECONDS]}
seconds=${2:-30}
settle=${3:-5}
bin=$(readlink -f "$bin")
[[ -x $bin ]] || { echo "not an executable: $bin" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 2; }

demo=$(mktemp -d)
runner=
app=
cleanup() {
    [[ -n $app ]] && kill "$app" 2>/dev/null || true
    [[ -n $runner ]] && wait "$runner" 2>/dev/null || true
    rm -rf "$demo"
}
trap cleanup EXIT

printf '[OPTIONS]\r\nRADIO=2\r\nPORT=1\r\nWINBUFFER=1\r\nANTENNA=1\r\nTIME= 0.00\r\n[PORTS]\r\nCOM1=sim:r8a\r\n' \
    >"$demo/ORVSET.INI"

# TMPDIR of its own keeps the program's single-instance socket apart from any other copy that
# runs on this machine (a display number drawn at random keeps clear of other xvfb-run -a
# started at the same moment); the small shell records the program's process id before it becomes it.
(cd "$demo" && TMPDIR="$demo" exec xvfb-run -a -n "$((RANDOM % 500 + 300))" sh -c 'echo $$ >"$0/orvane.pid"; exec "$1"' \
    "$demo" "$bin" >"$demo/orvane.log" 2>&1) &
runner=$!

for _ in $(seq 100); do
    [[ -s $demo/orvane.pid ]] && break
    sleep 0.1
done
app=$(cat "$demo/orvane.pid" 2>/dev/null || true)
[[ -n $app ]] || { echo "the program did not start" >&2; cat "$demo/orvane.log" >&2; exit 1; }
xserver=$(pgrep -x Xvfb -P "$runner" || true)

sleep "$settle"
kill -0 "$app" 2>/dev/null || { echo "the program ended early:" >&2; cat "$demo/orvane.log" >&2; exit 1; }

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Time on the processor in nanoseconds, summed over the threads (finer than the clock ticks).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%d", n }'; }
now_ns() { date +%s%N; }

t0=$(now_ns)
a0=$(cpu_ticks "$app")
n0=$(cpu_ns "$app")
x0=$([[ -n $xserver ]] && cpu_ticks "$xserver" || echo 0)
sleep "$seconds"
a1=$(cpu_ticks "$app")
n1=$(cpu_ns "$app")
x1=$([[ -n $xserver ]] && cpu_ticks "$xserver" || echo 0)
t1=$(now_ns)
kill -0 "$app" 2>/dev/null || { echo "the program ended while measured" >&2; exit 1; }
if [[ -s $demo/orvane.log ]]; then
    echo "the program wrote:"
    sed 's/^/    /' "$demo/orvane.log"
fi

rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app/status")
hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$app/status")
threads=$(awk '/^Threads:/ { print $2 }' "/proc/$app/status")

awk -v a="$((a1 - a0))" -v n="$((n1 - n0))" -v x="$((x1 - x0))" -v hz="$hz" -v ns="$((t1 - t0))" \
    -v rss="$rss" -v hwm="$hwm" -v th="$threads" -v xs="${xserver:-none}" 'BEGIN {
    wall = ns / 1e9
    printf "measured over       %.1f s of polling (after the settle time)\n", wall
    printf "program CPU         %.2f s = %.2f %% of one core (%d threads; utime+stime)\n", a / hz, 100 * a / hz / wall, th
    if (n > 0)
        printf "program on CPU      %.1f ms = %.3f %% of one core (schedstat, all threads)\n", n / 1e6, 100 * n / 1e9 / wall
    if (xs != "none")
        printf "X server CPU        %.2f s = %.2f %% of one core (Xvfb, for reference)\n", x / hz, 100 * x / hz / wall
    printf "resident memory     VmRSS %.1f MB, peak VmHWM %.1f MB\n", rss / 1024, hwm / 1024
}'
