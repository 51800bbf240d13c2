#!/usr/bin/env python3
"""Plays headless computer-only matches over types x worlds x seeds and prints a balance table.

Side 0 plays each type from a save where that type is the selected one, so matchmaking rates it
as it rates a player of that type; the opponents come from matchmaking as usual.
Example: scripts/balance.py --worlds 1,4,8,13 --seeds 1-20 --jobs 4
"""
import argparse
import collections
import concurrent.futures
import json
import os
import re
import sqlite3
import statistics
import subprocess
import sys
import tempfile

TYPES = ["Origin", "Virus", "Blob", "Carnivorous", "Turtle", "Splitter", "Balloon", "Hover",
         "Frozen", "Poisonous", "Smog", "Glutton", "Spike", "Ghost"]
FPS = 60.0
RESULT = re.compile(r"match result: reason=(\S+) winner=(-?\d+) ranking=(\S*) units=(\S*) "
                    r"skill_delta=(\S+) frames=(\d+) hash=(\w+)")
SPELLS = re.compile(r"side (\d+) spells: (.*)$")
OPPONENT = re.compile(r"chose enemy (\w+)")
ARENA = re.compile(r"\barena (\S+)$")


def parse_range(text):
    values = []
    for part in text.split(","):
        if "-" in part:
            lo, hi = part.split("-")
            values.extend(range(int(lo), int(hi) + 1))
        elif part:
            values.append(int(part))
    return values


# The marks of the game's preference store; a store without them is set aside as damaged.
PREFS_APPLICATION_ID = 1366650727
PREFS_VERSION = 1


def select_type(save, quog):
    """Starts the save with the played type unlocked and selected, as a player of it has it.

    Its level comes from --level: the progress the game writes on first start has only Origin."""
    db = sqlite3.connect(os.path.join(save, "prefs.sqlite"))
    db.execute(f"PRAGMA application_id={PREFS_APPLICATION_ID}")
    db.execute(f"PRAGMA user_version={PREFS_VERSION}")
    db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID")
    played = TYPES.index(quog)
    for i in range(len(TYPES)):
        db.execute("INSERT INTO prefs VALUES (?, ?)", (f"quog_unlock_{i}", int(i in (0, played))))
    db.execute("INSERT INTO prefs VALUES ('PlayerQuogSelected', ?)", (played,))
    db.commit()
    db.close()


def play(binary, quog, world, seed, timeout, max_seconds, extra, selected):
    with tempfile.TemporaryDirectory(prefix="quogs-balance-") as save:
        if selected:
            select_type(save, quog)
        cmd = [binary, "--headless", "--match", "--ai-all", "--quog", quog, "--world", str(world),
               "--seed", str(seed), "--save-dir", save] + extra
        if max_seconds:
            cmd += ["--seconds", str(max_seconds)]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        try:
            run = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout, env=env)
            out = run.stdout + run.stderr
        except subprocess.TimeoutExpired as expired:
            out = (expired.stdout or b"").decode(errors="replace") if isinstance(expired.stdout, bytes) \
                else (expired.stdout or "")
            return {"quog": quog, "world": world, "seed": seed, "reason": "timeout", "winner": -1,
                    "frames": 0, "spells": {}, "log": {}}
    # Stopped by --seconds before the match ended: counted at the limit.
    unfinished = max_seconds and run.returncode == 0
    match = {"quog": quog, "world": world, "seed": seed, "reason": "unfinished" if unfinished else "crash",
             "winner": -1, "frames": int(max_seconds * FPS) if unfinished else 0,
             "spells": {}, "log": collections.Counter(), "sides": [quog]}
    for line in out.splitlines():
        found = RESULT.search(line)
        if found:
            match.update(reason=found.group(1), winner=int(found.group(2)), frames=int(found.group(6)),
                         hash=found.group(7), units=found.group(4))
            continue
        found = ARENA.search(line)
        if found:
            match["arena"] = found.group(1)
            continue
        found = OPPONENT.search(line)
        if found:
            match["sides"].append(found.group(1))
            continue
        found = SPELLS.search(line)
        if found:
            side = int(found.group(1))
            usage = {} if found.group(2).strip() == "none" else {
                name.strip(): int(count) for name, count in
                (item.rsplit(":", 1) for item in found.group(2).split(","))}
            match["spells"][side] = usage
            continue
        for key in ("gives up casting", "cannot read", "is not available"):
            if key in line:
                match["log"][key] += 1
    match["log"] = dict(match["log"])
    return match


