"""Every number and word the player must read stands out at least 4.5:1 from what is behind it,
measured on the rendered frame: the text's own pixels against the pixels right around them."""

import os
import statistics
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import bc_e2e as e2e  # noqa: E402
from colour import contrast, luminance  # noqa: E402

WIDTH, HEIGHT = 1280, 720
VISIBLE_W = 768.0 * WIDTH / HEIGHT
PX = HEIGHT / 768.0  # pixels per point


def text_contrast(rows, centre, half, colour):
    """The contrast of the text of `colour` inside the box of `half` points about `centre`
    (world points) against the median of the pixels 3 points around its glyphs."""
    cx, cy = centre[0] * PX, (768 - centre[1]) * PX
    hw, hh = half[0] * PX, half[1] * PX
    x0, x1 = int(cx - hw), int(cx + hw)
    y0, y1 = int(cy - hh), int(cy + hh)

    def pixel(x, y):
        row = rows[y]
        return tuple(row[4 * x:4 * x + 3])

    def is_text(rgb):
        return sum((a - b) ** 2 for a, b in zip(rgb, colour)) < 40 ** 2

    glyph = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if is_text(pixel(x, y))]
    if len(glyph) < 30:
        raise AssertionError("no text of colour %r near %r" % (colour, centre))
    reach = max(2, int(round(3 * PX)))
    around = []
    for x, y in glyph[::3]:
        for dx, dy in ((reach, 0), (-reach, 0), (0, reach), (0, -reach)):
            rgb = pixel(x + dx, y + dy)
            if not is_text(rgb):
                around.append(luminance(rgb))
    return contrast(luminance(colour), statistics.median(around))


def darkest(rows, centre, half):
    """The darkest colour inside the box of `half` points about `centre` (world points)."""
    cx, cy = centre[0] * PX, (768 - centre[1]) * PX
    pixels = [tuple(rows[y][4 * x:4 * x + 3])
              for y in range(int(cy - half[1] * PX), int(cy + half[1] * PX))
              for x in range(int(cx - half[0] * PX), int(cx + half[0] * PX))]
    return min(pixels, key=luminance)


def world(x, y):
    """A design point of the layout: x spread over the visible width."""
    return x * VISIBLE_W / 1024.0, y


def in_popup(x, y):
    """A design point of a popup, laid out about the screen's centre at the pictures' scale."""
    return VISIBLE_W / 2 + (x - 512), y


def desk(n):
    column = (n + 1) // 2
    return world(60 + 100 * (column - 1), 126 if n % 2 else 43)


