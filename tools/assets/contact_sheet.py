#!/usr/bin/python3
"""Contact sheet: every generated image on labelled PNG pages, plus scene pages.

    contact_sheet.py --assets BUILD/assets --out BUILD/contact-sheet

Family pages show each image at its 1x size (big ones scaled down) over a
checkerboard, so transparency and outlines can be judged. Scene pages place the
images the way the game does (design points, y up, anchors, clockwise rotation):
the title screen, a map screen with its level buttons, and the counter with a
customer in each mood. Pages are SVGs that reference the PNGs, rendered by
rsvg-convert.
"""

import argparse
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
# The art modules: the scene pages reuse their layout tables.
sys.path.insert(1, str(pathlib.Path(__file__).resolve().parents[2] / "assets" / "art"))

import pngread  # noqa: E402
import scenes  # noqa: E402

PAGE_WIDTH = 1500
LABEL = 16


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;")


def checker_defs():
    return ('<pattern id="check" width="16" height="16" patternUnits="userSpaceOnUse">'
            '<rect width="16" height="16" fill="#e9e6df"/><rect width="8" height="8" fill="#d6d2c9"/>'
            '<rect x="8" y="8" width="8" height="8" fill="#d6d2c9"/></pattern>')


def family_of(name):
    stem = name[:-4]
    for prefix in ("Item_Desk", "Big_Burger", "Order_Step", "Level_Box", "map_", "Particle"):
        if stem.startswith(prefix):
            return prefix.rstrip("_")
    for kind in ("Woman2", "Woman", "Man2", "Man3", "Man", "Girl", "Boy"):
        if stem.startswith(kind + "_"):
            return kind
    return "misc"


def render(svg_text, target, width, height):
    svg_path = target.with_suffix(".svg")
    svg_path.write_text(svg_text)
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(target),
                    str(svg_path)], check=True)


def family_pages(assets, names, out):
    """Pack the images of each family in rows; a new page when one fills up."""
    pages = []
    by_family = {}
    for name in names:
        by_family.setdefault(family_of(name), []).append(name)
    for family, members in by_family.items():
        items = []
        for name in members:
            w, h = pngread.size(assets / "1x" / name)
            limit = 300 if w >= 500 or h >= 500 else 240
            scale = min(1.0, limit / max(w, h))
            items.append((name, w, h, scale))
        page, x, y, row_h, body = 1, 20, 50, 0, []

        def flush(page_no, height):
            target = out / f"family-{family}-{page_no}.png"
            svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                   f'width="{PAGE_WIDTH}" height="{height}"><defs>{checker_defs()}</defs>'
                   f'<rect width="100%" height="100%" fill="#faf8f3"/>'
                   f'<text x="20" y="32" font-family="DejaVu Sans" font-size="22" fill="#333">'
                   f'{esc(family)} ({len(members)} images, 1x; scaled where marked)</text>'
                   + "".join(body) + "</svg>")
            render(svg, target, PAGE_WIDTH, height)
            pages.append(target)

        for name, w, h, scale in items:
            cw, ch = w * scale, h * scale
            cell_w = max(cw, 110) + 16
            if x + cell_w > PAGE_WIDTH - 10:
                x, y, row_h = 20, y + row_h + LABEL + 22, 0
            if y + ch + LABEL > 1900:
                flush(page, y + 10)
                page, x, y, row_h, body = page + 1, 20, 50, 0, []
            body.append(f'<rect x="{x}" y="{y}" width="{cw:.1f}" height="{ch:.1f}" fill="url(#check)"/>')
            body.append(f'<image x="{x}" y="{y}" width="{cw:.1f}" height="{ch:.1f}" '
                        f'xlink:href="{scenes.data_uri(str(assets / "2x" / name))}"/>')
            label = name[:-4] + (f" ({w}x{h} @{scale:.2f})" if scale < 1 else f" ({w}x{h})")
            body.append(f'<text x="{x}" y="{y + ch + 14:.1f}" font-family="DejaVu Sans" '
                        f'font-size="11" fill="#222">{esc(label)}</text>')
            x += cell_w
            row_h = max(row_h, ch)
        flush(page, y + row_h + LABEL + 30)
    return pages


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--scenes-only", action="store_true")
    options = parser.parse_args()
    assets = options.assets.resolve()
    out = options.out.resolve()
    out.mkdir(parents=True, exist_ok=True)
    names = sorted(p.name for p in (assets / "1x").glob("*.png"))
    pages = []
    if not options.scenes_only:
        pages += family_pages(assets, names, out)
    for title, svg in scenes.all_scenes(assets):
        target = out / f"scene-{title}.png"
        render(svg, target, scenes.WIDTH, scenes.HEIGHT)
        pages.append(target)
    for page in pages:
        print(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
