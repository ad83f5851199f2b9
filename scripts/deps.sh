#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# With --fuzz: only what scripts/fuzz.sh adds to them, clang and its runtime libraries
# (libFuzzer and the sanitizers). With --package: what scripts/package.sh and
# scripts/check-package.sh add, the Debian package tools, lintian and debootstrap.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config libxkbcommon-dev
  qt6-base-dev qt6-serialport-dev libqt6serialport6
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  # A window manager and xprop for the tests of where windows go and which stays on top.
  openbox x11-utils
  clang-format
  # Hamlib's own network clients, which the tests drive the rigctld-compatible server with.
  libhamlib-utils python3-hamlib
  # The panel's faces: DejaVu Sans and Sans Mono (meter scale, frequency display, the
  # "Monospace" boxes) and Liberation Sans, metric-compatible with Arial, for the
  # "MS Sans Serif" lists and boxes.
  fontconfig fonts-dejavu-core fonts-liberation2
  # The install test: the desktop entry and AppStream validators, man for the manual pages.
  desktop-file-utils appstream man-db
  # Recording: the sound input through Qt Multimedia (its library carries the PulseAudio
  # backend), libsndfile for FLAC, Ogg Opus and WAV; the tests record from a PulseAudio daemon
  # of their own with a null sink and play their tone into it with pacat.
  qt6-multimedia-dev libsndfile1-dev pulseaudio pulseaudio-utils
  # Screen readers: the tests start their own session bus (dbus-x11's dbus-launch) and
  # accessibility bus (at-spi2-core) and walk the program's accessibility tree with pyatspi.
  at-spi2-core dbus-x11 python3-pyatspi
  # Speak on request: Qt TextToSpeech and its engines, the desktop's speech service
  # (speech-dispatcher) and flite when that service is missing.
  qt6-speech-dev qt6-speech-speechd-plugin qt6-speech-flite-plugin
  # Debian 12's Qt6TextToSpeech CMake package needs Qt6QmlIntegration, which only this
  # provides (qt6-speech-dev does not depend on it).
  qt6-declarative-dev
  # A new panel scale takes effect at once: Qt's interface for the scale of open windows is
  # among its private headers.
  qt6-base-private-dev
)
if [[ "${1:-}" == --fuzz ]]; then
  packages=(clang libclang-rt-dev)
fi
if [[ "${1:-}" == --package ]]; then
  packages=(dpkg-dev lintian debootstrap)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
