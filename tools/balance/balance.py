#!/usr/bin/python3
"""Plays the levels headless with bots that model players and writes the balance report.

    balance.py --binary PATH [--levels 1-70] [--seeds 5] [--models casual,steady,expert]
               [--jobs N] [--out build/balance] [--assets DIR] [--size 1024x768]
    balance.py --from-runs OUT/runs.json [--out DIR]    the report again, from earlier runs

Writes OUT/report.html (the chart inline), OUT/report.md with OUT/chart.svg, OUT/figures.json
(every figure of the report) and OUT/runs.json (what each run did and its last state record).
Exits 1 when a run failed (the report still lists it), 2 on a bad command line.
"""

import argparse
import concurrent.futures
import datetime
import json
import os
import shlex
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bot  # noqa: E402
import figures  # noqa: E402
import players  # noqa: E402
import report  # noqa: E402


def level_range(text):
    try:
        first, _, last = text.partition("-")
        first, last = int(first), int(last or first)
    except ValueError:
        raise argparse.ArgumentTypeError("expected a level or a range like 1-70: %r" % text)
    if not 1 <= first <= last <= 70:
        raise argparse.ArgumentTypeError("levels run from 1 to 70: %r" % text)
    return list(range(first, last + 1))


def model_list(text):
    names = [name.strip() for name in text.split(",") if name.strip()]
    unknown = [name for name in names if name not in players.BY_NAME]
    if unknown or not names:
        raise argparse.ArgumentTypeError("models are %s: %r"
                                         % (", ".join(players.BY_NAME), text))
    return [players.BY_NAME[name] for name in names]


def screen_size(text):
    try:
        width, height = (int(part) for part in text.lower().split("x"))
    except ValueError:
        raise argparse.ArgumentTypeError("expected WIDTHxHEIGHT: %r" % text)
    if width <= 0 or height <= 0:
        raise argparse.ArgumentTypeError("expected a positive size: %r" % text)
    return width, height


def positive(text):
    value = int(text)
    if value < 1:
        raise argparse.ArgumentTypeError("expected 1 or more: %r" % text)
    return value


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", help="the burger-counter program")
    parser.add_argument("--from-runs", metavar="RUNS_JSON",
                        help="write the report from the runs of an earlier report, playing none")
    parser.add_argument("--assets", help="the art and sound folder (the program's default "
                        "when left out)")
    parser.add_argument("--levels", type=level_range, default=level_range("1-70"))
    parser.add_argument("--seeds", type=positive, default=5, help="game seeds 1..N per level "
                        "and model")
    parser.add_argument("--models", type=model_list, default=list(players.MODELS))
    parser.add_argument("--jobs", type=positive, default=os.cpu_count() or 1)
    parser.add_argument("--size", type=screen_size, default=(1024, 768))
    parser.add_argument("--out", default="build/balance")
    args = parser.parse_args(argv)
    if args.from_runs:
        return args
    if not args.binary:
        parser.error("--binary or --from-runs is needed")
    if not os.access(args.binary, os.X_OK):
        parser.error("cannot run %s: build the game first (scripts/balance does)" % args.binary)
    return args


def run_one(job):
    binary, assets, size, level, model_name, seed = job
    return bot.play_level(binary, level, players.BY_NAME[model_name], seed, assets=assets,
                          size=size)


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    if args.from_runs:
        return rewrite(args)
    seeds = list(range(1, args.seeds + 1))
    jobs = [(args.binary, args.assets, args.size, level, model.name, seed)
            for level in args.levels for model in args.models for seed in seeds]
    runs = []
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
        for done, run in enumerate(pool.map(run_one, jobs), 1):
            runs.append(run)
            outcome = run.get("error") or "%d/%d %s" % (run["score"], run["target"],
                                                          run["result"])
            print("[%*d/%d] level %2d %-7s seed %d: %s" % (len(str(len(jobs))), done, len(jobs),
                  run["level"], run["model"], run["seed"], outcome), flush=True)
    names = [model.name for model in args.models]
    summary = figures.summarise(runs, names)
    meta = {
        "date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
        "command": " ".join(shlex.quote(a) for a in ["scripts/balance"] + (
            sys.argv[1:] if argv is None else list(argv))),
        "seeds": seeds,
        "size": "%dx%d" % args.size,
    }
    written = report.write_report(args.out, runs, summary, meta, args.models)
    for line in report.findings(summary, names):
        print(line)
    print("Wrote " + ", ".join(written))
    return 1 if summary["errors"] else 0


def rewrite(args):
    """The report again from a runs.json, with the models and seeds those runs used."""
    try:
        with open(args.from_runs) as f:
            runs = json.load(f)
        with open(os.path.join(os.path.dirname(args.from_runs), "figures.json")) as f:
            meta = json.load(f)["meta"]
    except (OSError, ValueError, KeyError) as error:
        print("cannot read the earlier runs: %s" % error, file=sys.stderr)
        return 2
    names = [model.name for model in players.MODELS
             if any(run["model"] == model.name for run in runs)]
    summary = figures.summarise(runs, names)
    written = report.write_report(args.out, runs, summary, meta,
                                  [players.BY_NAME[name] for name in names])
    print("Wrote " + ", ".join(written))
    return 1 if summary["errors"] else 0


if __name__ == "__main__":
    sys.exit(main())
