"""The level map's pieces against each other and against the game's buttons.

Run with the generated asset folder as the first argument (or BC_ASSET_DIR):
  - no seam: at every join of two pieces (both frames, both image sets) the two columns that
    meet differ no more than neighbouring columns inside the pieces do;
  - every level button's place, read from the game's sources, is on the road and clear of the
    map's tree crowns, and of the crowns of the swaying trees the game stands on the map;
  - the band that the coin display covers, wherever the map is scrolled, holds nothing tall.
"""

import math
import os
import pathlib
import re
import sys
import unittest

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tools" / "assets"))

import pngread  # noqa: E402

ASSETS = pathlib.Path(os.environ.get("BC_ASSET_DIR", ""))
PIECES = 5
PIECE_W, PIECE_H = 1024, 768
JUMP = 96                 # summed channel difference that makes a row "jump" between two columns
SEAM_RUN = 15             # rows of one straight vertical edge near a join that make a seam
BUTTON_RADIUS = 36        # the level button's picture, with its outline
TREE_SWAY_DEGREES = 5.0
# Colours of tall scenery: tree and pine crowns, trunks, roofs, flag poles.
CROWNS = [(0x4c, 0xaf, 0x50), (0x2f, 0x8f, 0x46), (0x3a, 0xa6, 0x55)]
TALL = CROWNS + [(0x8a, 0x52, 0x30), (0xc0, 0x39, 0x2b), (0x6d, 0x4c, 0x41), (0xe5, 0x39, 0x35)]
# The coin display (230 x 62 at design (512, 650), y up) over the map, in image rows from the top,
# and the span of map x its centre can stand over, from a 5:4 screen up.
COIN_ROWS = range(87, 150)
COIN_X = range(480 - 115, 5120 - 480 + 115)


def game_table(name_pattern, count):
    """(x, y) pairs of the first initializer in game/ whose name matches and holds `count` pairs."""
    pair = re.compile(r"\{\s*(-?\d+(?:\.\d+)?)f?\s*,\s*(-?\d+(?:\.\d+)?)f?\s*\}")
    for source in sorted((REPO / "game").rglob("*")):
        if source.suffix not in (".cpp", ".h"):
            continue
        for match in re.finditer(name_pattern + r"[^=;]*=\s*\{(.*?)\n\};", source.read_text(), re.S):
            pairs = [(float(x), float(y)) for x, y in pair.findall(match.group(1))]
            if len(pairs) == count:
                return pairs
    raise AssertionError(f"no table {name_pattern} of {count} points in game/")


def near(pixel, colours, tolerance=12):
    return pixel[3] > 200 and any(all(abs(pixel[i] - c[i]) <= tolerance for i in range(3))
                                  for c in colours)


def road_like(pixel):
    r, g, b, _ = pixel
    return r >= 200 and g >= 170 and r > b + 20


