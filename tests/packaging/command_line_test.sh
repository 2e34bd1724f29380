#!/usr/bin/env bash
# --help and --version print and exit before any window or file exists; other
# arguments are refused. The program is run from a copy of its own in an empty
# folder, with an empty home and XDG folders, no display and no Qt platform
# chosen: a QApplication would fail without a display, and a start-up would
# write Mornelle.ini beside the copy, so a clean exit with no file proves both.
# Usage: command_line_test.sh <program> <version>
set -uo pipefail
program="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A fresh copy of the program in an empty folder, and an empty home.
fresh_copy() {
  rm -rf "$work/game" "$work/home"
  mkdir -p "$work/game" "$work/home/config" "$work/home/data" "$work/home/cache"
  cp "$program" "$work/game/Mornelle"
}
clean_env=(env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8
  XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" XDG_CACHE_HOME="$work/home/cache")

# Runs a fresh copy with its arguments; fills $out, $err and $status.
run() {
  fresh_copy
  "${clean_env[@]}" "$work/game/Mornelle" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out="$(cat "$work/out")"
  err="$(cat "$work/err")"
}

# Every file under the program's copy and the home, but the copy itself.
files_made() { find "$work/game" "$work/home" -mindepth 1 ! -type d ! -path "$work/game/Mornelle"; }

# arguments | exit status | stdout (extended regex, empty: must be empty) | stderr (the same)
cases=(
  "--version|0|^Mornelle $version\$|"
  "--help|0|^Usage: mornelle .*--version|"
  "-h|0|^Usage: mornelle|"
  "-platform offscreen --version|0|^Mornelle $version\$|"
  "-reverse --help|0|^Usage: mornelle|"
  "--versions|2||unknown option '--versions'.*mornelle --help"
  "-x|2||unknown option '-x'"
  "extra|2||unexpected argument 'extra'"
  "--help extra|0|^Usage: mornelle|"
  "-platform|2||option '-platform' needs a value"
)
for case in "${cases[@]}"; do
  IFS='|' read -r args want_status want_out want_err <<<"$case"
  # shellcheck disable=SC2086  # the arguments are split on purpose
  run $args
  [ "$status" = "$want_status" ] || fail "'$args': exit status $status, expected $want_status (stderr: $err)"
  if [ -n "$want_out" ]; then
    printf '%s' "$out" | tr '\n' ' ' | grep -Eq -- "$want_out" || fail "'$args': stdout '$out' does not match '$want_out'"
  else
    [ -z "$out" ] || fail "'$args': unexpected stdout '$out'"
  fi
  if [ -n "$want_err" ]; then
    printf '%s' "$err" | tr '\n' ' ' | grep -Eq -- "$want_err" || fail "'$args': stderr '$err' does not match '$want_err'"
  else
    [ -z "$err" ] || fail "'$args': unexpected stderr '$err'"
  fi
  made="$(files_made)"
  [ -z "$made" ] || fail "'$args' created files: $made"
done

# The same harness sees a real start-up write its settings file: without this
# the checks above could pass for a program that never writes anything.
fresh_copy
"${clean_env[@]}" QT_QPA_PLATFORM=offscreen "$work/game/Mornelle" >/dev/null 2>&1 &
game=$!
for _ in $(seq 200); do
  [ -f "$work/game/Mornelle.ini" ] && break
  sleep 0.1
done
[ -f "$work/game/Mornelle.ini" ] || fail "a plain start-up wrote no Mornelle.ini: the file check proves nothing"
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null || true

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "command line: ${#cases[@]} cases passed"
