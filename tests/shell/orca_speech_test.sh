#!/usr/bin/env bash
# What Orca says while a blind player plays: the game and the screen reader
# run on the private session bus, accessibility bus and display that
# atspi_session.sh starts; keys go in through the X server (xdotool) as a
# keyboard's would, and every utterance is a line "SPEECH OUTPUT: '...'" of
# Orca's debug log, written even where no speech can be heard. The game
# plays deal 42 once in French and once in English, and each key must be
# followed by what it did, said. Exits 77 (a skip) only when Orca itself
# cannot start here; a missing package is a failure, since scripts/setup.sh
# installs them all.
# Usage: atspi_session.sh orca_speech_test.sh <game folder>
set -uo pipefail

fail() {
  echo "FAILED: $*"
  exit 1
}
skip() {
  echo "SKIPPED: $*"
  exit 77
}

game_dir="$1"
[ -x "$game_dir/Mornelle" ] || fail "no game in $game_dir"
command -v orca >/dev/null || fail "orca is missing (package orca)"
command -v xdotool >/dev/null || fail "xdotool is missing (package xdotool)"
command -v openbox >/dev/null || fail "openbox is missing (package openbox)"
command -v script >/dev/null || fail "script is missing (package bsdutils)"

work="$(mktemp -d)"
log="$work/orca.log"
pids=()
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  # MORNELLE_ORCA_LOG keeps Orca's whole debug log for a look afterwards.
  [ -n "${MORNELLE_ORCA_LOG:-}" ] && cp "$log" "$MORNELLE_ORCA_LOG" 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Orca, the game and its per-user store keep their settings in a home of
# their own, so no earlier run and no user's own settings play a part.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Orca speaks only for the active window, which a window manager gives.
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

# "script" gives Orca a terminal, so its debug log is written line by line.
# Orca logs each utterance before it hands it to a speech server; with none
# (no sound here, and speech-dispatcher then blocks Orca at its first
# utterance) and no Braille display, it still says all.
script -qfc "orca --replace --disable speech --disable braille --debug-file=/dev/tty" "$log" >/dev/null 2>&1 </dev/null &
pids+=($!)
for _ in $(seq 300); do
  grep -q "ORCA: Starting registry" "$log" 2>/dev/null && break
  sleep 0.1
done
grep -q "ORCA: Starting registry" "$log" 2>/dev/null || skip "Orca did not start: $(tail -3 "$log" 2>/dev/null | tr -d '\r')"

# The number of the log's lines so far: what a key says comes after it.
mark=0
said_since_mark() {
  tail -n +"$((mark + 1))" "$log" | tr -d '\r' | sed -n "s/.*SPEECH OUTPUT: '\(.*\)' *{'established.*/\1/p"
}
# Waits (30 s at most, for a slow machine) until Orca has said something
# matching each of the extended regular expressions given. "?R=KEYS" is a
# question that may come first: when Orca says R, KEYS answer it (the name
# box of a score that enters the table, which depends on the clock).
expect() {
  local what
  for what in "$@"; do
    if [[ "$what" == \?* ]]; then
      local question="${what#\?}"
      question="${question%%=*}"
      for _ in $(seq 50); do
        if said_since_mark | grep -Eq -- "$question"; then
          xdotool key --delay 100 "${what#*=}"
          break
        fi
        sleep 0.1
      done
      continue
    fi
    local found=""
    for _ in $(seq 300); do
      if said_since_mark | grep -Eq -- "$what"; then
        found=1
        break
      fi
      sleep 0.1
    done
    if [ -z "$found" ]; then
      echo "Orca said, since the last key:"
      said_since_mark | sed 's/^/  | /'
      fail "expected Orca to say /$what/ after $last_key"
    fi
  done
}
last_key=""
press() {
  last_key="$*"
  mark="$(wc -l <"$log")"
  xdotool key --delay 100 "$@"
}
type_text() {
  last_key="typing $1"
  mark="$(wc -l <"$log")"
  xdotool type --delay 100 "$1"
}

