#!/usr/bin/env python3
"""A long scripted session of the headless player, to hold two builds' answers
against each other after a change that must not alter the protocol.

  protocol_session.py record PLAYER OUT   plays a seeded session with PLAYER,
                                          choosing each command from the state
                                          it answered, and writes the commands
                                          to OUT.commands and the answers to
                                          OUT.answers
  protocol_session.py replay PLAYER OUT   plays OUT.commands with PLAYER and
                                          prints the first answers that differ
                                          from OUT.answers (exit 1), or "same"

Each run works in the same emptied folders (two sessions on one store, so the
game kept at the end of the first is resumed by the second). Timing-free: the
clock only moves through `ticks`.
"""
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

COMMANDS_PER_SESSION = 1600
SEED = 20261214


def run_session(player, folder, store, commands=None, seed=0):
    """Plays one session; with `commands` None, chooses them as it goes."""
    proc = subprocess.Popen([player, "--folder", folder, "--store", store], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, bufsize=1)
    rng = random.Random(seed)
    sent, answers = [], []

    def send(line):
        proc.stdin.write(line + "\n")
        proc.stdin.flush()
        # Error lines come before the state line; the state is JSON.
        out = []
        while True:
            answer = proc.stdout.readline()
            if answer == "":
                break
            out.append(answer)
            if answer.startswith("{"):
                break
        sent.append(line)
        answers.append("".join(out))
        return json.loads(out[-1]) if out and out[-1].startswith("{") else None

    state = send("state")
    if commands is not None:
        for line in commands[1:]:
            send(line)
    else:
        state = send("today 2026-12-14")
        while len(sent) < COMMANDS_PER_SESSION:
            state = send(choose(rng, state)) or state
    proc.stdin.close()
    rest = proc.stdout.read()
    proc.wait()
    if rest:
        answers.append(rest)
    return sent, answers


def choose(rng, s):
    """A command a curious player could give now."""
    menus = s.get("menus", {})
    if not s.get("game_in_progress"):
        roll = rng.random()
        if menus.get("MnNew") and roll < 0.4:
            roll = rng.random()
            if roll < 0.55:
                return "new_game_number %d" % rng.randint(1, 4294967295)
            if roll < 0.7:
                return "new_game_seed %d" % rng.randint(0, 2**64 - 1)
            if roll < 0.8:
                return "daily_deal 2026-12-%02d" % rng.randint(1, 31)
            if roll < 0.9:
                return "replay_deal"
            cards = list(range(1, 53))
            rng.shuffle(cards)
            return "new_game " + " ".join(map(str, cards))
        extra = ["analyse", "review", "show_sorted_deck", "delete_scores no", "reset_statistics no",
                 "toggle_sound", "show_chances %d" % rng.randint(0, 1), "set_sound_on %d %d" % (rng.randint(0, 9),
                 rng.randint(0, 1)), "name_answer Joueur %d" % rng.randint(1, 9), "name_cancel", "state",
                 "chances %d" % rng.randint(0, 99), "resume_game %d" % rng.randint(0, 1),
                 "today 2026-12-%02d" % rng.randint(1, 31), "delete_scores yes" if rng.random() < 0.1 else "state"]
        return rng.choice(extra)
    roll = rng.random()
    if s.get("hint_slots") and roll < 0.6:
        return "drop %d" % rng.choice(s["hint_slots"])
    if s.get("hand") == "P" and roll < 0.7:
        free = [k + 1 for k, v in enumerate(s.get("stock_visible", [])) if v]
        return "take_from_stock %d" % (rng.choice(free) if free else rng.randint(1, 4))
    if roll < 0.45:
        return "hint"
    other = ["drop %d" % rng.randint(1, 48), "undo", "ticks %d" % rng.randint(0, 40), "pause", "window_restored",
             "window_minimized", "window_activated", "drag_over %d %d" % (rng.randint(1, 48), rng.randint(0, 2)),
             "show_aces", "state", "review", "chances %d" % rng.randint(0, 99), "end_game_now" if rng.random() < 0.4
             else "state", "take_from_stock %d" % rng.randint(1, 4)]
    return rng.choice(other)


def fresh():
    # One fixed place, emptied first: the answers name the folder's paths.
    root = os.path.join(tempfile.gettempdir(), "mornelle-protocol-session")
    shutil.rmtree(root, ignore_errors=True)
    folder = os.path.join(root, "game")
    os.makedirs(os.path.join(root, "store"))
    os.makedirs(folder)
    return folder, os.path.join(root, "store", "store.txt")


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("record", "replay"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, player, out = sys.argv[1:]
    folder, store = fresh()
    if mode == "record":
        cmds, answers = [], []
        for i in range(2):
            c, a = run_session(player, folder, store, seed=SEED + i)
            cmds.append(c)
            answers.append(a)
        with open(out + ".commands", "w") as f:
            json.dump(cmds, f)
        with open(out + ".answers", "w") as f:
            json.dump(answers, f)
        print("recorded %d commands" % sum(len(c) for c in cmds))
        return 0
    with open(out + ".commands") as f:
        cmds = json.load(f)
    with open(out + ".answers") as f:
        expected = json.load(f)
    differ = 0
    for i, c in enumerate(cmds):
        _, a = run_session(player, folder, store, commands=c)
        for n, (x, y) in enumerate(zip(expected[i], a)):
            if x != y and differ < 5:
                differ += 1
                print("session %d, command %d: %s" % (i + 1, n + 1, c[n] if n < len(c) else "(end)"))
                print("  was: " + x.strip()[:2000])
                print("  now: " + y.strip()[:2000])
        if len(expected[i]) != len(a):
            differ += 1
            print("session %d: %d answers, was %d" % (i + 1, len(a), len(expected[i])))
    print("same" if differ == 0 else "differs")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
