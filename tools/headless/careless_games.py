#!/usr/bin/env python3
"""40 careless games through the headless player, then their reviews: a random
slot among the read-out's choices, the Aces shown first in every second game.
Prints what the review marked, to check that its marks mean something.

  careless_games.py PLAYER [PLAYER OPTIONS]
"""
import json
import random
import subprocess
import sys
import time

exe = sys.argv[1]
deals = range(300, 340)
rng = random.Random(31)
extra = sys.argv[2:]
p = subprocess.Popen([exe] + extra, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)
def run(cmd):
    p.stdin.write(cmd + "\n"); p.stdin.flush()
    return json.loads(p.stdout.readline())
run("show_chances 1")
tot = dict(choices=0, within=0, look_same=0, other_slot_blind=0, under_one=0, aces_slot_marks=0, marks=0, look_marks=0)
per = []
for n, deal in enumerate(deals):
    aces = n % 2 == 1
    s = run(f"new_game_number {deal}")
    if aces:
        s = run("show_aces")
    choice_actions = set()
    while s["game_in_progress"]:
        if s["hand"] in ("P", None):
            k = next(i + 1 for i, v in enumerate(s["stock_visible"]) if v)
            cmd = f"take_from_stock {k}"
        else:
            slots = [c[0] for c in s["chance_slots"]]
            if len(slots) >= 2:
                slot = rng.choice(slots)
                choice_actions.add(len(s["record"]))
            elif len(slots) == 1:
                slot = slots[0]
            else:
                h = run("hint")
                slot = h["hint_slots"][0]
            cmd = f"drop {slot}"
        s = run(cmd)
    t = time.time()
    r = run("review")
    dt = time.time() - t
    rev = r["review"]
    marks = [e for e in rev if e["marked"]]
    choices = [e for e in rev if e["action"].startswith("drop") and (e["error"] > 0 or e["best_action"] != e["action"])]
    tot["choices"] += len(choice_actions)
    g = "aces" if aces else "blind"
    tot[g+"_choices"] = tot.get(g+"_choices",0) + len(choice_actions)
    tot[g+"_weighed"] = tot.get(g+"_weighed",0) + sum(1 for e in rev if e["error"] > 0)
    tot[g+"_within"] = tot.get(g+"_within",0) + sum(1 for e in rev if not e["marked"] and e["best_chance"] > e["played_chance"])
    for e in choices:
        gap = e["best_chance"] - e["played_chance"]
        if not e["marked"] and gap > 0: tot["within"] += 1
    for e in marks:
        tot["marks"] += 1
        gap = e["best_chance"] - e["played_chance"]
        parts = e["best_action"].split("; ")
        look = len(parts) > 1
        if gap < 0.01: tot["under_one"] += 1
        if look:
            tot["look_marks"] += 1
            if parts[-1] == e["action"]: tot["look_same"] += 1
        else:
            if not aces: tot["other_slot_blind"] += 1
            else: tot["aces_slot_marks"] += 1
    worth = r.get("review_show_aces")
    per.append((deal, aces, r["score"], len(rev), len(marks), round(dt, 2), [(e["action"], e["best_action"], round(e["played_chance"]*100,1), round(e["best_chance"]*100,1), round(e["error"]*100,1)) for e in marks], worth and {k: round(v*100, 1) for k, v in worth.items()}))
for row in per: print(row)
print(tot)
