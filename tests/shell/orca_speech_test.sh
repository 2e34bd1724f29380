#!/usr/bin/env bash
# What Orca says while a blind player plays: the game and the screen reader
# run on the private session bus, accessibility bus and display that
# atspi_session.sh starts; keys go in through the X server (xdotool) as a
# keyboard's would, and every utterance is a line "SPEECH OUTPUT: '...'" of
# Orca's debug log, written even where no speech can be heard. Orca runs in
# the game's language, as a player's desktop would have it. "keys" plays
# deal 42 once in French and once in English, each key followed by what it
# did, said; "whole" plays deal 6200 from its deal to the game won, in both
# languages. Exits 77 (a skip) only when Orca itself cannot start here; a
# missing package is a failure, since scripts/setup.sh installs them all.
# Usage: atspi_session.sh orca_speech_test.sh <game folder> keys|whole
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
mode="${2:-keys}"
[ -x "$game_dir/Mornelle" ] || fail "no game in $game_dir"
command -v orca >/dev/null || fail "orca is missing (package orca)"
command -v xdotool >/dev/null || fail "xdotool is missing (package xdotool)"
command -v openbox >/dev/null || fail "openbox is missing (package openbox)"
command -v script >/dev/null || fail "script is missing (package bsdutils)"

work="$(mktemp -d)"
log=""
orca_pid=""
pids=()
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  stop_orca
  # MORNELLE_ORCA_LOG keeps Orca's whole debug logs for a look afterwards.
  [ -n "${MORNELLE_ORCA_LOG:-}" ] && cat "$work"/orca-*.log >"$MORNELLE_ORCA_LOG" 2>/dev/null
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

# The locale Orca runs in for a language code (fr, en). Its role words
# ("cadre", "boîte de dialogue") come from the C library's catalogues, which
# follow LANGUAGE only under a locale other than plain C: French's own
# locale where it is installed, else C.UTF-8, which lets LANGUAGE choose the
# messages just as well and is always there.
orca_locale() {
  local lang="$1" full="C.UTF-8"
  [ "$lang" = fr ] && locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8' && full="fr_FR.UTF-8"
  echo "LC_ALL=$full LANGUAGE=$lang"
}
# The name Orca gives a dialog in that locale, asked as Orca asks it.
dialog_role_word() {
  # shellcheck disable=SC2046
  env $(orca_locale "$1") /usr/bin/python3 -c '
import locale
locale.setlocale(locale.LC_ALL, "")
import gi
gi.require_version("Atk", "1.0")
from gi.repository import Atk
print(Atk.role_get_localized_name(Atk.Role.DIALOG))' 2>/dev/null
}

# Starts Orca anew for a game in a language (fr, en), in its locale and with
# a debug log of its own, so that nothing Orca still says of one game is
# read for the next.
# "script" gives Orca a terminal, so its debug log is written line by line.
# Orca logs each utterance before it hands it to a speech server; with none
# (no sound here, and speech-dispatcher then blocks Orca at its first
# utterance) and no Braille display, it still says all.
start_orca() {
  stop_orca
  log="$work/orca-$1.log"
  # shellcheck disable=SC2046
  env $(orca_locale "$1") script -qfc "orca --replace --disable speech --disable braille --debug-file=/dev/tty" \
    "$log" >/dev/null 2>&1 </dev/null &
  orca_pid=$!
  for _ in $(seq 300); do
    grep -q "ORCA: Starting registry" "$log" 2>/dev/null && return
    sleep 0.1
  done
  skip "Orca did not start: $(tail -3 "$log" 2>/dev/null | tr -d '\r')"
}
# Ends the Orca this script started: the child of its "script", then "script".
stop_orca() {
  [ -n "$orca_pid" ] || return 0
  pkill -P "$orca_pid" 2>/dev/null
  kill "$orca_pid" 2>/dev/null
  wait "$orca_pid" 2>/dev/null
  orca_pid=""
}

