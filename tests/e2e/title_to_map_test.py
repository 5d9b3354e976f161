"""From the title to the level map in the real binary, as the trace and the store show it."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bc_e2e as e2e  # noqa: E402

PLAY_TAP = "tap %d %d" % e2e.TITLE_PLAY_BUTTON
TO_THE_MAP = ["wait %s" % e2e.TITLE_SETTLED_SECONDS, PLAY_TAP, "wait 1", "state"]


class TitleToMap(unittest.TestCase):
    def test_play_button_opens_the_level_map_with_the_button_sound(self):
        with tempfile.TemporaryDirectory() as data:
            records, code, stderr = e2e.run_script(data, TO_THE_MAP, "--seed", "7")
            self.assertEqual(code, 0, stderr)
            self.assertEqual(e2e.scene_names(records), ["HelloWorld", "Level_Screen"])
            button = e2e.of_event(records, "audio", op="play_effect", file="Button.mp3")
            self.assertEqual(len(button), 1)
            self.assertEqual({k: button[0][k] for k in ("loop", "pitch", "pan", "gain")},
                             {"loop": False, "pitch": 1, "pan": 0, "gain": 1})
            tapped_at = button[0]["t"]
            self.assertGreaterEqual(tapped_at, e2e.TITLE_SETTLED_SECONDS - 0.001)
            map_scene = e2e.of_event(records, "scene", name="Level_Screen")[0]
            self.assertGreaterEqual(map_scene["t"], tapped_at)
            self.assertEqual(e2e.of_event(records, "state")[0]["scene"], "Level_Screen")
            self.assertEqual(e2e.of_event(records, "audio", op="play_music"),
                             [{"t": 0.0, "event": "audio", "op": "play_music", "file": "BG.mp3",
                               "loop": True}])

    def test_a_tap_before_the_button_slides_in_stays_on_the_title(self):
        with tempfile.TemporaryDirectory() as data:
            records, code, stderr = e2e.run_script(data, ["wait 0.5", PLAY_TAP, "wait 1",
                                                          "state"])
            self.assertEqual(code, 0, stderr)
            self.assertEqual(e2e.scene_names(records), ["HelloWorld"])
            self.assertFalse(e2e.of_event(records, "audio", file="Button.mp3"))

    def test_mute_plays_nothing_but_the_map_still_opens(self):
        with tempfile.TemporaryDirectory() as data:
            records, code, stderr = e2e.run_script(data, TO_THE_MAP, "--mute")
            self.assertEqual(code, 0, stderr)
            self.assertEqual(e2e.scene_names(records), ["HelloWorld", "Level_Screen"])
            plays = [r for r in e2e.of_event(records, "audio") if r["op"].startswith("play")]
            self.assertEqual(plays, [])

    def test_first_run_seeds_the_store_and_a_second_run_writes_nothing(self):
        with tempfile.TemporaryDirectory() as data:
            records, code, stderr = e2e.run_script(data, ["wait 0.1"])
            self.assertEqual(code, 0, stderr)
            writes = e2e.of_event(records, "store", op="write")
            flushes = e2e.of_event(records, "store", op="flush")
            self.assertEqual(len(writes), 72)
            self.assertEqual(len(flushes), 72)
            self.assertEqual([w["key"] for w in writes[:3]],
                             ["ONE_TIME_LOAD_KEY", "COIN_TEMP_KEY", "UNLOCK_LEVEL_1_KEY"])
            # All of it before the title scene is shown.
            store_lines = [i for i, r in enumerate(records) if r["event"] == "store"]
            first_scene = records.index(e2e.of_event(records, "scene")[0])
            self.assertLess(store_lines[-1], first_scene)

            stored = e2e.read_store(os.path.join(data, "progress.store"))
            expected = {"ONE_TIME_LOAD_KEY": 1, "COIN_TEMP_KEY": 0, "UNLOCK_LEVEL_1_KEY": 1}
            expected.update({"UNLOCK_LEVEL_%d_KEY" % n: 0 for n in range(2, 71)})
            self.assertEqual(stored, expected)

            again, code, stderr = e2e.run_script(data, ["wait 0.1"])
            self.assertEqual(code, 0, stderr)
            self.assertEqual(e2e.of_event(again, "store"), [])
            self.assertEqual(e2e.read_store(os.path.join(data, "progress.store")), expected)

    def test_launch_logs_its_one_line_and_the_title_state(self):
        with tempfile.TemporaryDirectory() as data:
            records, code, stderr = e2e.run_script(data, ["wait 0.1", "state"])
            self.assertEqual(code, 0, stderr)
            logs = e2e.of_event(records, "log", tag="main")
            self.assertEqual(len(logs), 1)
            self.assertEqual(logs[0]["level"], "debug")
            self.assertEqual(e2e.of_event(records, "state")[0]["scene"], "HelloWorld")


if __name__ == "__main__":
    unittest.main()
