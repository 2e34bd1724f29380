#!/bin/bash
# A session killed while it keeps its game for the next one never leaves a
# game that can be resumed half written. Killed at the rename that names the
# kept game's file, the next session finds nothing kept and the game counts
# as given up exactly once; killed at the one that writes its fingerprint
# into the store, the file is whole and the game is resumed, as it is
# without a kill.
set -u
tool=$(realpath "$1")
if ! command -v strace >/dev/null; then
    echo "strace is not installed: skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

play() { printf 'new_game_number 42\ntake_from_stock 4\ndrop 10\nticks 3\n'; }

# The renames of a whole first session; the last two are the close's.
mkdir "$work/count"
renames=$(play | (cd "$work/count" && strace -f -qq -e trace=rename -o "$work/count.log" \
    "$tool" --folder . --store ./store.txt >/dev/null 2>&1; grep -c '^[0-9]* *rename(' "$work/count.log"))
if [ "$renames" -lt 2 ] || ! grep -q 'SavedGame-' "$work/count.log"; then
    echo "FAIL: the close wrote no kept game ($renames renames)"
    exit 1
fi

for kill_at in none $((renames - 1)) "$renames"; do
    dir="$work/at-$kill_at"
    mkdir "$dir"
    if [ "$kill_at" = none ]; then
        play | (cd "$dir" && "$tool" --folder . --store ./store.txt >/dev/null 2>&1)
    else
        play | (cd "$dir" && strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=KILL:when="$kill_at" \
            "$tool" --folder . --store ./store.txt >/dev/null 2>&1) 2>/dev/null
    fi
    second=$(cd "$dir" && echo state | "$tool" --folder . --store ./store.txt 2>"$dir/err2")
    third=$(cd "$dir" && echo state | "$tool" --folder . --store ./store.txt 2>/dev/null)
    if [ "$kill_at" != $((renames - 1)) ]; then
        want_game='"game_in_progress":true' want_played='"statistics":{"played":0,'
    else
        want_game='"game_in_progress":false' want_played='"statistics":{"played":1,'
    fi
    for line in "$second" "$third"; do
        case "$line" in *"$want_game"*"$want_played"*) ;; *)
            echo "FAIL: killed at rename $kill_at: the next session shows no $want_game and $want_played"
            fail=1 ;;
        esac
    done
    if [ "$(grep -c '^message:' "$dir/err2")" -gt 1 ]; then
        echo "FAIL: killed at rename $kill_at: more than one message"
        fail=1
    fi
    if compgen -G "$dir/SavedGame*.tmp*" >/dev/null; then
        echo "FAIL: killed at rename $kill_at: a temporary file of the kept game is left"
        fail=1
    fi
    # Each session that ends in the game keeps it again; a given up one is gone.
    if [ "$kill_at" = $((renames - 1)) ] && compgen -G "$dir/SavedGame*.txt" >/dev/null; then
        echo "FAIL: killed at rename $kill_at: the kept game is still there"
        fail=1
    fi
done
[ "$fail" = 0 ] && echo "ok: $renames renames, the last two killed in turn"
exit "$fail"