# The number of the log's lines so far: what a key says comes after it.
mark=0
# One line per utterance; an utterance of several lines (a prompt with line
# breaks) goes on over the log's next lines, which are joined with spaces.
said_since_mark() {
  tail -n +"$((mark + 1))" "$log" | tr -d '\r' | awk -v q="'" '
    index($0, "SPEECH OUTPUT: " q) { text = substr($0, index($0, "SPEECH OUTPUT: " q) + 16); open = 1 }
    !index($0, "SPEECH OUTPUT: " q) && open {
      if ($0 ~ /^[0-9]+:[0-9]+:[0-9.]+ - /) { open = 0; next }
      line = $0
      sub(/^ +/, "", line)
      text = text " " line
    }
    open && match(text, q " *[{]" q "established") { print substr(text, 1, RSTART - 1); open = 0 }'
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
      # Another Orca started with --replace, on this machine, ends ours.
      kill -0 "$orca_pid" 2>/dev/null || fail "Orca was gone before it said /$what/ after $last_key"
      fail "expected Orca to say /$what/ after $last_key"
    fi
  done
}
last_key=""
# The pause between the keys of one line, in milliseconds: the game takes
# each key whole, in order, so a shorter one only shortens the test.
key_delay=100
press() {
  last_key="$*"
  mark="$(wc -l <"$log")"
  xdotool key --delay "$key_delay" "$@"
}
type_text() {
  last_key="typing $1"
  mark="$(wc -l <"$log")"
  xdotool type --delay 100 "$1"
}

