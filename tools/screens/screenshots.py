#!/usr/bin/python3
"""Screenshots of every screen and popup at several screen shapes, from the headless runner.

    tools/screens/screenshots.py BINARY ASSETS OUT_DIR [--sizes 1024x768,2340x1080@3]
                                 [--safe-area L,T,R,B] [--only NAME]

Each shot is a fresh run with its own progress file, driven through a pipe: the script reads
the `state` records to find the order, the coins and the popups, and taps what a player would,
at the centres of the touch areas the state record reports. A size may carry a pixel ratio
(`2340x1080@3`, a phone); `--safe-area` gives every run the same insets in CSS px. The PNGs
land in OUT_DIR as NAME-WxH.png (NAME-WxH@R.png with a ratio, "-safe" added with insets).
"""

import argparse
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
import bc_e2e as e2e  # noqa: E402

SIZES = ["1024x768", "1280x800", "1280x720", "2340x1080", "2160x1080"]
# The reference screens: three phones held sideways, a tablet, a 5:4 window, 2.4:1.
PHONE_SIZES = ["2532x1170@3", "2400x1080@2.625", "2340x1080@3", "2048x1536@2", "1280x1024",
               "2592x1080@3"]


class Shot:
    def __init__(self, size, data, safe_area=""):
        pixels, _, ratio = size.partition("@")
        width, height = (int(n) for n in pixels.split("x"))
        self.visible_width = 768.0 * width / height
        extra = ["--pixel-ratio", ratio] if ratio else []
        if safe_area:
            extra += ["--safe-area", safe_area]
        self.game = e2e.Game(data, "--size", pixels, "--mute", "--seed", "7", *extra,
                             timeout=120)

    def point(self, x, y):
        return "%.1f %.1f" % (x * self.visible_width / 1024.0, y)

    def tap(self, x, y, then=0.0):
        self.game.send("tap " + self.point(x, y))
        if then:
            self.wait(then)

    def tap_area(self, name, then=0.0):
        """Taps the centre of the touch area the state record names."""
        for _ in range(100):
            boxes = [a["box"] for a in self.state()["touch_areas"] if a["name"] == name]
            if boxes:
                break
            self.wait(0.1)
        else:
            raise RuntimeError("no touch area %r" % name)
        box = boxes[0]
        self.game.send("tap %.1f %.1f" % (box[0] + box[2] / 2, box[1] + box[3] / 2))
        if then:
            self.wait(then)

    def wait(self, seconds):
        self.game.send("wait %g" % seconds)

    def state(self):
        return self.game.ask("state", "state")

    def shoot(self, path):
        self.game.ask("screenshot " + path, "screenshot")

    def drag(self, x1, x2, seconds=0.25):
        self.game.send("drag %s %s %g" % (self.point(x1, 400), self.point(x2, 400), seconds))


def to_map(s):
    s.wait(2.6)
    s.tap_area("play", 1.0)


def to_level(s, level):
    """From the title over the map into `level`, scrolling the map towards it first; the map
    reports where each button is drawn."""
    to_map(s)
    while True:
        buttons = s.state()["Level_Buttons"]
        x, y = buttons[2 * (level - 1)], buttons[2 * (level - 1) + 1]
        if 60 < x < s.visible_width - 60:
            break
        # A slow drag by the button's distance from the middle; a fast one would fling the map.
        shift = max(-800.0, min(800.0, x - s.visible_width / 2))
        middle = s.visible_width / 2
        s.game.send("drag %d 400 %d 400 1.5" % (middle + shift / 2, middle - shift / 2))
        s.wait(1.5)
    s.game.send("tap %d %d" % (x, y))
    s.wait(1.2)


def start_play(s):
    s.tap_area("popup_play", 2.6)  # the first customer is in by then


