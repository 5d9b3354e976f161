#!/usr/bin/python3
"""Lists which generated images share an atlas: one line "GROUP NAME" per image.

    atlas_groups.py --out FILE

The image list is the build's own (the jobs of every art module). Images drawn on the same
screen share a group, so a frame draws from as few textures as possible: the title's images,
the level map's, and everything drawn during play (counter, customers, ingredients, popups,
icons, particles). tools/atlas/pack_atlases.cpp packs each group into pages.

An image that more than one screen draws stays out of the atlases (a file of its own): in a
page of one screen it would make the other screen decode and hold that whole page for it.
"""

import argparse
import importlib
import pathlib
import sys

TOOLS_DIR = pathlib.Path(__file__).resolve().parent
ASSETS_DIR = TOOLS_DIR.parent.parent / "assets"
sys.path[:0] = [str(TOOLS_DIR), str(ASSETS_DIR / "art")]

import jobs as jobkinds  # noqa: E402

# Art modules whose images appear on a screen of their own; all others are drawn during play.
SCREEN_GROUPS = {"title": "title", "level_map": "map"}
# Drawn on the level map and during play (its popups).
SHARED_BY_SCREENS = {"Home_BTN.png", "START_coin_Frame.png"}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    lines = []
    for source in sorted((ASSETS_DIR / "art").glob("*.py")):
        module = importlib.import_module(source.stem)
        if not hasattr(module, "jobs"):
            continue
        group = SCREEN_GROUPS.get(source.stem, "play")
        lines += [f"{group} {job.name}" for job in module.jobs()
                  if isinstance(job, jobkinds.Image) and job.name not in SHARED_BY_SCREENS]
    out = pathlib.Path(args.out)
    text = "\n".join(lines) + "\n"
    if not out.exists() or out.read_text() != text:  # unchanged lists keep their time stamp
        tmp = out.with_suffix(".tmp")
        tmp.write_text(text)
        tmp.replace(out)


if __name__ == "__main__":
    main()
