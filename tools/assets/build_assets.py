#!/usr/bin/python3
"""Builds every image, sound, particle file and the font of the game.

    build_assets.py --out BUILD/assets [--jobs N] [--only NAME ...]

The art and sound are described by the modules in assets/art and assets/sound
(each has a `jobs()` function); the particle property lists live in
assets/particles. Output layout:

    OUT/1x/NAME.png, OUT/2x/NAME.png   every image, 2x with twice the pixels
    OUT/NAME.mp3, OUT/NAME.plist       sounds and particle files
    OUT/Runners.ttf                    the font

A job whose key (a digest of its SVG text or recipe source) matches the key
stored from the last build is skipped, so only what changed is made again.
The remaining jobs run in parallel worker processes.
"""

import argparse
import array
import importlib
import json
import multiprocessing
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import wave

TOOLS_DIR = pathlib.Path(__file__).resolve().parent
REPO_DIR = TOOLS_DIR.parent.parent
ASSETS_DIR = REPO_DIR / "assets"

sys.path[:0] = [str(TOOLS_DIR), str(ASSETS_DIR / "art"), str(ASSETS_DIR / "sound")]

import jobs as jobkinds  # noqa: E402
import levelling  # noqa: E402
import loudness  # noqa: E402

MANIFEST = ".asset-keys.json"
# How far a sound file may measure from its loudness target, in LU.
LOUDNESS_TOLERANCE = 0.3


def collect_jobs():
    """Every job of every art and sound module, plus the plists and the font."""
    found = []
    for folder in ("art", "sound"):
        for source in sorted((ASSETS_DIR / folder).glob("*.py")):
            module = importlib.import_module(source.stem)
            if hasattr(module, "jobs"):
                found.extend(module.jobs())
    for plist in sorted((ASSETS_DIR / "particles").glob("*.plist")):
        found.append(jobkinds.Text(plist.name, plist.read_text()))
    found.append(font_job())
    names = [j.name for j in found]
    duplicates = sorted({n for n in names if names.count(n) > 1})
    if duplicates:
        raise SystemExit(f"asset names made twice: {', '.join(duplicates)}")
    return found


def font_job():
    source = os.environ.get("BC_FONT_SOURCE",
                            "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf")
    return jobkinds.Copy("Runners.ttf", source, "fonts-comic-neue")


def atomic_target(path):
    path.parent.mkdir(parents=True, exist_ok=True)
    return path.with_name(f".{path.name}.{os.getpid()}.tmp")


def render_image(job, out):
    svg_dir = out / ".svg"
    svg_dir.mkdir(parents=True, exist_ok=True)
    svg_path = svg_dir / (job.name[:-4] + ".svg")
    svg_path.write_text(job.svg)
    for scale, folder in ((1, "1x"), (2, "2x")):
        target = out / folder / job.name
        tmp = atomic_target(target)
        subprocess.run(["rsvg-convert", "-f", "png", "-w", str(job.width * scale),
                        "-h", str(job.height * scale), "-o", str(tmp), str(svg_path)],
                       check=True)
        os.replace(tmp, target)


