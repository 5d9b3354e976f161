#!/usr/bin/python3
"""Strips of moments that move: frames 1/20 s apart, side by side, from the headless runner.

    tools/screens/strips.py BINARY ASSETS OUT_DIR [--sizes 1280x720,2340x1080@3]
                            [--only title,popup,coins,stars]

Each moment is a fresh run driven through a pipe as tools/screens/screenshots.py drives it (the
same progress files and steps): the title dropping in, the level start popup opening, a coin
flying to the coin panel and the level-complete stars landing. The frames land in
OUT_DIR/NAME-SIZE/NN.png, and ImageMagick's montage puts them on one sheet, OUT_DIR/NAME-SIZE.png,
ten frames to a row, each scaled to 480 pixels wide and labelled with its time.
"""

import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import screenshots as shots  # noqa: E402

STEP = 0.05  # seconds between frames


def frames(s, folder, count):
    """`count` screenshots STEP apart, the first one now."""
    paths = []
    for i in range(count):
        if i:
            s.wait(STEP)
        path = os.path.join(folder, "%02d.png" % i)
        s.shoot(path)
        paths.append(path)
    return paths


def title(s, folder):
    return frames(s, folder, 52)  # the title drops in by 1.5 s, the play button by 2.5 s


def popup(s, folder):
    shots.to_map(s)
    buttons = s.state()["Level_Buttons"]
    s.game.send("tap %d %d" % (buttons[0], buttons[1]))
    # The map's fade to the counter comes first; the popup opens once the counter is up.
    for _ in range(100):
        if s.state().get("popup") == "start":
            break
        s.wait(STEP)
    return frames(s, folder, 10)


def coins(s, folder):
    for _ in range(5):
        shots.serve(s)
        s.wait(0.6)
        areas = [a for a in s.state()["touch_areas"] if a["name"].startswith("coin_")]
        if areas:
            break
    else:
        raise RuntimeError("no coin on the counter")
    box = areas[0]["box"]
    s.game.send("tap %.1f %.1f" % (box[0] + box[2] / 2, box[1] + box[3] / 2))
    return frames(s, folder, 16)


def stars(s, folder):
    while s.state()["popup"] != "complete":
        st = s.state()
        if st["Touch_Enabled"] and st["order"] and not st["plate"]:
            shots.serve(s)
        s.wait(0.25)
    return frames(s, folder, 30)  # three stars 0.3 s apart, the count of the balance


# name: (open levels, coins, steps into the level, frames)
MOMENTS = {
    "title": (1, 0, None, title),
    "popup": (1, 250, None, popup),
    "coins": (70, 0, 40, coins),
    "stars": (28, 0, 28, stars),
}


def sheet(paths, out):
    labels = ["%.2f s" % (i * STEP) for i in range(len(paths))]
    command = ["montage"]
    for path, label in zip(paths, labels):
        command += ["-label", label, path]
    command += ["-tile", "10x", "-geometry", "480x+4+4", out]
    subprocess.run(command, check=True)


def run(name, size, args):
    levels, balance, level, steps = MOMENTS[name]
    folder = os.path.abspath(os.path.join(args.out, "%s-%s" % (name, size)))
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        shots.write_store(data, levels, balance)
        s = shots.Shot(size, data)
        try:
            if level is not None:
                shots.to_level(s, level)
                shots.start_play(s)
            paths = steps(s, folder)
        finally:
            s.game.close()
    sheet(paths, folder + ".png")
    print(folder + ".png", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("assets")
    parser.add_argument("out")
    parser.add_argument("--sizes", default="1280x720,2340x1080@3")
    parser.add_argument("--only", default=",".join(MOMENTS))
    args = parser.parse_args()
    shots.e2e.BINARY, shots.e2e.ASSETS = args.binary, args.assets
    for name in args.only.split(","):
        for size in args.sizes.split(","):
            run(name, size, args)


if __name__ == "__main__":
    main()
