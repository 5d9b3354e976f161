#!/usr/bin/python3
"""WebP copies of the images, for the browser's packages.

    webp_copies.py ASSET_DIR OUT_DIR

Every image of the 1x and 2x sets is written as OUT_DIR/<set>/NAME.webp: an image saved without
an alpha channel (the backdrops, the map) lossy at a quality nobody sees on a phone, a quarter of
the PNG's bytes; every other one lossless, the same pixels in about half the bytes. The engine
finds NAME.webp when the game asks for NAME.png and no PNG is there, and the browser decodes it
as it decodes a PNG. A copy newer than its PNG is kept; one whose PNG is gone is removed. Needs
Pillow with WebP (Debian's python3-pil).
"""

import os
import pathlib
import sys

from PIL import Image, features

QUALITY = 80


def main():
    if len(sys.argv) != 3:
        print(__doc__.split("\n\n")[1].strip(), file=sys.stderr)
        return 2
    assets, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if not features.check("webp"):
        print("webp_copies: this Pillow cannot write WebP", file=sys.stderr)
        return 1
    for image_set in ("1x", "2x"):
        target_dir = out / image_set
        target_dir.mkdir(parents=True, exist_ok=True)
        wanted = set()
        for png in sorted((assets / image_set).glob("*.png")):
            target = target_dir / (png.stem + ".webp")
            if target.exists() and target.stat().st_mtime >= png.stat().st_mtime:
                wanted.add(target.name)
                continue
            with Image.open(png) as image:
                tmp = target.with_name("." + target.name + ".tmp")
                if image.mode == "RGB":
                    image.save(tmp, "WEBP", quality=QUALITY, method=4)
                else:
                    image.convert("RGBA").save(tmp, "WEBP", lossless=True, method=4)
            os.replace(tmp, target)
            wanted.add(target.name)
        for stale in target_dir.glob("*.webp"):
            if stale.name not in wanted:
                stale.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
