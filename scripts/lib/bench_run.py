#!/usr/bin/env python3
"""Runs the benchmark programs of a build side by side and prints one table of figures and ratios.

Called by scripts/bench on a virtual display: bench_run.py BUILD_DIR [--quick]. Wall-clock
figures come from the programs themselves; instruction counts from callgrind, measuring exactly
the functions the programs name for it (bench_frame, bench_gameplay_frame) and leaving out
SDL_RenderPresent, where the rasteriser does its work. The table goes to standard output and,
with every raw figure, to BUILD_DIR/results.json.
"""
import datetime
import json
import os
import platform
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPRITE_COUNTS = (1000, 5000, 20000)
RENDERER = "opengl"
# Peak resident memory over title -> map -> level 1 -> results (the clock runs out), per size.
MEMORY_GOALS_MB = (("1024x768", 120), ("2160x1080", 200))
# Wall-clock comparisons alternate the programs round by round and take each one's median.
ROUNDS = 5
LEVEL_SCRIPT = ["wait 2.6", "tap 820 180", "wait 1", "tap 455 525", "wait 2", "tap 512 200",
                "wait 62", "quit"]


def run_json(command, timeout=900):
    """Runs a program that prints one JSON line and returns it parsed."""
    done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    if done.returncode != 0:
        raise RuntimeError("%s failed (%d): %s" % (command[0], done.returncode, done.stderr))
    lines = [l for l in done.stdout.splitlines() if l.startswith("{")]
    return json.loads(lines[-1])


def callgrind(command, toggles, frames, inclusive=()):
    """Instructions per frame of the main thread inside the functions in `toggles` (collection is
    toggled on entry and exit, so a nested toggle leaves its callee out). With `inclusive`, also
    the per-frame inclusive cost of each function (a regular expression over its full name) within
    what was collected."""
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "callgrind.out")
        args = ["valgrind", "--tool=callgrind", "--separate-threads=yes",
                "--callgrind-out-file=" + out]
        if toggles:
            args.append("--collect-atstart=no")
        args += ["--toggle-collect=" + t for t in toggles]
        done = subprocess.run(args + command, capture_output=True, text=True, timeout=3600)
        if done.returncode != 0:
            raise RuntimeError("callgrind of %s failed: %s" % (command[0], done.stderr[-2000:]))
        main_thread = out + "-01"
        total = 0
        with open(main_thread) as f:
            for line in f:
                m = re.match(r"(?:summary|totals):\s+(\d+)", line)
                if m:
                    total = int(m.group(1))
        parts = {}
        if inclusive:
            annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100",
                                        main_thread], capture_output=True, text=True,
                                       check=True).stdout
            for name in inclusive:
                parts[name] = 0
                for line in annotated.splitlines():
                    m = re.match(r"\s*([\d,]+) \(.*?\)\s+\S*?:(?:%s)(?:\s|$)" % name, line)
                    if m:
                        parts[name] = max(parts[name], int(m.group(1).replace(",", "")))
                parts[name] /= frames
        return (total / frames, parts) if inclusive else total / frames


def frame_less_present(program, args, frames):
    """Instructions per measured frame (bench_frame) of the main thread, less the SDL_RenderPresent
    inside it, where the rasteriser works. Collection is on only inside bench_frame, so nothing of
    the warm-up frames (their presents compile the shaders) is counted."""
    total, parts = callgrind([program] + args, ["bench_frame"], frames,
                             inclusive=[r"SDL_RenderPresent"])
    return total - parts["SDL_RenderPresent"]


def walk_to_results(size):
    """The headless script from the title over the map into level 1 until its clock runs out, for
    a screen of `size` (the title's and the popup's buttons follow the width)."""
    width, height = (int(n) for n in size.split("x"))
    across = 768.0 * width / height / 1024.0
    return ["wait 2.6", "tap %.0f 180" % (820 * across), "wait 1", "tap 455 525", "wait 2",
            "tap %.0f 200" % (512 * across), "wait 64"]


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def script_frames(lines):
    """Frames of 1/60 s a headless script runs: a wait rounds to whole frames, a tap is one."""
    frames = 0
    for line in lines:
        word = line.split()
        if word[0] == "wait":
            frames += int(round(float(word[1]) * 60.0))
        elif word[0] == "tap":
            frames += 1
    return frames


