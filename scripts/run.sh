#!/usr/bin/env bash
# Installs what the build needs, builds, and starts Orvane against the built-in simulated R8A
# receiver, in the working folder run/ with the demo schedule database built from the real
# EiBi schedule in data/ and the demo DX programme list data/DXSHOWS.TXT. Without a display the program runs under Xvfb and a screenshot of
# the panel is saved as run/screenshot.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
TARGETS="orvane comdeck eibi-import orvaux" "$root/scripts/build.sh" "$root/build" -DORVANE_WERROR=ON

run="$root/run"
mkdir -p "$run"
if [[ ! -f "$run/ORVSET.INI" ]]; then
  printf '[OPTIONS]\r\nTIME= 0.00\r\nRADIO=2\r\nANTENNA=1\r\nPORT=1\r\nBASEADDR=1016\r\nWINBUFFER=1\r\nRXPACE=  75\r\n[PORTS]\r\nCOM1=sim:r8a\r\n' >"$run/ORVSET.INI"
fi
if [[ ! -f "$run/DXSHOWS.TXT" ]]; then
  cp "$root/data/DXSHOWS.TXT" "$run/DXSHOWS.TXT"
fi
# The season schedule (for the log statistics' countries and languages), the report templates
# and the club export formats, as a first start gives a new data folder.
"$root/scripts/demo-files.sh" "$run"
importer="$root/build/tools/eibi-import/eibi-import"
if [[ -x "$importer" && ! -f "$run/SWBCGIDE.DAT" ]]; then
  "$importer" --target Eu,Am,Af,ME,Car,NAO,ENA,WNA "$root/data/eibi-sked-a22.csv" "$run"
fi
# The simulated receiver starts on the frequency with the most broadcasts on the air right now
# (PORTS key SIMKHZ), so that the panel's station list shows what is on.
khz=$("$importer" --on-air "$run" 2>/dev/null || echo 0)
sed -i -e '/^SIMKHZ=/d' "$run/ORVSET.INI"
if [[ "$khz" =~ ^[0-9.]+$ && "$khz" != "0.00" && "$khz" != 0 ]]; then
  if grep -q $'^\\[PORTS\\]\r\\?$' "$run/ORVSET.INI"; then
    sed -i -e "s/^\\[PORTS\\]\\(\r\\?\\)$/[PORTS]\\1\\nSIMKHZ=$khz\\1/" "$run/ORVSET.INI"
  else
    printf '[PORTS]\r\nSIMKHZ=%s\r\n' "$khz" >>"$run/ORVSET.INI"
  fi
  echo "Simulated receiver starts on $khz kHz (broadcasts on the air now)"
fi

# The simulated receiver hears a carrier on every frequency with broadcasts on the air now
# (PORTS key SIMBAND), so that a band scan finds the schedule's stations.
if [[ -x "$importer" ]] && "$importer" --on-air-band "$run" >"$run/SIMBAND.TXT" 2>/dev/null; then
  sed -i -e '/^SIMBAND=/d' "$run/ORVSET.INI"
  sed -i -e "s/^\\[PORTS\\]\\(\r\\?\\)$/[PORTS]\\1\\nSIMBAND=SIMBAND.TXT\\1/" "$run/ORVSET.INI"
  echo "Simulated band: $(wc -l <"$run/SIMBAND.TXT") carriers on the air now"
fi

cd "$run"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$root/build/src/app/orvane"
fi
echo "No display: running Orvane under Xvfb for a few seconds and saving run/screenshot.png"
xvfb-run -a -s "-screen 0 640x400x24" bash -c \
  "'$root/build/src/app/orvane' & pid=\$!; sleep 5; import -window root '$run/screenshot.png'; kill \$pid"
echo "Screenshot: $run/screenshot.png"