def serve(s, leave_last=False):
    """Taps the shown order's ingredients; with leave_last the plate waits one short."""
    for _ in range(200):
        if s.state()["Touch_Enabled"] and s.state()["order"]:
            break
        s.wait(0.1)
    else:
        raise RuntimeError("no order to serve: %r" % s.state())
    order = s.state()["order"]
    for n in order[:-1] if leave_last else order:
        s.tap_area("desk_%d" % n, 0.05)


# The steps of each screenshot. Each takes the running game and leaves it where the picture is
# taken.
def wait_on_title(s):
    s.wait(2.6)


def in_level(level, then=None):
    """Into `level` past its start popup, then `then` (with the game) when given."""
    def steps(s):
        to_level(s, level)
        start_play(s)
        if then is not None:
            then(s)
    return steps


def serve_all_but_the_last(s):
    serve(s, leave_last=True)
    s.wait(0.2)


def serve_a_smile(s):
    serve(s)
    s.wait(0.3)


def serve_three_with_coins(s):
    for _ in range(3):
        serve(s)
        s.wait(0.6)


def tap_pause(s):
    s.tap_area("pause", 1.0)


def play_to_result(score_goal):
    """Serves while the score is under `score_goal` until the level's result popup shows."""
    def steps(s):
        while True:
            st = s.state()
            if st["popup"] in ("complete", "over"):
                break
            if st["Score"] < score_goal and st["Touch_Enabled"] and st["order"] \
                    and not st["plate"]:
                serve(s)
            s.wait(0.25)
        s.wait(1.0)
    return steps


def unlock_popup(s):
    to_level(s, 19)
    s.wait(1.0)


def scenarios():
    # name: (open levels, coins, steps)
    return {
        "title": (1, 0, wait_on_title),
        "map-first-run": (1, 0, to_map),
        "map-far-along": (35, 12345, to_map),
        "start-popup": (1, 250, lambda s: to_level(s, 1)),
        "play-early": (1, 0, in_level(1)),
        "play-level70-full-plate": (70, 0, in_level(70, serve_all_but_the_last)),
        "mood-smile": (70, 0, in_level(62, serve_a_smile)),
        "mood-impatient": (70, 0, in_level(62, lambda s: s.wait(11.5))),
        "coins": (70, 0, in_level(40, serve_three_with_coins)),
        "freeze": (70, 5000, in_level(40, lambda s: s.tap_area("shop_freeze", 0.6))),
        "pause": (1, 0, in_level(1, tap_pause)),
        "complete-1-star": (1, 0, in_level(1, play_to_result(50))),
        "complete-2-stars": (9, 0, in_level(9, play_to_result(85))),
        "complete-3-stars": (28, 0, in_level(28, play_to_result(125))),
        "times-up": (1, 0, in_level(1, play_to_result(0))),
        "unlock": (70, 0, unlock_popup),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("assets")
    parser.add_argument("out")
    parser.add_argument("--sizes", default=",".join(SIZES),
                        help='comma-separated WxH[@RATIO], or "phones" for the reference screens')
    parser.add_argument("--safe-area", default="")
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    e2e.BINARY, e2e.ASSETS = args.binary, args.assets
    sys.path.insert(0, os.path.join(HERE, "..", "..", "assets", "art"))
    sys.path.insert(0, os.path.join(HERE, "..", "assets"))
    os.makedirs(args.out, exist_ok=True)
    wanted = [n for n in args.only.split(",") if n]
    for name, (levels, coins, steps) in scenarios().items():
        if wanted and name not in wanted:
            continue
        for size in PHONE_SIZES if args.sizes == "phones" else args.sizes.split(","):
            with tempfile.TemporaryDirectory() as data:
                e2e.write_store(data, levels, coins)
                s = Shot(size, data, args.safe_area)
                try:
                    steps(s)
                    shot = "%s-%s%s.png" % (name, size, "-safe" if args.safe_area else "")
                    path = os.path.abspath(os.path.join(args.out, shot))
                    s.shoot(path)
                    print(path, flush=True)
                finally:
                    s.game.close()


if __name__ == "__main__":
    main()
