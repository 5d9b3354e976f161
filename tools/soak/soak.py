#!/usr/bin/env python3
"""Monkey soak: drives the real game headless with seeded random gestures and checks it stays sane.

Each worker runs one burger-counter process at one screen shape (4:3, 16:9, 2:1 in turn), on a
progress store with every level open and a large balance, and sends it random taps, drags,
waits and background/foreground switches over every screen, asking for a `state` record every
few gestures. After each record it checks:

  - the coin balance is never negative and no level is ever locked again;
  - the plate holds only ordered ingredients, and Plate_Count agrees with it;
  - the score never falls within one visit of a level;
  - the game is never paused without a popup;
  - no scene is stuck: a level in play with no popup keeps its clock running, game time never
    goes back, and every command is answered;
  - the run writes no error record, ends with exit code 0 and without a sanitizer report.

On a failure it prints the worker's seed and screen, and saves the script and the starting store
that reproduce it, with the command line to run.
"""

import argparse
import json
import os
import random
import selectors
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import zlib

SIZES = [(1024, 768), (1280, 720), (2160, 1080)]
HEADER = "burger-counter-store 1"
BALANCE = 1_000_000_000
LEVELS = 70
# A level in play must tick within this much game time (a freeze holds it 20 s, the start 1.5 s).
STUCK_SECONDS = 25.0
ANSWER_TIMEOUT = 120.0


def store_text(values):
    body = HEADER + "\n" + "".join("%s=%d\n" % (k, values[k]) for k in sorted(values))
    return body + "checksum=%08x\n" % zlib.crc32(body.encode())


def everything_open():
    values = {"ONE_TIME_LOAD_KEY": 1, "COIN_TEMP_KEY": BALANCE}
    for level in range(1, LEVELS + 1):
        values["UNLOCK_LEVEL_%d_KEY" % level] = 1
    return values


class SoakFailure(Exception):
    pass


