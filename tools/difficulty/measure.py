#!/usr/bin/env python3
"""Measures how hard each level is: the built-in player plays the whole level order many
times headless, at a few skills and with a different seed each time, and the share of runs
won is written per level and skill as a Markdown table.

    python3 tools/difficulty/measure.py [--program build/release/shoe-runner] [--levels 30]
        [--skills 0.25,0.5,0.75,1] [--seeds 40] [--jobs 6] [--out docs/difficulty.md]

Each session starts from an empty store and plays on until it is past the last measured
level. A weaker player tries a lost level again and passes it after three losses in a row,
so a level is played one to three times per session; wins divided by runs is still the
chance to win one run (the stopping rule cancels out of the ratio). Sessions run in
parallel, `--jobs` at a time. With `--out` the table replaces what follows the marker line
in that file (the whole file when it has none), so the notes above it stay.

It also checks the ramp the levels are tuned to, and says which rule a table breaks:
at skill 0.5 the first five levels are won at least 90 % of the time and the last five at
most 60 %, no level is harder than the one five after it (by more than `--slack`, the
sampling noise of a share), and at skill 1 every level is always won. The exit code is 1
when a rule is broken, 2 when the program could not be run. Python 3 standard library only.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

RUN_LINE = re.compile(r"^run (\d+): level (\d+) \(id (\d+)\) (success|fail) ")


def play_session(program, levels, skill, seed, scratch):
    """One session from a fresh store: {level number: [level id, wins, runs]}."""
    data = os.path.join(scratch, f"s{skill}-{seed}")
    # At most three runs per level, and one more to see the last one through.
    runs = 3 * levels + 1
    args = [program, "--headless", "--autoplay", "--levels", str(runs), "--fresh", "--data-dir", data,
            "--seed", str(seed), "--autoplay-skill", str(skill)]
    try:
        done = subprocess.run(args, capture_output=True, text=True, timeout=900)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    if done.returncode not in (0, 1):
        raise RuntimeError(f"{' '.join(args)} ended with {done.returncode}: {done.stderr.strip()[-400:]}")
    tally = {}
    for line in done.stdout.splitlines():
        m = RUN_LINE.match(line)
        if not m:
            continue
        level, level_id, won = int(m.group(2)), int(m.group(3)), m.group(4) == "success"
        if level > levels:
            break
        entry = tally.setdefault(level, [level_id, 0, 0])
        entry[1] += 1 if won else 0
        entry[2] += 1
    return tally


def measure(program, levels, skills, seeds, jobs):
    """{skill: {level: [id, wins, runs]}} over every seed."""
    totals = {skill: {} for skill in skills}
    with tempfile.TemporaryDirectory(prefix="sr-difficulty-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(play_session, program, levels, skill, 1000 + seed, scratch): skill
                   for skill in skills for seed in range(seeds)}
        for future in concurrent.futures.as_completed(futures):
            skill = futures[future]
            for level, (level_id, wins, runs) in future.result().items():
                entry = totals[skill].setdefault(level, [level_id, 0, 0])
                entry[1] += wins
                entry[2] += runs
    return totals


def share(entry):
    return entry[1] / entry[2] if entry and entry[2] else None


def check(totals, levels, slack):
    """The rules of the ramp a table breaks, as sentences."""
    broken = []
    half = totals.get(0.5)
    if half is not None:
        for level in range(1, levels + 1):
            if level not in half:
                broken.append(f"level {level} was never played at skill 0.5")
        for level in range(1, min(5, levels) + 1):
            s = share(half.get(level))
            if s is not None and s < 0.9:
                broken.append(f"level {level} is won {s:.0%} of the time at skill 0.5 (at least 90 % wanted)")
        for level in range(max(1, levels - 4), levels + 1):
            s = share(half.get(level))
            if s is not None and s > 0.6:
                broken.append(f"level {level} is won {s:.0%} of the time at skill 0.5 (at most 60 % wanted)")
        for level in range(1, levels - 4):
            a, b = share(half.get(level)), share(half.get(level + 5))
            if a is not None and b is not None and a + slack < b:
                broken.append(f"level {level} ({a:.0%}) is harder than level {level + 5} ({b:.0%}) at skill 0.5")
    best = totals.get(1.0)
    if best is not None:
        for level in range(1, levels + 1):
            s = share(best.get(level))
            if s is None or s < 1.0:
                broken.append(f"level {level} is not always won at skill 1")
    return broken


def table(totals, levels, skills, seeds, command):
    lines = [f"Command: `{command}`", "",
             f"Share of runs won per level, {seeds} sessions per skill (runs played in brackets).", "",
             "| level | id | " + " | ".join(f"skill {k:g}" for k in skills) + " |",
             "| ---: | ---: | " + " | ".join("---:" for _ in skills) + " |"]
    for level in range(1, levels + 1):
        ids = {totals[k][level][0] for k in skills if level in totals[k]}
        cells = []
        for k in skills:
            entry = totals[k].get(level)
            cells.append(f"{share(entry):.0%} ({entry[2]})" if entry else "-")
        lines.append(f"| {level} | {', '.join(str(i) for i in sorted(ids)) or '-'} | " + " | ".join(cells) + " |")
    return "\n".join(lines) + "\n"


MARKER = "<!-- measured table: written by tools/difficulty/measure.py -->\n"


def write_table(path, text):
    """Writes the table into `path` below its marker line, keeping what is written above it."""
    head = ""
    if os.path.exists(path):
        with open(path) as f:
            old = f.read()
        if MARKER in old:
            head = old[:old.index(MARKER)]
    with open(path, "w") as f:
        f.write(head + MARKER + "\n" + text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default=os.path.join("build", "release", "shoe-runner"))
    parser.add_argument("--levels", type=int, default=30, help="the first N levels of the order")
    parser.add_argument("--skills", default="0.25,0.5,0.75,1")
    parser.add_argument("--seeds", type=int, default=40, help="sessions per skill")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--slack", type=float, default=0.05, help="noise allowed in the five-later rule")
    parser.add_argument("--out", help="write the table here as well")
    a = parser.parse_args()
    if not os.path.exists(a.program):
        print(f"measure: no program at {a.program} (build it first)", file=sys.stderr)
        return 2
    if a.levels < 1 or a.seeds < 1 or a.jobs < 1:
        print("measure: --levels, --seeds and --jobs must be at least 1", file=sys.stderr)
        return 2
    try:
        skills = sorted({float(k) for k in a.skills.split(",") if k.strip()})
    except ValueError:
        print(f"measure: --skills takes numbers separated by commas, not '{a.skills}'", file=sys.stderr)
        return 2
    if not skills or any(k < 0 or k > 1 for k in skills):
        print("measure: every skill is from 0 to 1", file=sys.stderr)
        return 2

    try:
        totals = measure(a.program, a.levels, skills, a.seeds, a.jobs)
    except (RuntimeError, OSError, subprocess.TimeoutExpired) as e:
        print(f"measure: {e}", file=sys.stderr)
        return 2
    command = " ".join(["python3", "tools/difficulty/measure.py"] + sys.argv[1:])
    text = table(totals, a.levels, skills, a.seeds, command)
    broken = check(totals, a.levels, a.slack)
    text += "\n" + ("Every rule of the ramp holds.\n" if not broken else
                    "Rules broken:\n" + "".join(f"- {b}\n" for b in broken))
    print(text, end="")
    if a.out:
        write_table(a.out, text)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