def machine():
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return "%s, %d cores, %s" % (cpu, os.cpu_count() or 0, platform.platform())


class Bench:
    """One run of the benchmarks: the build's programs, the run's size and the table so far."""

    def __init__(self, build, quick):
        self.build = build
        self.quick = quick
        self.bench = os.path.join(build, "bench")
        self.sprite = os.path.join(self.bench, "sprites", "1x", "sprite.png")
        self.assets = os.path.join(build, "assets")
        self.game = os.path.join(build, "game", "desktop", "burger-counter")
        self.gameplay = [os.path.join(self.bench, "gameplay_frame"), "--assets", self.assets]
        self.love = shutil.which("love")
        self.rounds = 1 if quick else ROUNDS
        self.figures = {"sprites": {}, "gameplay": {}, "level": {}}
        self.rows = []

    def row(self, figure, ours, peer, ratio, how):
        self.rows.append((figure, ours, peer, ratio, how))
        print("  %-52s %14s %14s %8s" % (figure, ours, peer, ratio), flush=True)

    def headless_command(self, scratch, script):
        return [self.game, "--headless", "--assets", self.assets, "--data-dir",
                os.path.join(scratch, "data"), "--trace", os.devnull, "--script", script]


def sprite_rounds(run, base, n, wall_frames):
    """Wall-clock results of each program over interleaved rounds: each runs once per round, so
    a change in the machine's load touches all of them alike."""
    runs = {"stage": [], "sdl": [], "love": []}
    for _ in range(run.rounds):
        for peer in ("stage", "sdl"):
            runs[peer].append(run_json([os.path.join(run.bench, "bunnymark_" + peer)] + base +
                                       ["--frames", str(wall_frames)]))
        if run.love:
            with tempfile.TemporaryDirectory() as scratch:
                result = os.path.join(scratch, "love.json")
                subprocess.run([run.love, os.path.join(ROOT, "bench", "love"), str(n),
                                str(wall_frames), "30", os.path.abspath(run.sprite), result],
                               capture_output=True, timeout=900, check=True)
                with open(result) as f:
                    runs["love"].append(json.load(f))
    return runs


def sprite_benchmark(run):
    print("Sprite benchmark (%s renderer, 1024x768, vsync off)" % RENDERER, flush=True)
    wall_frames = 60 if run.quick else 300
    counted_frames = 3 if run.quick else 10
    for n in SPRITE_COUNTS[:2] if run.quick else SPRITE_COUNTS:
        base = ["--renderer", RENDERER, "--sprites", str(n), "--texture", run.sprite]
        runs = sprite_rounds(run, base, n, wall_frames)
        ms = {peer: median([r["ms_per_frame"] for r in done]) for peer, done in runs.items() if done}
        entry = {"runs": runs, "median_ms_per_frame": ms}
        how = "wall clock, median of %d interleaved rounds" % len(runs["stage"])
        run.row("%d sprites: ms per frame, engine vs bare SDL" % n, "%.3f" % ms["stage"],
                "%.3f" % ms["sdl"], "%.3f" % (ms["stage"] / ms["sdl"]), how)
        if run.love:
            run.row("%d sprites: ms per frame, engine vs LOVE" % n, "%.3f" % ms["stage"],
                    "%.3f" % ms["love"], "%.3f" % (ms["stage"] / ms["love"]), how)
        counted = base + ["--frames", str(counted_frames), "--warmup", "3"]
        stage_ir = frame_less_present(os.path.join(run.bench, "bunnymark_stage"), counted,
                                      counted_frames)
        sdl_ir = frame_less_present(os.path.join(run.bench, "bunnymark_sdl"), counted,
                                    counted_frames)
        entry["instructions_per_frame"] = {"stage": stage_ir, "sdl": sdl_ir}
        run.row("%d sprites: instructions per frame less present" % n, "%.0f" % stage_ir,
                "%.0f" % sdl_ir, "%.3f" % (stage_ir / sdl_ir), "callgrind")
        run.row("%d sprites: engine's own instructions per sprite" % n,
                "%.0f" % ((stage_ir - sdl_ir) / n), "", "", "callgrind, difference of the two")
        run.figures["sprites"][str(n)] = entry


