#!/usr/bin/env bash
# scripts/check-package.sh: the package on a clean Debian 12, run by hand as root (not in CI).
# Builds the package, makes a Debian 12 chroot with debootstrap (kept in $CHROOT_DIR, default
# /var/tmp/orvane-bookworm, for the next run), installs the package there with apt, starts
# orvane under Xvfb from its desktop entry's Exec line with a fresh home folder, answers the
# first-start dialog (Europe, simulated R8A), checks that the panel lists stations, and removes
# the package again. The screenshot is kept as check-package.png beside the package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[[ $(id -u) -eq 0 ]] || { echo "check-package.sh: run as root (chroot, mount)"; exit 1; }
chroot_dir=${CHROOT_DIR:-/var/tmp/orvane-bookworm}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

deb=$("$root/scripts/package.sh" | tail -1)
echo "== package: $deb"

if [[ ! -x "$chroot_dir/usr/bin/apt-get" ]]; then
  echo "== debootstrap bookworm into $chroot_dir"
  debootstrap --variant=minbase bookworm "$chroot_dir" "$mirror" >/dev/null
fi
mount -t proc proc "$chroot_dir/proc"
mount -t devpts devpts "$chroot_dir/dev/pts"
trap 'umount "$chroot_dir/dev/pts" "$chroot_dir/proc"' EXIT
in_chroot() { chroot "$chroot_dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

echo "== install"
cp "$deb" "$chroot_dir/tmp/orvane.deb"
in_chroot apt-get update -q >/dev/null
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
  /tmp/orvane.deb xvfb xauth xdotool x11-apps >/dev/null
in_chroot dpkg -s orvane | grep -E '^(Status|Version):'

echo "== start from the desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "$chroot_dir/usr/share/applications/net.larkfen.Orvane.desktop")
echo "Exec=$exec_line"
rm -rf "$chroot_dir/tmp/home" && mkdir -p "$chroot_dir/tmp/home"
cat >"$chroot_dir/tmp/run.sh" <<RUN
set -e
export HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/home/run
mkdir -p -m 700 \$XDG_RUNTIME_DIR
$exec_line &
pid=\$!
xdotool search --sync --name 'Welcome to Orvane' >/dev/null
xdotool key Return
xdotool search --sync --name '^Orvane' >/dev/null
sleep 8
xwd -root -silent >/tmp/screen.xwd
kill \$pid
wait \$pid || true
ls \$HOME/.local/share/orvane
RUN
in_chroot timeout 120 xvfb-run -a -s "-screen 0 800x600x24" bash /tmp/run.sh

shot="$(dirname "$deb")/check-package.png"
convert "xwd:$chroot_dir/tmp/screen.xwd" "$shot"
# The station list is the white box under the lists, left of the keypad: the panel lists
# stations when its first rows hold text (dark pixels).
dark=$(convert "$shot" -crop 330x60+4+134 -colorspace Gray -threshold 50% -format '%[fx:int(w*h*(1-mean))]' info:)
echo "== dark pixels in the station list: $dark (screenshot $shot)"

echo "== remove"
in_chroot apt-get remove -y -q orvane >/dev/null
if in_chroot test -e /usr/bin/orvane; then echo "FAULT: /usr/bin/orvane is still there"; exit 1; fi
echo "removed: /usr/bin/orvane is gone"
if ((dark < 200)); then
  echo "FAULT: the panel lists no station"
  exit 1
fi
echo "check-package: the package installs, starts from the desktop, lists stations and removes"
