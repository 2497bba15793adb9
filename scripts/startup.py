#!/usr/bin/env python3
"""Start-up of the game against a bare window, side by side.

Runs the bare window program (bench_startup_window: SDL video, a GLES 3 context, one clear
and one swap) and the game in turn, several times, and prints the medians of
  - process start to the first frame shown, for both, and their ratio;
  - process start to the menu taking a tap: the first frame its start button could take one
    (popped in, nothing over it; builds that do not report it show "-"), and the moment the
    built-in player's tap, after its glance of 20 frames at the menu, started the run;
then the peak memory (resident set) of the bare window and of the game playing a number
of levels in a window with an audio device open, and their ratio. The timed runs open the
sound device this machine has, as a player's would.

Run it under a display, e.g.
  xvfb-run -a -s "-screen 0 1280x1024x24" scripts/startup.py
Options: --runs N (default 7), --levels N (levels of the memory run, default 10; 0 skips
it), --build DIR (default build/release), --also PROGRAM (another build of the game, run
in the same rotation: a before and after side by side). Where there is no sound card, SDL's dummy audio
driver stands in for the memory run (SDL_AUDIODRIVER=dummy unless one is set already).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def stamps(lines):
    found = {}
    for line in lines:
        parts = line.strip().split()
        if len(parts) >= 3 and parts[0] == "startup:":
            found.setdefault(" ".join(parts[1:-1]), int(parts[-1]))
    return found


def run_until(command, env, wanted, timeout, optional=()):
    """Starts `command`, reads its output until every moment in `wanted` was reported,
    then ends it; the moments in milliseconds after the start, with those of `optional`
    that came by then."""
    started = time.time_ns() // 1000
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    lines = []
    deadline = time.time() + timeout
    try:
        for line in process.stdout:
            lines.append(line)
            if all(w in stamps(lines) for w in wanted) or time.time() > deadline:
                break
    finally:
        if process.poll() is None:
            process.terminate()
        process.wait()
    found = stamps(lines)
    missing = [w for w in wanted if w not in found]
    if missing:
        sys.exit("%s never reported %s:\n%s" % (command[0], ", ".join(missing), "".join(lines[-20:])))
    return {w: (found[w] - started) / 1000.0 for w in list(wanted) + list(optional) if w in found}


def peak_memory_kib(command, env):
    with tempfile.NamedTemporaryFile("r") as out:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", out.name] + command, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        return int(out.read().strip().splitlines()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--levels", type=int, default=10)
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--also", action="append", default=[])
    args = parser.parse_args()

    bare = os.path.join(args.build, "bench", "bench_startup_window")
    games = [os.path.join(args.build, "shoe-runner")] + args.also
    for program in [bare] + games:
        if not os.access(program, os.X_OK):
            sys.exit("%s is not built (cmake --preset release && cmake --build --preset release)" % program)
    env = dict(os.environ, SR_STARTUP_REPORT="1")
    # The memory run needs a device open; the timed runs open whatever this machine has.
    memory_env = dict(env)
    memory_env.setdefault("SDL_AUDIODRIVER", "dummy")
    data = tempfile.mkdtemp(prefix="sr-startup-")

    bare_first = []
    first = {g: [] for g in games}
    menu = {g: [] for g in games}
    ready = {g: [] for g in games}
    for _ in range(args.runs):
        bare_first.append(run_until([bare], env, ["first frame"], 60)["first frame"])
        for game in games:
            command = [game, "--autoplay", "--levels", "1", "--fresh", "--data-dir", data]
            moments = run_until(command, env, ["first frame", "menu took a tap"], 120, ["menu takes a tap"])
            first[game].append(moments["first frame"])
            menu[game].append(moments["menu took a tap"])
            if "menu takes a tap" in moments:
                ready[game].append(moments["menu takes a tap"])

    median = statistics.median
    print("start-up, median of %d runs each, in turn; bare window's first frame %.1f ms" %
          (args.runs, median(bare_first)))
    for game in games:
        takes = "%7.1f ms" % median(ready[game]) if ready[game] else "      -"
        print("  %s: first frame %7.1f ms, ratio %.2fx; menu takes a tap %s, took the player's %7.1f ms" %
              (game, median(first[game]), median(first[game]) / median(bare_first), takes, median(menu[game])))

    if args.levels > 0:
        bare_kib = peak_memory_kib([bare], memory_env)
        print("peak memory: bare window %.1f MiB" % (bare_kib / 1024))
        for game in games:
            game_kib = peak_memory_kib(
                [game, "--autoplay", "--levels", str(args.levels), "--fresh", "--data-dir", data], memory_env)
            print("  %s through %d levels: %.1f MiB, ratio %.2fx" %
                  (game, args.levels, game_kib / 1024, game_kib / bare_kib))

if __name__ == "__main__":
    main()
