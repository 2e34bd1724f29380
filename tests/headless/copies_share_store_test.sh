#!/bin/bash
# Copies of the game on one folder and one store keep every game, made
# deterministic with strace delays:
#   1. a copy starting while another is between writing the store's
#      temporary file and renaming it leaves that file alone: 3 games
#      started, 3 counted, nothing said;
#   2. two closes that overlap each keep their own game: the next two starts
#      resume one each, with no message;
#   3. a start held at its resume while another copy resumes, plays and
#      keeps the game again deletes nothing: the game is resumed next time;
#   4. four players, five games each, five rounds, resume on: after each
#      round games played = statistics' played + games kept, each player's
#      last game is kept and has its file, each game resumed is gone from
#      the kept ones, and no temporary file is left;
#   5. a start that sweeps the running marks while another copy is between
#      creating its mark and locking it leaves that mark alone: a third
#      start then does not take the copy's game for one left open (it would
#      be counted twice).
# Skipped (77) without strace.
# Usage: copies_share_store_test.sh MORNELLE_HEADLESS
set -u
tool=$(realpath "$1")
if ! command -v strace >/dev/null; then
    echo "strace is not installed: skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

say_fail() { echo "FAIL $*"; fail=1; }
stored() { sed -n "s/^$1=\"\(.*\)\"\$/\1/p" "$2"; } # NAME STORE
games_played() { "$tool" --decode-games "$(stored Windows "$1/store.txt")"; }
kept_count() { grep -c '^SavedGame' "$1/store.txt"; }
play() { # DIR [strace options...]: one session on DIR's store, stdin its commands
    local dir=$1
    shift
    if [ $# -gt 0 ]; then
        strace -f -qq -o /dev/null "$@" "$tool" --folder "$dir" --store "$dir/store.txt"
    else
        "$tool" --folder "$dir" --store "$dir/store.txt"
    fi
}
field() { grep -o "\"$1\":[a-z0-9]*" | head -1 | cut -d: -f2; } # NAME < state line
no_leftovers() { # DIR LABEL
    local left
    left=$(find "$1" -maxdepth 1 -name '*.tmp*' | head -3)
    [ -z "$left" ] || say_fail "$2: temporaries left: $left"
}
new_folder() { # NAME: a folder whose store has one finished game
    mkdir "$work/$1"
    printf 'new_game_number 4\nend_game_now\n' | play "$work/$1" >/dev/null 2>&1
    echo "$work/$1"
}

# 1. Session A's first rename (its new game's count) waits 3 s; B starts,
#    plays and ends a game meanwhile; then A ends its game.
d=$(new_folder one)
(printf 'new_game_number 5\n'; sleep 4; printf 'end_game_now\n') |
    play "$d" -e trace=rename -e inject=rename:delay_enter=3000000:when=1 >/dev/null 2>"$d/errA" &
sleep 1
printf 'new_game_number 6\nend_game_now\n' | play "$d" >/dev/null 2>"$d/errB"
wait
played=$(stored StatsPlayed "$d/store.txt")
[ "$played" = 3 ] && [ "$(games_played "$d")" = 3 ] ||
    say_fail "1: played $played, games played $(games_played "$d"), expected 3 and 3"
grep -h '^message' "$d/errA" "$d/errB" && say_fail "1: a message was shown"
no_leftovers "$d" 1

# 2. Sessions A and B each start a game; A closes first and writes its kept
#    game 2 s late (its second rename: the first is its new game's count);
#    B closes meanwhile.
d=$(new_folder two)
(printf 'new_game_number 5\ntake_from_stock 1\n'; sleep 1) |
    play "$d" -e trace=rename -e inject=rename:delay_enter=2000000:when=2 >/dev/null 2>"$d/errA" &
sleep 0.3
(printf 'new_game_number 6\ntake_from_stock 2\n'; sleep 1.5) | play "$d" >/dev/null 2>"$d/errB"
wait
[ "$(kept_count "$d")" = 2 ] || say_fail "2: $(kept_count "$d") games kept, expected 2"
deals=""
for n in 1 2; do
    # The first ends the game it resumed, so the second resumes the other.
    line=$(printf 'state\nend_game_now\n' | play "$d" 2>"$d/err$n" | head -1)
    [ "$(field game_in_progress <<<"$line")" = true ] || say_fail "2: start $n resumed no game"
    deals="$deals $(field deal_number <<<"$line")"
    grep -h '^message' "$d/err$n" && say_fail "2: start $n showed a message"
done
[ "$deals" = " 5 6" ] || [ "$deals" = " 6 5" ] || say_fail "2: the starts resumed deals$deals"
[ "$(stored StatsPlayed "$d/store.txt")" = 3 ] || say_fail "2: played $(stored StatsPlayed "$d/store.txt"), expected 3"
no_leftovers "$d" 2

# 3. Session A's resume waits 2 s for the store's lock (found by a traced
#    start on a copy of the folder: the folder's last lock before the first
#    rename); B resumes the game, plays on and closes meanwhile.
d=$(new_folder three)
printf 'new_game_number 5\ntake_from_stock 1\n' | play "$d" >/dev/null 2>&1
cp -a "$d" "$d.trace"
echo state | strace -f -qq -y -e trace=flock,rename -o "$work/three.strace" \
    "$tool" --folder "$d.trace" --store "$d.trace/store.txt" >/dev/null 2>&1
when=$(awk -v dir="<$d.trace>" '/rename\(/ { exit } /flock\(/ && index($0, dir ", LOCK_EX)") { n++ } END { print n }' \
    "$work/three.strace")
echo state | play "$d" -P "$d" -e trace=flock -e inject=flock:delay_enter=2000000:when="$when" >/dev/null \
    2>"$d/errA" &
sleep 0.7
printf 'ticks 5\n' | play "$d" >/dev/null 2>"$d/errB"
wait
grep -h '^message' "$d/errA" "$d/errB" && say_fail "3: a message was shown"
line=$(echo state | play "$d" 2>"$d/errC")
[ "$(field game_in_progress <<<"$line")" = true ] || say_fail "3: the next start resumed no game"
[ "$(stored StatsPlayed "$d/store.txt")" = 1 ] || say_fail "3: a kept game was counted"
no_leftovers "$d" 3

# 4. Four players at once, five games each, the last left open; five rounds.
#    A player that resumes a game plays it first (its first new game is
#    refused while it is in progress) and ends it.
d="$work/four"
mkdir "$d"
kept=0
for round in 1 2 3 4 5; do
    for p in 1 2 3 4; do
        {
            echo state
            for g in 1 2 3 4 5; do
                printf 'new_game_seed %d\ntake_from_stock 1\nticks 2\n' "$((round * 100 + p * 10 + g))"
                [ "$g" = 5 ] || echo end_game_now
            done
        } | play "$d" 2>"$d/err$p" | sed -n 1p >"$d/first$p" &
    done
    wait
    resumed=$(cat "$d"/first? | grep -c '"game_in_progress":true')
    before=$kept
    kept=$(kept_count "$d")
    played=$(stored StatsPlayed "$d/store.txt")
    # Every close kept its game; every resume took one.
    [ "$kept" = $((before - resumed + 4)) ] ||
        say_fail "4: round $round: $kept games kept, $before before, $resumed resumed, 4 closes"
    [ "$(games_played "$d")" = $((played + kept)) ] ||
        say_fail "4: round $round: games played $(games_played "$d"), played $played, kept $kept"
    for id in $(sed -n 's/^SavedGame_\([0-9a-f]*\)=.*/\1/p' "$d/store.txt"); do
        [ -f "$d/SavedGame-$id.txt" ] || say_fail "4: round $round: kept game $id has no file"
    done
    grep -h '^message' "$d"/err? && say_fail "4: round $round: a message was shown"
    no_leftovers "$d" "4: round $round"
done

# 5. Session A's lock of its running mark waits 3 s (its first lock of a
#    ".running" file, found by a traced start on a copy of the folder); B
#    starts meanwhile, and C once A has begun its game; then A ends it.
d=$(new_folder five)
cp -a "$d" "$d.trace"
echo state | strace -f -qq -y -e trace=flock -o "$work/five.strace" \
    "$tool" --folder "$d.trace" --store "$d.trace/store.txt" >/dev/null 2>&1
when=$(awk '/flock\(/ { n++ } /\.running>, LOCK_EX/ { print n; exit }' "$work/five.strace")
(printf 'new_game_number 5\ntake_from_stock 1\n'; sleep 5; printf 'end_game_now\n') |
    play "$d" -e trace=flock -e inject=flock:delay_enter=3000000:when="$when" >/dev/null 2>"$d/errA" &
sleep 1
echo state | play "$d" >/dev/null 2>"$d/errB"
sleep 3
echo state | play "$d" >/dev/null 2>"$d/errC"
wait
played=$(stored StatsPlayed "$d/store.txt")
[ "$played" = 2 ] && [ "$(games_played "$d")" = 2 ] ||
    say_fail "5: played $played, games played $(games_played "$d"), expected 2 and 2"

[ "$fail" = 0 ] && echo "ok"
exit "$fail"