def gameplay_headless(run):
    """Allocation and instruction figures of the idle level without a window."""
    headless = run_json(run.gameplay + ["--offscreen", "--frames", "1200"])
    run.figures["gameplay"]["headless"] = headless
    run.row("headless: malloc calls per frame (1200 frames)",
            "%.3f" % (headless["allocations"] / headless["frames"]), "0 (goal)",
            "%d/%d" % (headless["frames_allocating"], headless["frames"]), "allocation counter")
    run.row("headless: most malloc calls in one frame",
            str(headless["max_allocations_in_a_frame"]), "0 (goal)", "", "allocation counter")
    frames = 120 if run.quick else 600
    logic_parts = [r"stage::Scheduler::step\(float\)", r"stage::ActionManager::step\(float\)",
                   r"stage::detail::shortest_decimal\(float\)", r"__sincos\w*",
                   r"stage::Director::draw\(\)"]
    total_ir, parts = callgrind(run.gameplay + ["--offscreen", "--frames", str(frames)],
                                ["bench_gameplay_frame"], frames, inclusive=logic_parts)
    logic_ir = parts[logic_parts[0]] + parts[logic_parts[1]]
    run.figures["gameplay"]["instructions_per_frame"] = dict(parts, frame=total_ir, logic=logic_ir)
    run.row("headless: instructions per frame, logic of the whole", "%.0f" % logic_ir,
            "%.0f" % total_ir, "%.1f%%" % (100.0 * logic_ir / total_ir), "callgrind")
    for label, key in (("decimal conversions", logic_parts[2]), ("sin and cos", logic_parts[3])):
        run.row("headless: instructions per frame in %s" % label, "%.0f" % parts[key],
                "%.0f" % total_ir, "%.1f%%" % (100.0 * parts[key] / total_ir), "callgrind")
    return headless


def gameplay_window(run):
    """CPU time, batches and startup of the idle level in a window."""
    os.environ["BENCH_LAUNCHED_AT"] = repr(time.time())
    window = run_json(run.gameplay + ["--frames", "120" if run.quick else "600"])
    del os.environ["BENCH_LAUNCHED_AT"]
    run.figures["gameplay"]["window"] = window
    run.row("window: CPU ms per gameplay frame (all threads)",
            "%.3f" % window["cpu_ms_per_frame"], "", "", "clock()")
    run.row("window: draw batches for quads per gameplay frame", str(window["batches"]),
            str(window["quads"]), "%.2f" % (window["batches"] / max(1, window["quads"])),
            "render queue")
    run.row("window: startup to first frame vs a gameplay frame", "%.1f ms" % window["startup_ms"],
            "%.2f ms" % window["ms_per_frame"],
            "%.1fx" % (window["startup_ms"] / window["ms_per_frame"]), "wall clock")


def real_binary_first_frame(run, headless):
    """The real binary from its launch to its first frame on screen (a screenshot of it, read
    back) and its exit, against an unpaced headless gameplay frame of the benchmark."""
    with tempfile.TemporaryDirectory() as scratch:
        script = os.path.join(scratch, "first-frame.txt")
        with open(script, "w") as f:
            f.write("screenshot %s\nquit\n" % os.path.join(scratch, "first.png"))
        command = run.headless_command(scratch, script)
        subprocess.run(command, check=True, capture_output=True, timeout=120)  # seeds the store
        launches = []
        for _ in range(run.rounds):
            start = time.perf_counter()
            subprocess.run(command, check=True, capture_output=True, timeout=120)
            launches.append(time.perf_counter() - start)
    startup_ms = 1000.0 * median(launches)
    run.figures["gameplay"]["real_binary_first_frame_ms"] = startup_ms
    run.row("real binary: launch to first frame and exit vs an unpaced frame",
            "%.1f ms" % startup_ms, "%.3f ms" % headless["ms_per_frame"],
            "%.0fx" % (startup_ms / headless["ms_per_frame"]),
            "wall clock, median of launches; headless")


