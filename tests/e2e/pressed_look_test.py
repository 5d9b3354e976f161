"""Buttons show that they are pressed: in the real binary, a button's pixels change in the first
frame a finger rests on it and come back to exactly what they were once the finger has left it
and the spring back is over. Sliding the finger off before lifting it keeps the tap from firing,
so the screen stays where it is. Checked for a standalone image button (the level map's home
button) and a popup menu's button (the level start popup's play button, over a frozen scene).
The desk's ingredients, which the counter hit-tests itself, stay pressed for as long as their
finger rests on them, each finger on its own.
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bc_e2e as e2e  # noqa: E402

HOME_BUTTON = (70, 70)
LEVEL_1_BUTTON = (455, 525)
START_PLAY_BUTTON = (512, 200)
SIZE = (1024, 768)  # one point is one pixel
# Two unlocked ingredients of level 1 that its first order leaves out: tapping them spoils the
# plate, which leaves the desk as it was.
TOMATO = (260, 126)
PICKLES = (460, 126)


def region(path, centre, half):
    """The RGBA bytes of the square of 2*half pixels about a point (y up, in points)."""
    _, height, rows = e2e.read_png(path)
    x, y = centre[0], height - centre[1]
    return [rows[r][4 * (x - half):4 * (x + half)] for r in range(y - half, y + half)]


class PressedLook(unittest.TestCase):
    def press_and_slide_off(self, game, data, name, at):
        """Screenshots before the press, in the first pressed frame, and well after the finger
        slid off; returns their paths."""
        shots = [os.path.join(data, "%s_%s.png" % (name, when))
                 for when in ("before", "pressed", "after")]
        game.send("screenshot " + shots[0])
        game.send("down %d %d" % at)
        game.send("wait 0.016")  # one frame
        game.send("screenshot " + shots[1])
        game.send("move 10 700")
        game.send("wait 0.5")
        game.ask("screenshot " + shots[2], "screenshot")
        game.send("up 10 700")
        return shots

    def hold_two_fingers(self, game, data):
        """Screenshots before, in the first frame of two fingers on the desk, half a second
        later, once the second finger lifted and once the first lifted too."""
        shots = [os.path.join(data, "desk_%s.png" % when)
                 for when in ("before", "first_frame", "held", "one_up", "both_up")]
        game.send("screenshot " + shots[0])
        game.send("down %d %d 1" % TOMATO)
        game.send("down %d %d 2" % PICKLES)
        game.send("wait 0.016")
        game.send("screenshot " + shots[1])
        game.send("wait 0.5")
        game.send("screenshot " + shots[2])
        game.send("up %d %d 2" % PICKLES)
        game.send("wait 0.016")
        game.send("screenshot " + shots[3])
        game.send("up %d %d 1" % TOMATO)
        game.send("wait 0.016")
        game.ask("screenshot " + shots[4], "screenshot")
        return [{name: region(shot, at, 30) for name, at in (("tomato", TOMATO),
                                                             ("pickles", PICKLES))}
                for shot in shots]

    def check(self, shots, centre, half):
        before, pressed, after = (region(s, centre, half) for s in shots)
        self.assertNotEqual(before, pressed, "the pressed button looks the same")
        self.assertEqual(before, after, "the button does not come back to its resting look")

    def test_map_home_button_and_start_popup_play_button(self):
        with tempfile.TemporaryDirectory() as data:
            with e2e.Game(data, "--size", "%dx%d" % SIZE) as game:
                game.send("wait %s" % e2e.TITLE_SETTLED_SECONDS)
                game.send("tap %d %d" % e2e.TITLE_PLAY_BUTTON)
                game.send("wait 1.2")
                home = self.press_and_slide_off(game, data, "home", HOME_BUTTON)
                self.assertEqual(game.ask("state", "state")["scene"], "Level_Screen")

                game.send("tap %d %d" % LEVEL_1_BUTTON)
                game.send("wait 2")
                state = game.ask("state", "state")
                self.assertEqual((state["popup"], state["paused"]), ("start", True))
                play = self.press_and_slide_off(game, data, "play", START_PLAY_BUTTON)
                state = game.ask("state", "state")
                self.assertEqual((state["popup"], state["paused"]), ("start", True))

                game.send("tap %d %d" % START_PLAY_BUTTON)
                game.send("wait 4")
                state = game.ask("state", "state")
                self.assertTrue(state["Touch_Enabled"], state)
                self.assertEqual(state["order"], [1])
                desk = self.hold_two_fingers(game, data)
                self.assertEqual(game.close(), 0, game.error_output())
            # The map's pieces and trees keep moving: only the button's own middle is compared.
            self.check(home, HOME_BUTTON, 24)
            # Over the frozen counter nothing else moves: the whole screen is compared.
            self.check(play, (SIZE[0] // 2, SIZE[1] // 2), SIZE[1] // 2)
            before, first_frame, held, one_up, both_up = desk
            for name in ("tomato", "pickles"):
                self.assertNotEqual(first_frame[name], before[name], name + " not pressed")
                self.assertNotEqual(held[name], before[name], name + " let go while held")
            self.assertEqual(one_up["pickles"], before["pickles"], "pickles still pressed")
            self.assertNotEqual(one_up["tomato"], before["tomato"], "tomato let go with pickles")
            self.assertEqual(both_up["tomato"], before["tomato"], "tomato still pressed")


if __name__ == "__main__":
    unittest.main()
