#!/usr/bin/env bash
# Runs a test program as a screen reader's user would run the game: on a
# private session bus of its own, with the accessibility bus started on it, a
# private X display (Xvfb) and Qt's X11 platform, whose AT-SPI bridge is the
# one Orca talks to. Exits 77 (a skip) only when the buses themselves cannot
# be started here, and says why; a missing package is a failure, since
# scripts/setup.sh installs them all.
# Usage: atspi_session.sh <program> [arguments...]
set -uo pipefail

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*"
  exit 1
}

if [ -z "${MORNELLE_ATSPI_SESSION:-}" ]; then
  command -v dbus-run-session >/dev/null || fail "dbus-run-session is missing (package dbus-daemon)"
  # A session bus of our own, torn down with everything on it when we return.
  MORNELLE_ATSPI_SESSION=1 exec dbus-run-session -- "$0" "$@"
  skip "the private session bus could not be started"
fi

command -v Xvfb >/dev/null || fail "Xvfb is missing (package xvfb)"
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher="$candidate" && break
done
[ -n "$launcher" ] || fail "at-spi-bus-launcher is missing (package at-spi2-core)"
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  fail "the AT-SPI client library for Python is missing (package python3-pyatspi)"

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display number of Xvfb's own choosing, so parallel runs never collide.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || skip "Xvfb did not start: $(tail -1 "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
address=""
for _ in $(seq 100); do
  address="$(dbus-send --session --dest=org.a11y.Bus --print-reply=literal /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')"
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || skip "the accessibility bus did not start: $(tail -1 "$work/launcher.log")"
# Every client and application looks for the bus through the session bus,
# as on a desktop where a screen reader runs.
dbus-send --session --dest=org.a11y.Bus --type=method_call /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null 2>&1 ||
  skip "the accessibility bus refused to be switched on"

export QT_QPA_PLATFORM=xcb
export QT_ACCESSIBILITY=1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