# Plays in the game's language `base` (100 French, 200 English), with an
# Orca of its own in the language `lang` (fr, en), the cases that follow:
# each line is "keys#what Orca must say#...", where the keys "minimize"
# stand for the window minimised and brought back.
play() {
  local base="$1" lang="$2"
  shift 2
  start_orca "$lang"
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

# Deal 42 has the Jack of hearts on top of the stock and the Six of hearts
# under slot 10. Orca in French names the deal's dialog in French, where it
# has French role words here.
french_dialog=""
french_word="$(dialog_role_word fr)"
[ -n "$french_word" ] && [ "$french_word" != "$(dialog_role_word en)" ] && french_dialog="#$french_word"
french=(
  "-#Rangée 1, position 1"
  "retry:alt+j#Nouvelle partie"
  "c#Choisir une donne${french_dialog}"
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
# A whole game, deal 6200 won by keys from its deal: each move is
# "keys>card", the card the keys bring into the hand (the card a placement
# uncovers, or the stock's top card after T), and an Ace uncovered is set
# aside and leaves the hand empty for T. The deal's analysis gave the plan:
# rows descending, clubs in row 1, spades in row 2, hearts in row 3 and
# diamonds in row 4; the arrows are the shortest way from slot to slot, the
# frame starting on slot 1.
deal_6200=(
  "t>5D"
  "Left Left Left Left Return>6S"
  "Left Up Up Return>3S"
  "Right Right Right Return>4C"
  "Left Up Return>10D"
  "Left Left Left Left Left Left Up Return>9D"
  "Right Return>QC"
  "Left Left Left Down Return>2S"
  "Left Left Up Up Return>6C"
  "Left Left Left Left Up Return>7C"
  "Left Return>10H"
  "Left Left Left Up Up Return>4H"
  "Right Right Right Right Right Right Return>4S"
  "Up Return>2D"
  "Right Right Up Up Return>QS"
  "Right Right Down Return>KH"
  "Left Down Return>KC"
  "Up Up Return>3C"
  "Left Left Down Return>3H"
  "Up Up Return>AH"
  "t>KD"
  "Right Right Return>5H"
  "Left Left Left Left Return>6H"
  "Left Return>8S"
  "Left Left Up Return>5C"
  "Right Right Right Up Return>5S"
  "Down Return>3D"
  "Right Right Up Up Return>10S"
  "Right Right Right Right Right Down Return>JD"
  "Left Up Up Return>QD"
  "Left Return>10C"
  "Right Right Down Return>8H"
  "Right Right Up Up Return>9H"
  "Left Return>9C"
  "Up Up Return>7D"
  "Right Right Up Return>QH"
  "Left Left Left Left Left Up Return>JH"
  "Right Return>KS"
  "Left Left Up Return>JS"
  "Right Right Return>JC"
  "Up Return>8C"
  "Right Right Right Return>AS"
  "t>7S"
  "Right Down Return>9S"
  "Left Left Return>8D"
  "Right Up Up Return>7H"
  "Right Up Return>6D"
  "Right Down Return>4D"
  "Right Right Return>2H"
  "Right Right Up Return>AD"
  "t>2C"
  "Up Up Return>AC"
)

# The place (1 on) of a letter in a word.
place_in() {
  local head="${1%%"$2"*}"
  echo $((${#head} + 1))
}
# The cases of `play` for the moves of a whole game, in French (fr) or
# English (en): the deal chosen by its number, then every card taken with
# the stock's count, every placement with the card it uncovers, every Ace
# set aside with the call to take from the stock (20 points a card placed,
# 30 off for an Ace uncovered), and, on the last Ace with the stock empty,
# the game won, its score, the name box (a dialog, in French where Orca
# names roles in French) and the table.
whole_game() {
  local lang="$1" number="$2"
  shift 2
  local -a rank suit
  local role="" slot_1 of menu choose dealt placed in_hand aside take left table prompt won first
  if [ "$lang" = fr ]; then
    role="$french_dialog"
    rank=(Deux Trois Quatre Cinq Six Sept Huit Neuf Dix Valet Dame Roi As)
    suit=(Cœur Pique Carreau Trèfle)
    slot_1="Rangée 1, position 1" of="de" menu="alt+j#Nouvelle partie" choose="Choisir une donne" dealt="Nouvelle donne, numéro"
    placed="Posée" in_hand="En main : " aside="mis de côté"
    take="Prenez une carte dans la pêche" left="carte\(s\) dans la pêche" table="Table des scores"
    prompt="inscrivez votre prénom"
    won="Partie gagnée" first="Place 1 du tableau des scores"
  else
    rank=(Two Three Four Five Six Seven Eight Nine Ten Jack Queen King Ace)
    suit=(Hearts Spades Diamonds Clubs)
    slot_1="Row 1, position 1" of="of" menu="alt+g#New Game" choose="Choose a Deal" dealt="New deal, number"
    placed="Placed" in_hand="In hand: " aside="set aside"
    take="Take a card from the stock" left="card\(s\) left in the stock" table="Score Table"
    prompt="Enter your name"
    won="Game won" first="Place 1 in the score table"
  fi
  # The window is up once the board's first slot is said.
  echo "-#$slot_1"
  echo "retry:$menu"
  echo "c#$choose"
  echo "type:$number"
  echo "Return#$dealt $number"
  local move keys code name stock=4 r s
  for move in "$@"; do
    keys="${move%>*}" code="${move#*>}"
    r="${code%?}" s="${code: -1}"
    r="$(place_in 23456789TJQKA "${r/10/T}")"
    s="$(place_in HSDC "$s")"
    name="${rank[r - 1]} $of ${suit[s - 1]}"
    if [ "$keys" = t ]; then
      stock=$((stock - 1))
      echo "t#$in_hand$name#$stock $left"
    elif [ "$r" != 13 ]; then
      echo "$keys#$placed, \+20 points#$in_hand$name"
    elif [ "$stock" != 0 ]; then
      echo "$keys#$placed, -30 points#$name $aside#$take"
    else
      # The name box first; then the last Ace is said, which costs its 30
      # points while the bonus left comes in.
      echo "$keys#$table$role#$prompt"
      echo "type:Zoe"
      echo "Return#$placed, [-+][0-9]+ points#$name $aside#$won#Score [0-9]+#$first"
    fi
  done
  echo "Down#^1\. Zoe, [0-9]+ points"
}

case "$mode" in
keys)
  [ -n "$french_dialog" ] || echo "NOTE: Orca has no French role words here; the dialog's is not checked."
  play 100 fr "${french[@]}"
  play 200 en "${english[@]}"
  echo "Orca said what each key did, in French and in English."
  ;;
whole)
  key_delay=40
  mapfile -t cases < <(whole_game fr 6200 "${deal_6200[@]}")
  play 100 fr "${cases[@]}"
  mapfile -t cases < <(whole_game en 6200 "${deal_6200[@]}")
  play 200 en "${cases[@]}"
  echo "Orca said every move of a whole game won, in French and in English."
  ;;
*) fail "unknown part \"$mode\" (keys or whole)" ;;
esac
