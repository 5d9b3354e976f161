#!/usr/bin/python3
"""The files the browser build's second package must hold: what a new player's level map and
level 1 need.

    staged_assets.py list  BINARY ASSETS        prints the names, one a line
    staged_assets.py check BINARY ASSETS        fails when the committed lists fall short

The browser downloads the title's files first (game/web/first_screen.txt), then the map's and
level 1's (game/web/play_screen.txt): PLAY answers once those are in, and the rest follows in
the background. (A player who has opened more levels than the first waits for the rest too
before PLAY answers: their map shows the buttons of those levels, which the rest brings.) Both
modes play the desktop game headless as a new player through the title, the map and level 1
(won, lost on time, paused), in an asset folder that holds only the listed images and every
file beside the image sets but the music (the second package carries those too: sounds,
particle lists, the font are small), and read the trace: every "missing" warning is a file the
lists lack. `list` adds those and plays again until nothing is missing; `check` reports them.
"""

import argparse
import os
import pathlib
import re
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent.parent
sys.path.insert(0, str(REPO / "tests" / "e2e"))
sys.path.insert(0, str(REPO / "tools" / "screens"))
sys.path.insert(0, str(REPO / "tools" / "assets"))
import bc_e2e as e2e  # noqa: E402
import screenshots as shots  # noqa: E402
from name_list import read_names  # noqa: E402

FIRST_LIST = REPO / "game" / "web" / "first_screen.txt"
PLAY_LIST = REPO / "game" / "web" / "play_screen.txt"
MISSING = re.compile(r'^missing [a-z ()]+ "(.+)"$')
# What the music package brings; the game plays on without it until it arrives.
LATER = {"BG.mp3"}


def trimmed_folder(assets, images, into):
    """An asset folder of links to just `images` (in both sets) and the files beside the sets
    but the music, without atlases."""
    assets = pathlib.Path(assets).resolve()  # links to relative paths would dangle
    for folder in ("1x", "2x"):
        (into / folder).mkdir()
        for name in images:
            if (assets / folder / name).exists():
                (into / folder / name).symlink_to(assets / folder / name)
    for entry in assets.iterdir():
        if entry.is_file() and not entry.name.startswith(".") and entry.name not in LATER:
            (into / entry.name).symlink_to(entry)


def level_one(shot, score_goal):
    shots.to_level(shot, 1)
    shots.start_play(shot)
    if score_goal is None:  # the pause popup, then on
        shot.tap(50, 660, 1.0)
        shot.tap(512, 300, 1.0)
        return
    while True:
        state = shot.state()
        if state["popup"] in ("complete", "over"):
            break
        if (state["Score"] < score_goal and state["Touch_Enabled"] and state["order"]
                and not state["plate"]):
            shots.serve(shot)
        shot.wait(0.25)
    shot.wait(2.0)


def lacking(binary, folder, present):
    """Names the runs asked for that `folder` lacks."""
    found = set()
    e2e.BINARY, e2e.ASSETS = binary, str(folder)
    for goal in (50, 0, None):
        with tempfile.TemporaryDirectory() as data:
            e2e.write_store(data, 1, 0)
            shot = shots.Shot("1280x720", data)
            try:
                level_one(shot, goal)
                shot.state()
            finally:
                shot.game.close()
            for record in shot.game.records:
                if record["event"] == "log":
                    match = MISSING.match(record.get("message", ""))
                    if match:
                        found.add(match.group(1))
    return sorted(name for name in found - present - LATER)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("mode", choices=("list", "check"))
    parser.add_argument("binary")
    parser.add_argument("assets")
    options = parser.parse_args()
    first = set(read_names(FIRST_LIST))
    play = set(read_names(PLAY_LIST)) if options.mode == "check" else set()
    for _ in range(6):
        with tempfile.TemporaryDirectory() as folder:
            folder = pathlib.Path(folder)
            trimmed_folder(options.assets, first | play, folder)
            present = {p.name for p in folder.rglob("*") if p.is_symlink()}
            missing = lacking(options.binary, folder, present)
        if options.mode == "check":
            if missing:
                print("the map and level 1 need files that neither %s nor %s lists: %s"
                      % (FIRST_LIST.name, PLAY_LIST.name, ", ".join(missing)))
                return 1
            print("%d + %d files cover the title, the map and level 1" % (len(first), len(play)))
            return 0
        if not missing:
            print("\n".join(sorted(play - first)))
            return 0
        play |= set(missing)
    print("the list did not settle", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