def table(matches, out):
    def pct(n, d):
        return f"{100.0 * n / d:5.1f}%" if d else "   - "

    by_type = collections.defaultdict(list)
    for m in matches:
        by_type[m["quog"]].append(m)
    seconds = sorted(m["frames"] / FPS for m in matches)
    print(f"{len(matches)} matches", file=out)
    print(f"{'type':<12} {'n':>4} {'win0':>6} {'median s':>8} {'max s':>7} {'<20s':>4}  side-0 spells cast (matches with any / total casts)",
          file=out)
    for quog in TYPES:
        ms = by_type.get(quog)
        if not ms:
            continue
        wins = sum(1 for m in ms if m["winner"] == 0)
        secs = [m["frames"] / FPS for m in ms]
        casts = collections.Counter()
        used_in = collections.Counter()
        for m in ms:
            # Saved runs keep the side numbers as text.
            for name, count in (m["spells"].get(0) or m["spells"].get("0") or {}).items():
                casts[name] += count
                used_in[name] += 1
        spells = ", ".join(f"{name} {used_in[name]}/{casts[name]}" for name in sorted(casts))
        print(f"{quog:<12} {len(ms):>4} {pct(wins, len(ms)):>6} {statistics.median(secs):8.1f} {max(secs):7.1f} "
              f"{sum(1 for s in secs if s < 20):>4}  {spells or 'none'}", file=out)
    reasons = collections.Counter(m["reason"] for m in matches)
    print("end reasons: " + ", ".join(f"{r} {n}" for r, n in reasons.most_common()), file=out)
    if seconds:
        print(f"match length: median {statistics.median(seconds):.1f} s, longest {seconds[-1]:.1f} s, "
              f"under 20 s: {sum(1 for s in seconds if s < 20)} ({pct(sum(1 for s in seconds if s < 20), len(seconds)).strip()})",
              file=out)
        longest = max(matches, key=lambda m: m["frames"])
        print(f"longest: {longest['quog']} world {longest['world']} seed {longest['seed']}", file=out)
        # A match should end within two minutes of sudden death's start.
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Settings",
                               "GameSettings.json")) as f:
            limit = json.load(f)["suddenDeathTimer"] + 120
        for label, picked in ((f"over {limit:.0f} s", [m for m in matches if m["frames"] / FPS > limit]),
                              ("under 20 s", [m for m in matches if m["frames"] / FPS < 20])):
            if picked:
                print(f"{label}: " + ", ".join(f"{m['quog']} w{m['world']} s{m['seed']} {m.get('arena', '?')} "
                                               f"({m['frames'] / FPS:.0f} s, winner {m['winner']})" for m in picked),
                      file=out)
    # Every side's casts by the type it played (opponents play higher levels and own more spells).
    print("spells cast by each type on any side (matches with any / total casts):", file=out)
    for quog in TYPES:
        casts = collections.Counter()
        used_in = collections.Counter()
        for m in matches:
            sides = m.get("sides") or [m["quog"]]
            for side, usage in m["spells"].items():
                side = int(side)
                if side < len(sides) and sides[side] == quog:
                    casts.update(usage)
                    used_in.update(usage.keys())
        if casts:
            print(f"  {quog:<12} " + ", ".join(f"{n} {used_in[n]}/{casts[n]}" for n in sorted(casts)), file=out)
    logs = collections.Counter()
    for m in matches:
        logs.update(m["log"])
    if logs:
        print("log lines: " + ", ".join(f"'{k}' {n}" for k, n in logs.items()), file=out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "quogs"))
    parser.add_argument("--types", default=",".join(TYPES))
    parser.add_argument("--worlds", default="1,4,8,13")
    parser.add_argument("--seeds", default="1-20")
    parser.add_argument("--jobs", type=int, default=4, help="matches played at once (default 4)")
    parser.add_argument("--timeout", type=float, default=600, help="wall-clock seconds per match")
    parser.add_argument("--level", type=int, default=0, help="side 0 plays its type at this level (default 0)")
    parser.add_argument("--forced", action="store_true",
                        help="play the type forced over a fresh save instead, rated as the save's Origin")
    parser.add_argument("--max-seconds", type=float, default=0,
                        help="stop a match after this much game time and count it as unfinished")
    parser.add_argument("--json", help="also write every match to this file")
    parser.add_argument("--from-json", help="print the table of a saved run instead of playing")
    parser.add_argument("extra", nargs="*", help="more arguments for the game, after --")
    args = parser.parse_args()
    args.extra = ["--level", str(args.level)] + args.extra

    if args.from_json:
        with open(args.from_json) as f:
            text = f.read()
        # A finished run's list, or the one-match-a-line file a run writes as it goes.
        saved = json.loads(text) if text.lstrip().startswith("[") else [json.loads(l) for l in text.splitlines() if l]
        table(saved, sys.stdout)
        return
    # Seed by seed, so that a run stopped early (Ctrl-C) still covers every type and world alike.
    jobs = [(q, w, s) for s in parse_range(args.seeds) for q in args.types.split(",") for w in parse_range(args.worlds)]
    matches = []
    progress = open(args.json + ".partial", "w") if args.json else None
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs))
    futures = [pool.submit(play, args.binary, q, w, s, args.timeout, args.max_seconds, args.extra,
                           not args.forced) for q, w, s in jobs]
    try:
        for i, future in enumerate(concurrent.futures.as_completed(futures), 1):
            matches.append(future.result())
            if progress:
                progress.write(json.dumps(matches[-1]) + "\n")
                progress.flush()
            if i % 20 == 0 or i == len(jobs):
                print(f"{i}/{len(jobs)} played", file=sys.stderr, flush=True)
    except KeyboardInterrupt:
        print(f"stopped after {len(matches)} of {len(jobs)} matches", file=sys.stderr)
        for future in futures:
            future.cancel()
    pool.shutdown(wait=False, cancel_futures=True)
    matches.sort(key=lambda m: (TYPES.index(m["quog"]) if m["quog"] in TYPES else 99, m["world"], m["seed"]))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(matches, f, indent=0)
    table(matches, sys.stdout)


if __name__ == "__main__":
    main()
