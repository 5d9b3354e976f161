"""The headless runner of the real binary: line-by-line answers, errors, lifecycle, exit."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bc_e2e as e2e  # noqa: E402


class InteractiveRun(unittest.TestCase):
    def test_answers_each_line_as_it_arrives(self):
        with tempfile.TemporaryDirectory() as data, e2e.Game(data) as game:
            launch = game.read_until("scene")
            self.assertEqual(launch[-1]["t"], 0.0)

            # Each answer comes before the next line is sent.
            state = game.ask("state", "state")
            self.assertEqual(state["scene"], launch[-1]["name"])
            self.assertIs(state["paused"], False)
            self.assertEqual(state["t"], 0.0)

            game.send("wait 0.5")
            later = game.ask("state", "state")
            self.assertAlmostEqual(later["t"], 0.5, places=3)
            # Time passes only by script: the next answer carries the same time.
            self.assertEqual(game.ask("state", "state")["t"], later["t"])

            error = game.ask("jump 1 2", "error")
            self.assertEqual(error, {"t": later["t"], "event": "error", "line": 5,
                                     "text": "jump 1 2", "message": 'unknown command "jump"'})
            self.assertEqual(game.ask("tap", "error")["message"], "tap needs X and Y")
            # The run goes on after errors.
            self.assertEqual(game.ask("state", "state")["scene"], launch[-1]["name"])

            game.send("quit")
            self.assertEqual(game.read_record()["event"], "end")
            self.assertEqual(game.close(), 0)

    def test_end_of_input_ends_the_run(self):
        with tempfile.TemporaryDirectory() as data, e2e.Game(data) as game:
            game.read_until("scene")
            game.process.stdin.close()
            self.assertEqual(game.read_until("end")[-1]["event"], "end")
            self.assertEqual(game.close(), 0)

    def test_background_stops_and_foreground_restarts_time(self):
        with tempfile.TemporaryDirectory() as data, e2e.Game(data) as game:
            game.read_until("scene")
            game.send("background")
            game.send("wait 1")
            stopped = game.ask("state", "state")
            self.assertEqual(stopped["t"], 0.0)  # no frames run while in the background
            game.send("foreground")
            game.send("wait 1")
            self.assertAlmostEqual(game.ask("state", "state")["t"], 1.0, places=3)
            self.assertFalse(e2e.of_event(game.records, "error"))


class ScriptFile(unittest.TestCase):
    def test_every_record_is_a_json_object_with_time_and_event(self):
        with tempfile.TemporaryDirectory() as data:
            records, code, stderr = e2e.run_script(
                data, ["# a comment", "", "wait 0.25", "state", "bogus", "wait 0.25  # more"])
            self.assertEqual(code, 0, stderr)
            for record in records:
                self.assertIsInstance(record["t"], (int, float))
                self.assertIsInstance(record["event"], str)
            self.assertEqual(records[-1]["event"], "end")  # end of script = quit
            self.assertAlmostEqual(records[-1]["t"], 0.5, places=3)
            errors = e2e.of_event(records, "error")
            self.assertEqual([(e["line"], e["text"]) for e in errors], [(5, "bogus")])

    def test_the_state_names_the_pixel_ratio_and_the_safe_area(self):
        cases = [([], 1, [0, 0, 0, 0]),
                 (["--pixel-ratio", "3", "--safe-area", "47,0,47.5,21"], 3, [47, 0, 47.5, 21])]
        for extra, ratio, insets in cases:
            with self.subTest(extra=extra), tempfile.TemporaryDirectory() as data:
                records, code, stderr = e2e.run_script(data, ["state"], "--size", "2340x1080",
                                                       *extra)
                self.assertEqual(code, 0, stderr)
                state = e2e.of_event(records, "state")[0]
                self.assertEqual(state["pixel_ratio"], ratio)
                self.assertEqual(state["safe_area"], insets)

    def test_resize_turns_the_offscreen_view(self):
        with tempfile.TemporaryDirectory() as data:
            shot = os.path.join(data, "turned.png")
            records, code, stderr = e2e.run_script(
                data, ["wait 0.5", "resize 2340x1080 3", "wait 0.1", "screenshot " + shot,
                       "state"])
            self.assertEqual(code, 0, stderr)
            self.assertFalse(e2e.of_event(records, "error"))
            taken = e2e.of_event(records, "screenshot")[0]
            self.assertEqual((taken["width"], taken["height"]), (2340, 1080))
            width, height, _ = e2e.read_png(shot)
            self.assertEqual((width, height), (2340, 1080))
            self.assertEqual(e2e.of_event(records, "state")[0]["pixel_ratio"], 3)

    def test_bad_command_lines_are_refused(self):
        with tempfile.TemporaryDirectory() as data:
            for extra in (["--size", "big"], ["--size", "0x768"], ["--seed", "x"]):
                done = e2e.subprocess.run(e2e.base_command(data, *extra), capture_output=True)
                self.assertNotEqual(done.returncode, 0, extra)
            missing = e2e.subprocess.run(
                e2e.base_command(data, "--script", os.path.join(data, "none.txt")),
                capture_output=True)
            self.assertNotEqual(missing.returncode, 0)
            self.assertIn(b"none.txt", missing.stderr)

    def test_help_names_every_option(self):
        done = e2e.subprocess.run([e2e.BINARY, "--help"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0)
        for option in ("--data-dir", "--assets", "--size", "--mute", "--seed", "--headless",
                       "--script", "--trace", "--pixel-ratio", "--safe-area"):
            self.assertIn(option, done.stdout)


if __name__ == "__main__":
    unittest.main()
