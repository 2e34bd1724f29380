#!/usr/bin/env bash
# Installs what the build needs (Debian 12 and 13, Ubuntu 24.04 packages),
# then configures and builds. Safe to run again: it installs only what is
# missing and rebuilds only what changed. Usage: scripts/setup.sh [preset]
# (default: "default")
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libgl-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core poppler-utils clang-format
  desktop-file-utils appstream man-db lintian
  # The screen reader's test: a private session bus, the accessibility bus,
  # a display, and the AT-SPI client library Orca uses.
  dbus-daemon dbus-bin at-spi2-core xvfb python3-pyatspi
  # Orca itself, with a window manager to give it the active window and
  # xdotool to press the keys.
  orca openbox xdotool
  # The store's kill test stops the headless player at a chosen write.
  strace
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    # A Debian installed with a root password has no sudo, or a user sudo
    # does not admit: say what root has to run instead of failing halfway.
    # "sudo -v" asks for the password once when sudo wants one.
    if ! command -v sudo >/dev/null 2>&1 || ! sudo -v; then
      echo "Missing packages: as root, run \"apt-get install ${missing[*]}\", then run this again." >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  # sudo's env_reset drops the caller's variables, so the setting goes through env.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
