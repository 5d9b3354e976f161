"""Level 1 played in the real binary from the title screen to the results popup.

A headless run reads its script from standard input; the test reads each `state` record of the
trace, taps the ordered ingredients' desk slots and the coins on the counter until the clock has
run out, then checks the results popup in the trace and the progress file left in the data dir.
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bc_e2e as e2e  # noqa: E402

LEVEL_1_BUTTON = (455, 525)     # on the level map, which keeps its proportions on any screen
START_PLAY_BUTTON = (512, 200)  # on the level start popup
DESIGN_WIDTH = 1024.0


def desk_slot(n, scale_x):
    """World point of desk slot n: nine columns 100 points apart, odd n in the top row."""
    x = 60 + 100 * ((n + 1) // 2 - 1)
    y = 126 if n % 2 == 1 else 43
    return x * scale_x, y


def in_level(records):
    """The records from the moment the gameplay scene came up."""
    start = records.index(e2e.of_event(records, "scene", name="Play_Screen_1")[0])
    return records[start:]


class PlayLevelOne(unittest.TestCase):
    def enter_level_1(self, game, scale_x):
        game.send("wait %s" % e2e.TITLE_SETTLED_SECONDS)
        game.send("tap %d %d" % (e2e.TITLE_PLAY_BUTTON[0] * scale_x, e2e.TITLE_PLAY_BUTTON[1]))
        game.send("wait 1")
        game.send("tap %d %d" % LEVEL_1_BUTTON)
        for _ in range(50):
            state = game.ask("state", "state")
            if state.get("popup") == "start" and state.get("paused"):
                break
            game.send("wait 0.1")
        else:
            self.fail("the start popup did not open: %r" % state)
        self.assertEqual(state["scene"], "Play_Screen_1")
        self.assertEqual(state["level"], 1)
        game.send("tap %d %d" % (START_PLAY_BUTTON[0] * scale_x, START_PLAY_BUTTON[1]))

    def play_until_results(self, game, scale_x, serve=True, serve_until_score=None):
        """Serves every order and collects every coin until a result popup is up; with
        `serve_until_score`, only until the score has reached it."""
        served = 0
        for _ in range(3000):
            state = game.ask("state", "state")
            if state.get("result"):
                return state, served
            if serve_until_score is not None and state["Score"] >= serve_until_score:
                serve = False
            if serve:
                coins = state["coin_slots"]
                for slot in range(3):
                    x, y = coins[2 * slot], coins[2 * slot + 1]
                    if x >= 0:
                        game.send("tap %d %d" % (x, y))
                if state["Touch_Enabled"] and state["order"]:
                    missing = [n for n in state["order"] if n not in state["plate"]]
                    for n in missing:
                        game.send("tap %d %d" % desk_slot(n, scale_x))
                    if missing:
                        served += 1
            game.send("wait 0.1")
        self.fail("the level did not end: %r" % state)

    def run_level(self, size, serve, serve_until_score=None):
        width, height = size
        scale_x = (768.0 * width / height) / DESIGN_WIDTH
        with tempfile.TemporaryDirectory() as data:
            with e2e.Game(data, "--seed", "5", "--size", "%dx%d" % size) as game:
                self.enter_level_1(game, scale_x)
                result, served = self.play_until_results(game, scale_x, serve,
                                                         serve_until_score)
                self.assertEqual(game.close(), 0, game.error_output())
                records = game.records
            return result, served, records, e2e.read_store(os.path.join(data, "progress.store"))

    # Taps are in points: a 16:9 screen stretches the design width by 4/3, the design's own 4:3
    # leaves it as it is.
    WIDE_SCREEN = (1280, 720)
    DESIGN_SCREEN = (1024, 768)

    def test_serving_every_order_completes_level_1_and_unlocks_level_2(self):
        result, served, records, stored = self.run_level(self.WIDE_SCREEN, serve=True)
        self.assertGreater(served, 10)
        self.assertEqual(result["result"], "complete")
        self.assertEqual(result["popup"], "complete")
        self.assertTrue(result["paused"])
        self.assertEqual(result["Seconds_Left"], 0)
        # Serving every order of level 1 scores well past 120 points: three stars.
        self.assertGreaterEqual(result["Score"], 120)
        self.assertEqual(result["stars"], 3)
        level = in_level(records)
        self.assertEqual(len(e2e.of_event(level, "audio", op="play_effect", file="win.mp3")), 1)
        self.assertTrue(e2e.of_event(level, "audio", op="play_effect", file="Coin_Effect.mp3"))
        self.assertEqual(len(e2e.of_event(level, "host", method="showInterstitial")), 1)
        # The next level is open and the whole balance is saved.
        self.assertEqual(stored["UNLOCK_LEVEL_2_KEY"], 1)
        self.assertEqual(stored["UNLOCK_LEVEL_3_KEY"], 0)
        self.assertGreater(result["COIN_TEMP"], 0)
        self.assertEqual(stored["COIN_TEMP_KEY"], result["COIN_TEMP"])

    def test_stopping_at_the_target_of_level_1_earns_one_star(self):
        result, served, records, stored = self.run_level(self.DESIGN_SCREEN, serve=True,
                                                         serve_until_score=50)
        # The last burger took the score to the target of 50 but not to 80.
        self.assertGreaterEqual(result["Score"], 50)
        self.assertLess(result["Score"], 80)
        self.assertEqual(result["result"], "complete")
        self.assertEqual(result["stars"], 1)
        self.assertEqual(stored["UNLOCK_LEVEL_2_KEY"], 1)

    def test_an_idle_level_1_is_lost_and_level_2_stays_locked(self):
        result, served, records, stored = self.run_level(self.DESIGN_SCREEN, serve=False)
        self.assertEqual(served, 0)
        self.assertEqual(result["result"], "over")
        self.assertEqual(result["stars"], 0)
        self.assertEqual(result["Score"], 0)
        level = in_level(records)
        self.assertEqual(len(e2e.of_event(level, "audio", op="play_effect", file="lose.mp3")), 1)
        self.assertEqual(len(e2e.of_event(level, "host", method="showInterstitial")), 1)
        self.assertEqual(stored["UNLOCK_LEVEL_2_KEY"], 0)
        self.assertEqual(stored["COIN_TEMP_KEY"], 0)


if __name__ == "__main__":
    unittest.main()
