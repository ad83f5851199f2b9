#!/usr/bin/env bash
# bench/panel_startup.sh ORVANE_BINARY [RUNS]
#
# Whole-program start under xvfb-run in a temporary demo folder (an R8A simulated on COM1):
# the time from starting the process to its main window being mapped on the X server, for
# RUNS starts (default 10) on one X server. The window is mapped when the panel is shown,
# just before its first refresh runs; bench_panel_start measures that refresh part (building
# the window to the first refreshed panel) in-process. The window is looked for with xdotool
# in a tight loop, so the figures are good to a few milliseconds. Builds nothing; stops what
# it started.
set -euo pipefail

if [[ ${1:-} == --inside ]]; then
    bin=$2 runs=$3 demo=$4
    cd "$demo"
    export TMPDIR=$demo  # keeps the single-instance socket apart from any other copy
    for run in $(seq "$runs"); do
        t0=$(date +%s%N)
        "$bin" >>"$demo/orvane.log" 2>&1 &
        app=$!
        mapped=
        for _ in $(seq 5000); do
            if xdotool search --onlyvisible --pid "$app" --name '^Orvane' >/dev/null 2>&1; then
                mapped=$(date +%s%N)
                break
            fi
            kill -0 "$app" 2>/dev/null || break
        done
        kill "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
        if [[ -z $mapped ]]; then
            echo "run $run: no window appeared" >&2
            sed 's/^/    /' "$demo/orvane.log" >&2
            exit 1
        fi
        echo $(((mapped - t0) / 1000))
    done
    exit 0
fi

bin=${1:?usage: $0 ORVANE_BINARY [RUNS]}
runs=${2:-10}
bin=$(readlink -f "$bin")
[[ -x $bin ]] || { echo "not an executable: $bin" >&2; exit 2; }
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb xauth xdotool)" >&2; exit 2; }
done

demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
printf '[OPTIONS]\r\nRADIO=2\r\nPORT=1\r\nWINBUFFER=1\r\nANTENNA=1\r\nTIME= 0.00\r\n[PORTS]\r\nCOM1=sim:r8a\r\n' \
    >"$demo/ORVSET.INI"

# A display number drawn at random keeps clear of other xvfb-run -a started at the same moment;
# -noreset keeps the X server from resetting (and refusing connections for a moment) each time
# the killed program was its last client.
xvfb-run -a -n "$((RANDOM % 500 + 300))" -s "-screen 0 1280x1024x24 -noreset" "$(readlink -f "$0")" --inside "$bin" "$runs" "$demo" >"$demo/times.txt"
sort -n "$demo/times.txt" | awk '
    { t[NR] = $1 / 1000; sum += t[NR] }
    END {
        printf "starts              %d\n", NR
        printf "start to window     min %.1f ms, median %.1f ms, mean %.1f ms, max %.1f ms\n",
            t[1], t[int((NR + 1) / 2)], sum / NR, t[NR]
    }'