def write_wav(path, samples, rate=44100):
    pcm = array.array("h", (int(round(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    if sys.byteorder != "little":
        pcm.byteswap()
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def encode_mp3(samples, work, kbps):
    wav = work / "out.wav"
    write_wav(wav, samples)
    mp3 = work / "out.mp3"
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(kbps),
                    "--cbr", "-q", "2", str(wav), str(mp3)], check=True)
    return mp3


def render_sound(job, out):
    """Levels, encodes, and measures the decoded file again: the coder's delay and padding
    move a short sound against the meter's 400 ms blocks, so the target is corrected by
    what the file itself measures until it is within LOUDNESS_TOLERANCE."""
    with tempfile.TemporaryDirectory(prefix="bc-sound-") as work:
        work = pathlib.Path(work)
        raw = job.recipe(work)
        if not raw:
            raise RuntimeError(f"{job.name}: the recipe made no samples")
        finish = levelling.finish_loop if job.loop else levelling.finish_effect
        aim = job.lufs
        for _ in range(5):
            mp3 = encode_mp3(finish(raw, aim), work, job.kbps)
            measured = loudness.integrated_lufs(loudness.decode(mp3))
            if abs(measured - job.lufs) <= LOUDNESS_TOLERANCE:
                break
            aim += job.lufs - measured
        target = out / job.name
        tmp = atomic_target(target)
        shutil.copyfile(mp3, tmp)
        os.replace(tmp, target)


def write_text(job, out):
    target = out / job.name
    tmp = atomic_target(target)
    tmp.write_text(job.content)
    os.replace(tmp, target)


def copy_file(job, out):
    if not os.path.exists(job.source):
        raise RuntimeError(
            f"{job.name}: the font file {job.source} is missing; install the Debian package "
            f"'{job.package}' (apt-get install {job.package}) or point BC_FONT_SOURCE at it")
    target = out / job.name
    tmp = atomic_target(target)
    shutil.copyfile(job.source, tmp)
    os.replace(tmp, target)


RENDERERS = {"image": render_image, "sound": render_sound, "text": write_text, "copy": copy_file}


def run_job(args):
    job, out = args
    started = time.monotonic()
    try:
        RENDERERS[job.kind](job, pathlib.Path(out))
    except Exception as error:  # reported by the parent, which fails the build
        return job.name, None, f"{type(error).__name__}: {error}", 0.0
    return job.name, job.key(), None, time.monotonic() - started


def load_manifest(out):
    try:
        return json.loads((out / MANIFEST).read_text())
    except (OSError, ValueError):
        return {}


def save_manifest(out, keys):
    tmp = out / (MANIFEST + ".tmp")
    tmp.write_text(json.dumps(keys, indent=0, sort_keys=True))
    os.replace(tmp, out / MANIFEST)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--jobs", type=int, default=min(os.cpu_count() or 2, 8))
    parser.add_argument("--only", nargs="*", help="make only these names (and keep the rest)")
    parser.add_argument("--force", action="store_true", help="make everything again")
    parser.add_argument("--stamp", type=pathlib.Path, help="touched after a successful build")
    parser.add_argument("--list", action="store_true", help="print every name made and stop")
    options = parser.parse_args()

    started = time.monotonic()
    all_jobs = collect_jobs()
    if options.list:
        for job in all_jobs:
            print(job.name)
        return 0
    out = options.out.resolve()
    out.mkdir(parents=True, exist_ok=True)
    keys = load_manifest(out)
    todo = []
    for job in all_jobs:
        if options.only and job.name not in options.only:
            continue
        up_to_date = keys.get(job.name) == job.key() and all(
            (out / o).exists() for o in job.outputs())
        if options.force or not up_to_date:
            todo.append(job)
    # Sounds and big images first, so the slowest jobs do not finish last.
    todo.sort(key=lambda j: (j.kind != "sound", -(getattr(j, "width", 0) * getattr(j, "height", 0))))

    failures = []
    if todo:
        workers = max(1, min(options.jobs, len(todo)))
        with multiprocessing.Pool(workers) as pool:
            for name, key, error, _ in pool.imap_unordered(run_job, [(j, str(out)) for j in todo]):
                if error:
                    failures.append(f"{name}: {error}")
                    keys.pop(name, None)
                else:
                    keys[name] = key
        save_manifest(out, keys)
    elapsed = time.monotonic() - started
    print(f"assets: {len(todo)} of {len(all_jobs)} made in {elapsed:.1f} s -> {out}")
    if failures:
        for failure in failures:
            print(f"assets: FAILED {failure}", file=sys.stderr)
        return 1
    if options.stamp:
        options.stamp.parent.mkdir(parents=True, exist_ok=True)
        options.stamp.touch()
    return 0


if __name__ == "__main__":
    sys.exit(main())
