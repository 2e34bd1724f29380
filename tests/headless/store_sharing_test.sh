#!/usr/bin/env bash
# Players sharing one folder and one per-user store count every game once:
#   1. four players at the same time, five games each: 20 games in the
#      statistics, in the games-played count and in the games' history;
#   2. a player killed at each rename of a file (a store write or a score
#      file write), then a new session on the same store: every game the
#      store counted as started is in the statistics once or kept whole for
#      a later session (a kill after the kept game's file was written), no
#      other note and no temporary file is left. Needs strace (skipped without it).
# Usage: store_sharing_test.sh MORNELLE_HEADLESS
set -u
headless="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0

stored() { # NAME STORE: the value of NAME in the store file
  sed -n "s/^$1=\"\(.*\)\"\$/\1/p" "$2"
}

check_counts() { # STORE EXPECTED LABEL: EXPECTED games in the statistics
  local played windows count kept_games
  played="$(stored StatsPlayed "$1")"
  windows="$(stored Windows "$1")"
  count="$("$headless" --decode-games "$windows")"
  # A game kept for a later session is started and not yet in the statistics.
  kept_games="$(grep -c '^SavedGame' "$1")"
  if [ "$played" != "$2" ] || [ "$count" != $(($2 + kept_games)) ]; then
    echo "FAIL $3: statistics $played, games played $count, kept $kept_games, expected $2"
    fail=1
  fi
  # Each game counted is in the history once, under a number of its own.
  local kept
  kept="$(sed -n 's/^StatsHistory_[0-9][0-9]="\([0-9]*\) .*/\1/p' "$1" | sort -u | wc -l)"
  if [ "$kept" != "$2" ]; then
    echo "FAIL $3: $kept games in the history, expected $2"
    fail=1
  fi
  local note id
  for note in $(sed -n 's/^\(StatsOpenGame[^=]*\)=.*/\1/p' "$1"); do
    id="${note#StatsOpenGame_kept}"
    # Only a kept game's note waits, beside its mark and its file.
    if [ "$id" = "$note" ] || ! grep -q "^SavedGame_$id=" "$1" || [ ! -f "$(dirname "$1")/SavedGame-$id.txt" ]; then
      echo "FAIL $3: a game's note is left: $note"
      fail=1
    fi
  done
}

player_input() { # SEED
  for g in 1 2 3 4 5; do
    printf 'new_game_seed %d\ntake_from_stock 1\nhint\nticks 3\nend_game_now\n' "$(($1 * 10 + g))"
  done
}

mkdir "$work/shared"
for p in 1 2 3 4; do
  player_input "$p" | "$headless" --folder "$work/shared" --store "$work/shared/store.txt" >/dev/null 2>"$work/err$p" &
done
wait
check_counts "$work/shared/store.txt" 20 "four players at once"

if ! command -v strace >/dev/null; then
  echo "strace is missing: the kills were not tried"
  [ $fail -eq 0 ] && exit 77
  exit 1
fi

session() { printf 'new_game_number 1\ntake_from_stock 1\nend_game_now\nnew_game_number 2\ntake_from_stock 1\n'; }
renames=0
mkdir "$work/count"
strace -f -qq -e trace=rename,renameat,renameat2 -o "$work/count/trace" \
  "$headless" --folder "$work/count" --store "$work/count/store.txt" < <(session) >/dev/null 2>&1
renames=$(grep -c 'rename' "$work/count/trace")
if [ "$renames" -lt 5 ]; then
  echo "FAIL: only $renames renames seen in a whole session"
  fail=1
fi
for n in $(seq 1 "$renames"); do
  dir="$work/kill$n"
  mkdir "$dir"
  # In a subshell of its own, so the shell does not report the kill.
  (strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:signal=KILL:when=$n \
    "$headless" --folder "$dir" --store "$dir/store.txt" < <(session) >/dev/null 2>&1) 2>/dev/null
  "$headless" --folder "$dir" --store "$dir/store.txt" </dev/null >/dev/null 2>&1
  [ -f "$dir/store.txt" ] || continue
  played="$(stored StatsPlayed "$dir/store.txt")"
  check_counts "$dir/store.txt" "${played:-0}" "killed at rename $n"
  leftovers="$(find "$dir" -name 'store.txt.tmp*' | head -3)"
  if [ -n "$leftovers" ]; then
    echo "FAIL killed at rename $n: temporaries left: $leftovers"
    fail=1
  fi
done 2>/dev/null # the shell's own report of each kill
echo "killed at each of $renames renames"
exit $fail
