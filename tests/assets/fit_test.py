"""How the generated pictures fit together where the game stacks them.

Run with the generated asset folder as the first argument (or BC_ASSET_DIR):
  - every ingredient's picture, placed at its plate spot, lies on the plate's surface with a
    margin, so nothing hangs over the rim or off the tray (the spots are read from the game's
    sources, not copied);
  - an earned star covers its socket on the level-complete frame completely.
"""

import os
import pathlib
import re
import sys
import unittest

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tools" / "assets"))
sys.path.insert(0, str(REPO / "tests" / "support"))

import pngread  # noqa: E402
from colour import luminance  # noqa: E402

ASSETS = pathlib.Path(os.environ.get("BC_ASSET_DIR", ""))
PLATE_AT = (280, 280)      # where the scene puts the plate, design points, y up
MARGIN = 6                 # points of surface all round each ingredient's picture
SCREEN_CENTRE = (512, 384)
STAR_CENTRES = [(412, 450), (512, 450), (612, 450)]


def plate_spots():
    """The 18 plate spots from the gameplay sources: the 19-entry table led by {0, 0}."""
    pair = r"\{\s*(-?\d+)\s*,\s*(-?\d+)\s*\}"
    for source in sorted((REPO / "game" / "gameplay").glob("*.cpp")):
        text = source.read_text()
        for match in re.finditer(r"[Pp]late_?[Ss]pots[^=;{]*=\s*\{\{?(.*?)\}\}?;", text, re.S):
            spots = [(int(x), int(y)) for x, y in re.findall(pair, match.group(1))]
            if len(spots) == 19 and spots[0] == (0, 0):
                return spots[1:]
    raise AssertionError("no plate spot table in game/gameplay")


class Fit(unittest.TestCase):
    folders = ("1x", "2x")

    def image(self, folder, name):
        path = ASSETS / folder / name
        self.assertTrue(path.exists(), f"{path} is missing")
        return pngread.read(path)

    def test_every_plate_spot_lies_well_inside_the_plate(self):
        spots = plate_spots()
        for folder in self.folders:
            k = 2 if folder == "2x" else 1
            plate = self.image(folder, "Burger_Plate.png")
            left = PLATE_AT[0] * k - plate.width / 2
            top = PLATE_AT[1] * k + plate.height / 2

            def on_surface(x, y):
                """The tray's face: opaque and light (the rim and its outline are dark)."""
                px, py = int(x - left), int(top - y)
                if not (0 <= px < plate.width and 0 <= py < plate.height):
                    return False
                r, g, b, a = plate.pixel(px, py)
                return a >= 250 and luminance((r, g, b)) > 0.55

            for n, (sx, sy) in enumerate(spots, start=1):
                item = self.image(folder, f"Big_Burger_{n}.png")
                seen = [(x, y) for y in range(item.height) for x, a in enumerate(item.alpha_row(y))
                        if a > 40]
                self.assertTrue(seen, f"Big_Burger_{n}.png is empty")
                # The picture's box in design pixels (y up), grown by the margin.
                x0 = sx * k - item.width / 2 + min(x for x, _ in seen) - MARGIN * k
                x1 = sx * k - item.width / 2 + max(x for x, _ in seen) + MARGIN * k
                y1 = sy * k + item.height / 2 - min(y for _, y in seen) + MARGIN * k
                y0 = sy * k + item.height / 2 - max(y for _, y in seen) - MARGIN * k
                off = [(x, y) for y in range(int(y0), int(y1) + 1) for x in range(int(x0), int(x1) + 1)
                       if not on_surface(x, y)]
                with self.subTest(folder=folder, ingredient=n):
                    self.assertEqual(off[:5], [], f"ingredient {n} at {sx, sy}: {len(off)} points "
                                     "of its picture or margin are off the plate's surface")

    def test_earned_stars_cover_their_sockets(self):
        for folder in self.folders:
            k = 2 if folder == "2x" else 1
            frame = self.image(folder, "LC_Frame.png")
            card = frame.pixel(frame.width // 2, frame.height // 2)[:3]
            for i, (cx, cy) in enumerate(STAR_CENTRES, start=1):
                star = self.image(folder, f"LC_Star_{i}.png")
                # The socket: frame pixels around the star's centre that are not the card.
                fx = (cx - SCREEN_CENTRE[0]) * k + frame.width / 2
                fy = (SCREEN_CENTRE[1] - cy) * k + frame.height / 2
                socket = uncovered = 0
                reach = 51 * k  # the socket and a little more; the neighbours start 52 away
                for y in range(int(fy - reach), int(fy + reach)):
                    for x in range(int(fx - reach), int(fx + reach)):
                        rgb = frame.pixel(x, y)[:3]
                        if max(abs(a - b) for a, b in zip(rgb, card)) <= 6:
                            continue
                        socket += 1
                        sx, sy = int(x - fx + star.width / 2), int(y - fy + star.height / 2)
                        inside = 0 <= sx < star.width and 0 <= sy < star.height
                        if not inside or star.pixel(sx, sy)[3] < 250:
                            uncovered += 1
                with self.subTest(folder=folder, star=i):
                    self.assertGreater(socket, 1000 * k * k, "no socket drawn under the star")
                    self.assertEqual(uncovered, 0, f"{uncovered} socket pixels show around star {i}")


if __name__ == "__main__":
    if len(sys.argv) > 1:
        ASSETS = pathlib.Path(sys.argv.pop(1))
    unittest.main()
