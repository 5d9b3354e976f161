#!/usr/bin/python3
"""WebP copies of the images, for the browser's packages, and what the renderer may skip in each.

    webp_copies.py ASSET_DIR OUT_DIR

Every image of the 1x and 2x sets is written as OUT_DIR/<set>/NAME.webp: an image saved without
an alpha channel (the backdrops, the map) lossy at a quality nobody sees on a phone, a quarter of
the PNG's bytes; every other one lossless, the same pixels in about half the bytes. (Lossy colour
with exact alpha was tried for those: at quality 80 it saved a sixth of the bytes before PLAY,
but the outlines and lettering of this art came out softer, the title's frame differing
from the desktop's by 4.98 levels on average where lossless gives 4.39.) The engine finds
NAME.webp when the game asks for NAME.png and no PNG is there, and the browser decodes it as it
decodes a PNG.

Beside each copy, NAME.webp.shape holds one line, "OPAQUE LEFT TOP RIGHT BOTTOM": 1 when every
pixel is opaque (drawn without blending), and the box of the pixels that are not fully
transparent, grown by one pixel for the filtered edge (0 0 0 0 when there are none), in pixels,
right and bottom exclusive. The packages hand these to the page, so that the browser need not
read every decoded picture back to find them out.

A copy newer than its PNG and than this tool is kept; one whose PNG is gone is removed. Needs
Pillow with WebP (Debian's python3-pil).
"""

import io
import os
import pathlib
import sys

from PIL import Image, features

QUALITY = 80


def encoded(image):
    """The image's WebP bytes: lossy when it has no alpha channel, else lossless."""
    out = io.BytesIO()
    if image.mode == "RGB":
        image.save(out, "WEBP", quality=QUALITY, method=4)
    else:
        image.convert("RGBA").save(out, "WEBP", lossless=True, method=4)
    return out.getvalue()


def shape_line(image):
    """"OPAQUE LEFT TOP RIGHT BOTTOM" of an image, as the module docstring describes."""
    width, height = image.size
    if image.mode == "RGB":
        return "1 0 0 %d %d" % (width, height)
    alpha = image.convert("RGBA").getchannel("A")
    box = alpha.getbbox()
    if box is None:
        return "0 0 0 0 0"
    opaque = alpha.getextrema()[0] == 255
    left, top, right, bottom = box
    return "%d %d %d %d %d" % (opaque, max(0, left - 1), max(0, top - 1), min(width, right + 1),
                               min(height, bottom + 1))


def write_atomically(path, data):
    tmp = path.with_name("." + path.name + ".tmp")
    tmp.write_bytes(data)
    os.replace(tmp, path)


def copy_image(png, target):
    shape = target.with_name(target.name + ".shape")
    # A change of this tool's rules makes every copy again.
    since = max(png.stat().st_mtime, pathlib.Path(__file__).stat().st_mtime)
    fresh = lambda path: path.exists() and path.stat().st_mtime >= since
    if fresh(target) and fresh(shape):
        return
    with Image.open(png) as image:
        image.load()
        write_atomically(shape, (shape_line(image) + "\n").encode())
        write_atomically(target, encoded(image))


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
            copy_image(png, target)
            wanted |= {target.name, target.name + ".shape"}
        for stale in list(target_dir.glob("*.webp")) + list(target_dir.glob("*.webp.shape")):
            if stale.name not in wanted:
                stale.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