class MapPieces:
    """The five pieces of one frame and image set as one landscape, in design points."""

    def __init__(self, folder, frame):
        self.images = [pngread.read(ASSETS / folder / f"map_0{n}_0{frame}.png")
                       for n in range(1, PIECES + 1)]
        self.scale = self.images[0].width // PIECE_W

    def at(self, x, y_up):
        """The pixel under design point (x, y) of the whole map, y up."""
        piece = min(int(x // PIECE_W), PIECES - 1)
        image = self.images[piece]
        px = int((x - piece * PIECE_W) * self.scale)
        py = int((PIECE_H - y_up) * self.scale)
        return image.pixel(min(max(px, 0), image.width - 1), min(max(py, 0), image.height - 1))


def longest_jump(left, lx, right, rx):
    """The longest run of rows on which column lx of `left` and column rx of `right` differ."""
    best = run = 0
    for y in range(left.height):
        a, b = left.pixel(lx, y), right.pixel(rx, y)
        run = run + 1 if sum(abs(a[i] - b[i]) for i in range(3)) > JUMP else 0
        best = max(best, run)
    return best


def seam_faults(images, band=8):
    """Joins near which a straight vertical edge runs down many rows: a picture cut there.

    Each pair of neighbouring columns within `band` of a join, the pair across it included,
    is looked at, since a neighbour's ground drawn over the join cuts a shape a little way in.
    A drawing that goes on across the join only has the short runs of outlines it crosses.
    """
    faults = []
    for k in range(len(images) - 1):
        left, right = images[k], images[k + 1]
        w = left.width
        pairs = ([(left, c, left, c + 1) for c in range(w - band, w - 1)]
                 + [(left, w - 1, right, 0)] + [(right, c, right, c + 1) for c in range(band)])
        runs = [longest_jump(*pair) for pair in pairs]
        typical = sorted(runs)[len(runs) // 2]
        if max(runs) > max(SEAM_RUN, 3 * typical):
            at = runs.index(max(runs)) - (band - 1)
            faults.append(f"join {k + 1}|{k + 2}: a straight edge {max(runs)} rows long "
                          f"{abs(at)} columns {'left of' if at < 0 else 'right of'} it")
    return faults


def disc(cx, cy, radius, step=2):
    r2 = radius * radius
    for dy in range(-radius, radius + 1, step):
        for dx in range(-radius, radius + 1, step):
            if dx * dx + dy * dy <= r2:
                yield cx + dx, cy + dy


class MapTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.buttons = game_table(r"LevelButtonPositions", 70)
        cls.trees = game_table(r"kTrees", 7)

    def test_no_seam_at_any_join(self):
        for folder in ("1x", "2x"):
            for frame in (1, 2):
                with self.subTest(folder=folder, frame=frame):
                    self.assertEqual(seam_faults(MapPieces(folder, frame).images), [])

    def test_buttons_stand_on_the_road_clear_of_crowns(self):
        pieces = MapPieces("1x", 1)
        for level, (x, y) in enumerate(self.buttons, 1):
            with self.subTest(level=level):
                under = [pieces.at(px, py) for px, py in disc(x, y, 14)]
                on_road = sum(1 for p in under if road_like(p)) / len(under)
                self.assertGreater(on_road, 0.9, "the button is off the road")
                around = [pieces.at(px, py) for px, py in disc(x, y, BUTTON_RADIUS + 8)]
                crowns = sum(1 for p in around if near(p, CROWNS))
                self.assertLessEqual(crowns, 2, "a tree crown under the button")

    def test_swaying_trees_keep_off_the_buttons(self):
        tree = pngread.read(ASSETS / "1x" / "Tree_1.png")
        foot_from_bottom = tree.height * 0.1  # the game's anchor (0.5, 0.1)
        solid = [(px - tree.width / 2, tree.height - py - foot_from_bottom)
                 for py in range(0, tree.height, 2) for px in range(0, tree.width, 2)
                 if tree.pixel(px, py)[3] > 128]
        sway = math.sin(math.radians(TREE_SWAY_DEGREES))
        for tx, ty in self.trees:
            nearby = [(n, bx, by) for n, (bx, by) in enumerate(self.buttons, 1)
                      if abs(bx - tx) < 250 and abs(by - ty) < 300]
            for n, bx, by in nearby:
                closest = min(math.hypot(tx + dx - bx, ty + dy - by) - abs(dy) * sway
                              for dx, dy in solid)
                self.assertGreater(closest, BUTTON_RADIUS - 4,
                                   f"the swaying tree at ({tx:.0f}, {ty:.0f}) reaches button {n}")

    def test_nothing_tall_under_the_coin_display(self):
        pieces = MapPieces("1x", 1)
        tall = [(x, y) for y in range(COIN_ROWS.start, COIN_ROWS.stop, 3)
                for x in range(COIN_X.start, COIN_X.stop, 3)
                if near(pieces.at(x, PIECE_H - y), TALL, 8)]
        self.assertLess(len(tall), 5, f"tall scenery under the coin display, first at {tall[:3]}")


class SeamRuleTest(unittest.TestCase):
    """The seam rule on small made-up pieces."""

    class Piece:
        def __init__(self, columns):
            self.columns = columns
            self.width, self.height = len(columns), len(columns[0])

        def pixel(self, x, y):
            return self.columns[x][y]

    def test_shapes_cut_at_or_near_the_join_are_seams(self):
        grass, crown = (144, 212, 106, 255), (76, 175, 80, 255)
        shape = [crown] * 40 + [grass] * 60
        ground = [grass] * 100
        cases = [
            ("a shape going on across the join", [shape] * 10, [shape] * 10, 0),
            ("a shape ending at the join", [shape] * 10, [ground] * 10, 1),
            ("a shape cut two columns in", [shape] * 8 + [ground] * 2, [ground] * 10, 1),
            ("a shape ending far from the join", [shape] + [ground] * 9, [ground] * 10, 0),
        ]
        for label, left, right, seams in cases:
            with self.subTest(label):
                self.assertEqual(len(seam_faults([self.Piece(left), self.Piece(right)])), seams)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        ASSETS = pathlib.Path(sys.argv.pop(1))
        os.environ["BC_ASSET_DIR"] = str(ASSETS)
    unittest.main()