class Run:
    """One interactive headless run: sends a line, reads the trace records it produced."""

    def __init__(self, command, stderr_path):
        self.stderr = open(stderr_path, "wb")
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.stderr)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.process.stdout, selectors.EVENT_READ)
        self.buffer = b""

    def send(self, line):
        try:
            self.process.stdin.write(line.encode() + b"\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            raise SoakFailure("the game ended unexpectedly (exit code %s)" % self.process.poll())

    def read_until(self, event):
        records = []
        deadline = time.monotonic() + ANSWER_TIMEOUT
        while True:
            while b"\n" not in self.buffer:
                left = deadline - time.monotonic()
                if left <= 0 or not self.selector.select(left):
                    raise SoakFailure("no answer within %.0f s: the game hangs" % ANSWER_TIMEOUT)
                chunk = os.read(self.process.stdout.fileno(), 65536)
                if not chunk:
                    raise SoakFailure("the game ended unexpectedly (exit code %s)"
                                      % self.process.wait())
                self.buffer += chunk
            line, self.buffer = self.buffer.split(b"\n", 1)
            record = json.loads(line)
            records.append(record)
            if record["event"] == event:
                return records

    def finish(self):
        try:
            self.send("quit")
            self.read_until("end")
        except SoakFailure:
            pass
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        try:
            code = self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            code = self.process.wait()
        self.selector.close()
        self.process.stdout.close()
        self.stderr.close()
        return code


class Checker:
    """The invariants, over the records of one run."""

    def __init__(self):
        self.visit = 0          # counts scene changes: a new visit of a level starts the score anew
        self.score = None
        self.last_t = 0.0
        self.clock = None       # (Seconds_Left, t when it last changed) while a level runs
        self.levels_seen = set()
        self.scenes_seen = set()

    def check(self, records, backgrounded):
        for record in records:
            if record["t"] < self.last_t:
                raise SoakFailure("game time went back from %.3f to %.3f"
                                  % (self.last_t, record["t"]))
            self.last_t = record["t"]
            event = record["event"]
            if event == "scene":
                self.visit += 1
                self.score = None
                self.clock = None
            elif event == "error":
                raise SoakFailure("the game refused a line: %s" % json.dumps(record))
            elif event == "state":
                self.check_state(record, backgrounded)

    def check_state(self, s, backgrounded):
        scene = s.get("scene")
        self.scenes_seen.add(scene)
        if scene not in ("HelloWorld", "Level_Screen", "Play_Screen_1"):
            raise SoakFailure("unknown scene %r" % scene)
        if "COIN_TEMP" in s and s["COIN_TEMP"] < 0:
            raise SoakFailure("negative balance %d" % s["COIN_TEMP"])
        if scene == "Level_Screen" and len(s["Unlocked_Levels"]) != LEVELS:
            raise SoakFailure("levels were locked again: %r" % s["Unlocked_Levels"])
        if scene != "Play_Screen_1":
            return
        self.levels_seen.add(s["level"])
        plate, order = s["plate"], s["order"]
        if not set(plate) <= set(order):
            raise SoakFailure("the plate holds %r, the order is %r" % (plate, order))
        if s["Plate_Count"] != len(plate):
            raise SoakFailure("Plate_Count %d, plate %r" % (s["Plate_Count"], plate))
        if s["paused"] and not s["popup"]:
            raise SoakFailure("paused without a popup")
        if self.score is not None and s["Score"] < self.score:
            raise SoakFailure("the score fell from %d to %d" % (self.score, s["Score"]))
        self.score = s["Score"]
        # A freeze holds the clock for 20 s, and with a large balance one may follow another.
        running = (not s["paused"] and not s["popup"] and not backgrounded and
                   not s["Stop_Active"] and s["Seconds_Left"] > 0 and not s["result"])
        if not running:
            self.clock = None
        elif self.clock is None or self.clock[0] != s["Seconds_Left"]:
            self.clock = (s["Seconds_Left"], s["t"])
        elif s["t"] - self.clock[1] > STUCK_SECONDS:
            raise SoakFailure("stuck: the clock stayed at %d for %.1f s of play"
                              % (s["Seconds_Left"], s["t"] - self.clock[1]))


def design_to_visible(point, size):
    visible_width = 768.0 * size[0] / size[1]
    return (point[0] * visible_width / 1024.0, point[1])


# Places worth tapping more often than chance would: buttons of the title, popups and the counter.
HOT_POINTS = {
    "HelloWorld": [(820, 180)],
    "Level_Screen": [],
    "Play_Screen_1": [(512, 200), (412, 300), (512, 300), (612, 300), (412, 250), (612, 250),
                      (312, 350), (512, 350), (712, 350), (512, 220), (50, 660), (966, 132),
                      (966, 60), (640, 260), (600, 235), (685, 235)],
}


class Gestures:
    """The seeded stream of script lines for one worker."""

    def __init__(self, seed, size, levels):
        self.random = random.Random(seed)
        self.size = size
        self.width = 768.0 * size[0] / size[1]
        self.background = False
        self.levels = levels  # the levels this worker aims for on the map, in turn
        self.target = 0

    def on_map(self, buttons):
        """Taps the level aimed for when its button is in view, else drags the map towards it."""
        r = self.random
        level = self.levels[self.target % len(self.levels)]
        x, y = buttons[2 * (level - 1)], buttons[2 * (level - 1) + 1]
        if 40 <= x <= self.width - 40:
            return "tap %.1f %.1f" % (x + r.uniform(-8, 8), y + r.uniform(-8, 8))
        shift = max(-600.0, min(600.0, self.width / 2 - x))
        start = self.width / 2 - shift / 2
        return "drag %.1f 400 %.1f 400 %.2f" % (start, start + shift, r.uniform(0.2, 0.5))

    def entered(self, level):
        if level == self.levels[self.target % len(self.levels)]:
            self.target += 1

    def point(self, scene, coin_slots):
        r = self.random
        hot = [design_to_visible(p, self.size) for p in HOT_POINTS.get(scene, [])]
        # Coins on the counter, where the state record says they lie (world points).
        hot += [(coin_slots[i], coin_slots[i + 1]) for i in range(0, len(coin_slots) - 1, 2)
                if coin_slots[i] >= 0]
        if hot and r.random() < 0.4:
            x, y = r.choice(hot)
            return x + r.uniform(-12, 12), y + r.uniform(-12, 12)
        if scene == "Play_Screen_1" and r.random() < 0.5:  # the item desk
            return r.uniform(0, self.width * 0.6), r.uniform(0, 260)
        return r.uniform(-20, self.width + 20), r.uniform(-20, 788)

    def next(self, scene, coin_slots, buttons):
        r = self.random
        roll = r.random()
        if self.background:
            if roll < 0.5:
                self.background = False
                return "foreground"
            return "wait %.2f" % r.uniform(0, 1)
        if scene == "Level_Screen" and buttons and r.random() < 0.5:
            return self.on_map(buttons)
        if roll < 0.50:
            return "tap %.1f %.1f" % self.point(scene, coin_slots)
        if roll < 0.62:
            x1, y1 = self.point(scene, coin_slots)
            x2, y2 = r.uniform(0, self.width), r.uniform(0, 768)
            return "drag %.1f %.1f %.1f %.1f %.2f" % (x1, y1, x2, y2, r.uniform(0, 0.6))
        if roll < 0.98:
            return "wait %.2f" % (r.uniform(0, 0.5) if r.random() < 0.8 else r.uniform(0.5, 3.0))
        self.background = True
        return "background"


def exit_failure(code, stderr_path):
    """What went wrong by the game's exit code or a sanitizer's report, or None."""
    with open(stderr_path, "rb") as f:
        stderr = f.read().decode(errors="replace")
    if code != 0:
        return "the game exited with code %d" % code
    if ("ERROR: AddressSanitizer" in stderr or "runtime error:" in stderr or
            "ERROR: LeakSanitizer" in stderr):
        return "a sanitizer reported a fault"
    return None


def keep_failure(args, index, folder, start_store, script):
    """Keeps the starting store, the script and the game's stderr of a failed worker; returns
    the folder they are kept in."""
    keep = os.path.join(args.out, "failure-%d" % index)
    shutil.rmtree(keep, ignore_errors=True)
    os.makedirs(os.path.join(keep, "start"))
    with open(os.path.join(keep, "start", "progress.store"), "w") as f:
        f.write(start_store)
    with open(os.path.join(keep, "script.txt"), "w") as f:
        f.write("\n".join(script) + "\nquit\n")
    shutil.copy(os.path.join(folder, "stderr.txt"), os.path.join(keep, "stderr.txt"))
    return keep


def reproduction(failure, args, keep, seed, size, done):
    """The failure with the run's settings and the command that plays it again."""
    return ("%s\n  seed %d, size %dx%d, after %d gestures\n  script and starting store: %s\n"
            "  reproduce: rm -rf /tmp/soak-again && cp -r %s /tmp/soak-again && "
            "%s --headless --size %dx%d --seed %d --data-dir /tmp/soak-again "
            "--script %s%s\n  stderr: %s"
            % (failure, seed, size[0], size[1], done, keep,
               os.path.join(keep, "start"), args.binary, size[0], size[1], seed,
               os.path.join(keep, "script.txt"),
               (" --assets " + args.assets) if args.assets else "",
               os.path.join(keep, "stderr.txt")))


def soak_worker(index, args, budget, deadline, results):
    seed = args.seed + index
    size = SIZES[index % len(SIZES)]
    folder = os.path.join(args.out, "worker-%d" % index)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "data"))
    start_store = store_text(everything_open())
    with open(os.path.join(folder, "data", "progress.store"), "w") as f:
        f.write(start_store)
    command = [args.binary, "--headless", "--size", "%dx%d" % size, "--seed", str(seed),
               "--data-dir", os.path.join(folder, "data"), "--script", "-", "--trace", "-"]
    if args.assets:
        command += ["--assets", args.assets]
    script = []
    checker = Checker()
    # Worker i aims for levels i+1, i+1+W, ... in turn, so that together they visit all of them.
    levels = list(range(index % LEVELS + 1, LEVELS + 1, args.workers)) or [index % LEVELS + 1]
    gestures = Gestures(seed, size, levels)
    done = 0
    failure = None
    run = Run(command, os.path.join(folder, "stderr.txt"))
    scene, coin_slots, buttons = "HelloWorld", [], []
    try:
        checker.check(run.read_until("scene"), False)
        until_check = 0
        while done < budget and time.monotonic() < deadline:
            line = gestures.next(scene, coin_slots, buttons)
            script.append(line)
            run.send(line)
            done += 1
            until_check -= 1
            if until_check <= 0:
                script.append("state")
                run.send("state")
                records = run.read_until("state")
                checker.check(records, gestures.background)
                state = records[-1]
                scene, coin_slots = state["scene"], state.get("coin_slots", [])
                buttons = state.get("Level_Buttons", [])
                if scene == "Play_Screen_1":
                    gestures.entered(state["level"])
                until_check = gestures.random.randint(2, 6)
    except SoakFailure as e:
        failure = str(e)
    code = run.finish()
    if failure is None:
        failure = exit_failure(code, os.path.join(folder, "stderr.txt"))
    if failure is not None:
        keep = keep_failure(args, index, folder, start_store, script)
        failure = reproduction(failure, args, keep, seed, size, done)
    else:
        shutil.rmtree(folder, ignore_errors=True)
    results[index] = (done, failure, checker.levels_seen, checker.scenes_seen)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="the burger-counter binary")
    parser.add_argument("--assets", default="", help="the asset folder (default: the binary's)")
    parser.add_argument("--gestures", type=int, default=10000, help="gestures over all workers")
    parser.add_argument("--workers", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--seed", type=int, default=1, help="seed of worker 0 (worker i: +i)")
    parser.add_argument("--max-seconds", type=float, default=0,
                        help="stop every worker after this many seconds (0: no limit)")
    parser.add_argument("--out", default="", help="folder for failures (default: a temp folder)")
    args = parser.parse_args()
    if args.gestures < 1 or args.workers < 1:
        parser.error("--gestures and --workers must be at least 1")
    args.binary = os.path.abspath(args.binary)
    args.assets = os.path.abspath(args.assets) if args.assets else ""
    args.out = os.path.abspath(args.out or tempfile.mkdtemp(prefix="bc-soak-"))
    os.makedirs(args.out, exist_ok=True)
    workers = min(args.workers, args.gestures)
    deadline = time.monotonic() + args.max_seconds if args.max_seconds > 0 else float("inf")

    print("soak: %d gestures over %d workers (seeds %d..%d), sizes %s"
          % (args.gestures, workers, args.seed, args.seed + workers - 1,
             ", ".join("%dx%d" % s for s in SIZES)), flush=True)
    started = time.monotonic()
    results = [None] * workers
    threads = []
    for i in range(workers):
        budget = args.gestures // workers + (1 if i < args.gestures % workers else 0)
        t = threading.Thread(target=soak_worker, args=(i, args, budget, deadline, results))
        t.start()
        threads.append(t)
    for t in threads:
        t.join()
    minutes = (time.monotonic() - started) / 60.0

    total = sum(r[0] for r in results)
    failures = [r[1] for r in results if r[1]]
    levels = set().union(*(r[2] for r in results))
    scenes = set().union(*(r[3] for r in results))
    print("soak: %d gestures in %.1f min, %d levels visited, scenes %s, %d failure(s)"
          % (total, minutes, len(levels), ", ".join(sorted(scenes)), len(failures)))
    missed = sorted(set(range(1, LEVELS + 1)) - levels)
    if missed:
        print("soak: levels not visited this time: %s" % " ".join(map(str, missed)))
    for failure in failures:
        print("soak FAILED: " + failure)
    if not failures and total < args.gestures:
        print("soak: stopped at the time limit before all %d gestures" % args.gestures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