# Plays deal 42 in the language of `base` with the cases that follow: each
# line is "keys#what Orca must say#...", where the keys "minimize" stand for
# the window minimised and brought back. Deal 42 has the Jack of hearts on
# top of the stock and the Six of hearts under slot 10.
play() {
  local base="$1"
  shift
  rm -rf "$work/game" "$HOME/.config/Mornelle" "$HOME/.local/share/Mornelle"
  cp -r "$game_dir" "$work/game"
  rm -f "$work/game/Mornelle.ini" "$work/game/Scores.DAT"
  printf '[LANGUE]\r\nLANGUAGE=%s\r\n' "$base" >"$work/game/Mornelle.ini"
  mark="$(wc -l <"$log")"
  last_key="the start"
  "$work/game/Mornelle" >"$work/game.log" 2>&1 &
  game_pid=$!
  local line
  for line in "$@"; do
    IFS='#' read -r -a parts <<<"$line"
    local keys="${parts[0]}"
    if [[ "$keys" == retry:* ]]; then
      # The first menu opened while the window manager still hands the
      # focus round (as the splash closes) closes at once: open it again.
      local tries
      for tries in 1 2 3 4 5; do
        # shellcheck disable=SC2086
        press ${keys#retry:}
        local seen=""
        for _ in $(seq 50); do
          said_since_mark | grep -Eq -- "${parts[1]}" && seen=1 && break
          sleep 0.1
        done
        [ -n "$seen" ] && break
        xdotool key Escape Escape
        sleep 1
      done
    elif [ "$keys" = minimize ]; then
      # The window goes to the task bar (the game pauses) and comes back,
      # as a click on its button would bring it.
      local window
      window="$(xdotool search --name "Mornelle -" | head -1)"
      xdotool windowminimize "$window"
      sleep 2
      last_key="the window restored"
      mark="$(wc -l <"$log")"
      xdotool windowactivate "$window"
    elif [[ "$keys" == type:* ]]; then
      type_text "${keys#type:}"
    elif [ "$keys" != "-" ]; then
      # shellcheck disable=SC2086
      press $keys
    fi
    expect "${parts[@]:1}"
  done
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
}

french=(
  "-#Rangée 1, position 1"
  "retry:alt+j#Nouvelle partie"
  "c#Choisir une donne"
  "type:42"
  "Return#Nouvelle donne, numéro 42"
  "Right#Rangée 1, position 1"
  "Right#Rangée 1, position 2#face cachée"
  "t#En main : Valet de Cœur#3 carte\(s\) dans la pêche"
  "Right Right Right Right Right Right Right Right#Rangée 1, position 10"
  "Return#Posée, \+20 points#En main : Six de Cœur"
  "F3#Annulé : Valet de Cœur revient en main"
  "Return#Posée"
  "Left#Rangée 1, position 9"
  "Return#Refusée, -[0-9]+ points"
  "s#Score -?[0-9]+, bonus [0-9]+, temps [0-9]+:[0-9]+, 3 carte\(s\) dans la pêche#En main : Six de Cœur"
  "h#Indice : Rangée"
  "minimize#Fin de la pause#Score -?[0-9]+"
  "F10#Mornelle"
  "Down#Quitter"
  "Escape Escape#Rangée 1, position 9"
  "alt+j t#?Table des scores=Return#Partie perdue#Score -?[0-9]+#(Place 1 du|Hors du) tableau des scores"
  "Down#^1\. "
)
english=(
  "-#Row 1, position 1"
  "retry:alt+g#New Game"
  "c#Choose a Deal"
  "type:42"
  "Return#New deal, number 42"
  "Right#Row 1, position 1"
  "Right#Row 1, position 2#face down"
  "t#In hand: Jack of Hearts#3 card\(s\) left in the stock"
  "Right Right Right Right Right Right Right Right#Row 1, position 10"
  "Return#Placed, \+20 points#In hand: Six of Hearts"
  "F3#Undone: Jack of Hearts back in hand"
  "Return#Placed"
  "Left#Row 1, position 9"
  "Return#Refused, -[0-9]+ points"
  "s#Score -?[0-9]+, bonus [0-9]+, time [0-9]+:[0-9]+, 3 card\(s\) left in the stock#In hand: Six of Hearts"
  "h#Hint: Row"
  "minimize#Pause over#Score -?[0-9]+"
  "F10#Mornelle"
  "Down#Quit"
  "Escape Escape#Row 1, position 9"
  "alt+g e#?Score Table=Return#Game lost#Score -?[0-9]+#(Place 1 in the|Not in the) score table"
  "Down#^1\. "
)
play 100 "${french[@]}"
play 200 "${english[@]}"
echo "Orca said what each key did, in French and in English."