def memory_benchmark(run):
    print("Memory (title, map, level 1, results; in a window)", flush=True)
    run.figures["memory"] = {}
    for size, goal in MEMORY_GOALS_MB:
        with tempfile.TemporaryDirectory() as scratch:
            walk = os.path.join(scratch, "walk.txt")
            with open(walk, "w") as f:
                f.write("\n".join(walk_to_results(size)) + "\n")
            game_run = run_json(run.gameplay + ["--size", size, "--script", walk, "--frames", "1",
                                                "--warmup", "1"])
        bare = run_json([os.path.join(run.bench, "bunnymark_sdl"), "--renderer", RENDERER,
                         "--sprites", "100", "--frames", "60", "--texture", run.sprite,
                         "--size", size])
        game_mb = game_run["peak_resident_kb"] / 1024.0
        bare_mb = bare["peak_resident_kb"] / 1024.0
        run.figures["memory"][size] = {"game_peak_mb": game_mb, "bare_sdl_window_peak_mb": bare_mb,
                                       "goal_mb": goal}
        run.row("peak resident memory at %s (goal <= %d MB)" % (size, goal), "%.0f MB" % game_mb,
                "%.0f MB" % bare_mb, "+%.0f MB" % (game_mb - bare_mb),
                "getrusage; peer: a bare SDL window of that size, same renderer")


def best_of(run, command, data, fresh):
    """Best wall time of a few runs; `fresh` starts each from no progress (a first launch, which
    seeds the store with one durable flush per key), else the progress of the run before is kept
    (every later launch)."""
    best = None
    for _ in range(1 if run.quick else 5):
        if fresh:
            shutil.rmtree(data, ignore_errors=True)
        start = time.perf_counter()
        subprocess.run(command, check=True, capture_output=True, timeout=600)
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return best


def whole_level(run):
    print("Whole level, headless (enter level 1, play 62 s)", flush=True)
    with tempfile.TemporaryDirectory() as scratch:
        script = os.path.join(scratch, "level.txt")
        with open(script, "w") as f:
            f.write("\n".join(LEVEL_SCRIPT) + "\n")
        command = run.headless_command(scratch, script)
        data = os.path.join(scratch, "data")
        first = best_of(run, command, data, True)
        later = best_of(run, command, data, False)
        game_seconds = script_frames(LEVEL_SCRIPT) / 60.0
        shutil.rmtree(data, ignore_errors=True)
        run_ir = callgrind(command, [], 1)
    run.figures["level"] = {"wall_seconds": first, "later_launch_wall_seconds": later,
                            "game_seconds": game_seconds, "instructions": run_ir}
    run.row("whole run: game time vs wall time", "%.2f s game" % game_seconds,
            "%.3f s wall" % first, "%.0fx" % (game_seconds / first),
            "wall clock, best of runs, first launch")
    run.row("whole run, a later launch: game time vs wall time", "%.2f s game" % game_seconds,
            "%.3f s wall" % later, "%.0fx" % (game_seconds / later),
            "wall clock, best of runs, progress kept")
    run.row("whole run: instructions", "%.3g" % run_ir, "", "", "callgrind, first launch")


def write_report(run):
    """results.json with every figure, and the table as Markdown on standard output."""
    report = {
        "date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
        "machine": machine(),
        "renderer": RENDERER,
        "quick": run.quick,
        "table": [dict(zip(("figure", "ours", "peer", "ratio", "measured_by"), r))
                  for r in run.rows],
        "figures": run.figures,
    }
    path = os.path.join(run.build, "results.json")
    with open(path, "w") as f:
        json.dump(report, f, indent=2)
    print("\n%s on %s" % (report["date"], report["machine"]))
    print("| Figure | Ours | Peer / whole | Ratio | Measured by |")
    print("|---|---|---|---|---|")
    for r in run.rows:
        print("| %s | %s | %s | %s | %s |" % r)
    print("\nwritten to %s" % path)


def main():
    run = Bench(sys.argv[1], "--quick" in sys.argv[2:])
    sprite_benchmark(run)
    print("Gameplay frame (level 1, idle)", flush=True)
    headless = gameplay_headless(run)
    gameplay_window(run)
    real_binary_first_frame(run, headless)
    memory_benchmark(run)
    whole_level(run)
    write_report(run)


if __name__ == "__main__":
    main()