class Contrast(unittest.TestCase):
    def shot(self, game, folder, name):
        path = os.path.join(folder, name + ".png")
        game.ask("screenshot " + path, "screenshot")
        width, height, rows = e2e.read_png(path)
        self.assertEqual((width, height), (WIDTH, HEIGHT))
        return rows

    def check(self, rows, what, centre, half, colour):
        ratio = text_contrast(rows, centre, half, colour)
        with self.subTest(what=what):
            self.assertGreaterEqual(ratio, 4.5, "%s: %.2f:1" % (what, ratio))

    def enter_level_1(self, game):
        game.send("wait %s" % e2e.TITLE_SETTLED_SECONDS)
        game.send("tap %.1f %.1f" % world(*e2e.TITLE_PLAY_BUTTON))
        game.send("wait 1.2")
        game.send("tap 455 525")  # level 1 on the map, which keeps its proportions
        game.send("wait 1.5")

    def test_labels_on_the_map_the_counter_and_every_popup(self):
        black, white, red = (0, 0, 0), (255, 255, 255), (255, 0, 0)
        with tempfile.TemporaryDirectory() as data, \
                e2e.Game(data, "--size", "%dx%d" % (WIDTH, HEIGHT), "--mute", "--seed", "3") as game:
            game.send("wait %s" % e2e.TITLE_SETTLED_SECONDS)
            game.send("tap %.1f %.1f" % world(*e2e.TITLE_PLAY_BUTTON))
            game.send("wait 1.2")
            rows = self.shot(game, data, "map")
            self.check(rows, "map coins", world(512, 650)[:1] + (645,), (50, 18), white)

            game.send("tap 455 525")
            game.send("wait 1.5")
            rows = self.shot(game, data, "start")
            self.check(rows, "start level", in_popup(512, 580), (150, 26), white)
            self.check(rows, "start coins", in_popup(532, 475), (60, 20), black)
            self.check(rows, "start target", in_popup(532, 395), (60, 20), black)

            # Play: serve whatever is ordered until the clock runs out.
            game.send("tap %.1f %.1f" % in_popup(512, 200))
            game.send("wait 2.6")
            rows = self.shot(game, data, "counter")
            # The clock stands where the state record's texts say (the top bar follows the
            # screen's edges).
            clock = [t for t in game.ask("state", "state")["texts"] if ":" in t["text"]][0]
            x, y, w, h = clock["box"]
            self.check(rows, "clock", (x + w / 2, y + h / 2), (40, 16), black)
            while True:
                state = game.ask("state", "state")
                if state.get("popup") in ("complete", "over"):
                    break
                if state.get("Touch_Enabled") and state.get("order") and not state.get("plate"):
                    for n in state["order"]:
                        game.send("tap %.1f %.1f" % desk(n))
                        game.send("wait 0.05")
                game.send("wait 0.25")
            game.send("wait 1")
            rows = self.shot(game, data, "result")
            if state["popup"] == "complete":
                self.check(rows, "complete score", in_popup(682, 345), (80, 20), white)
                self.check(rows, "complete coins", in_popup(382, 345), (60, 20), black)
            else:
                self.check(rows, "time's up score", in_popup(532, 345), (70, 20), red)
                self.check(rows, "time's up coins", in_popup(532, 445), (60, 20), black)

    def check_at_least(self, rows, what, centre, half, colour, least):
        ratio = text_contrast(rows, centre, half, colour)
        with self.subTest(what=what):
            self.assertGreaterEqual(ratio, least, "%s: %.2f:1" % (what, ratio))

    def tap_area(self, game, name):
        areas = {a["name"]: a["box"] for a in game.ask("state", "state")["touch_areas"]}
        x, y, w, h = areas[name]
        game.send("tap %.1f %.1f" % (x + w / 2, y + h / 2))

    def test_prices_of_boosters_not_offered(self):
        with tempfile.TemporaryDirectory() as data, \
                e2e.Game(data, "--size", "%dx%d" % (WIDTH, HEIGHT), "--mute") as game:
            self.enter_level_1(game)
            rows = self.shot(game, data, "start")
            # Level 1 offers no booster: each is dimmed, and its price (dark, baked into the
            # picture) still reads at 3:1, as a disabled control's must.
            for x in (412, 512, 612):
                centre = in_popup(x, 272)
                self.check_at_least(rows, "price of booster at %d" % x, centre, (22, 9),
                                    darkest(rows, centre, (20, 8)), 3.0)

    def test_the_clock_under_its_frost(self):
        with tempfile.TemporaryDirectory() as data:
            e2e.write_store(data, 40, 5000)  # level 40 sells the freeze
            with e2e.Game(data, "--size", "%dx%d" % (WIDTH, HEIGHT), "--mute") as game:
                game.send("wait %s" % e2e.TITLE_SETTLED_SECONDS)
                self.tap_area(game, "play")
                game.send("wait 1.5")
                buttons = game.ask("state", "state")["Level_Buttons"]
                game.send("tap %.1f %.1f" % (buttons[2 * 39], buttons[2 * 39 + 1]))
                game.send("wait 1.5")
                self.tap_area(game, "popup_play")
                game.send("wait 2.6")
                self.tap_area(game, "shop_freeze")
                game.send("wait 0.6")
                state = game.ask("state", "state")
                self.assertTrue(state["Stop_Active"])
                rows = self.shot(game, data, "frozen")
                clock = [t for t in state["texts"] if ":" in t["text"]][0]
                x, y, w, h = clock["box"]
                self.check(rows, "frozen clock", (x + w / 2, y + h / 2), (40, 16), (0, 0, 0))

    def test_the_time_s_up_score_in_red(self):
        with tempfile.TemporaryDirectory() as data, \
                e2e.Game(data, "--size", "%dx%d" % (WIDTH, HEIGHT), "--mute") as game:
            self.enter_level_1(game)
            game.send("tap %.1f %.1f" % in_popup(512, 200))
            game.send("wait 64")  # nothing served: time's up
            state = game.ask("state", "state")
            self.assertEqual(state["popup"], "over")
            rows = self.shot(game, data, "over")
            self.check(rows, "time's up score", in_popup(532, 345), (70, 20), (255, 0, 0))


if __name__ == "__main__":
    unittest.main()
