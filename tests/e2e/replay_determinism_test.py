"""The same script, seed, size and starting store give the same trace, byte for byte.

Replays, tests and the balance bots rely on it. Each screen shape plays one script from the
title through the level map (a flick and a drag back) into level 1 twice: once read from a file as fast as the machine
goes, once fed through a pipe a line at a time with pauses of real time between the lines, from
another working directory, a data folder with a longer path and a larger environment. Anything
that reads the clock, the environment, the folder names or the way the script arrives shows up
as a difference between the two traces.
"""

import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bc_e2e as e2e  # noqa: E402

START_PLAY_BUTTON = (512, 200)  # on the level start popup, in design points
DESIGN_WIDTH = 1024.0
SIZES = [(1024, 768), (1280, 720), (2160, 1080)]
PAUSE_SECONDS = 0.02


def command(data_dir, size, script):
    return e2e.base_command(data_dir, "--seed", "11", "--size", "%dx%d" % size,
                            "--script", script, "--trace", "-")


def records_of(trace):
    return [json.loads(line) for line in trace.decode().splitlines()]


def to_the_map(scale_x):
    return ["wait %s" % e2e.TITLE_SETTLED_SECONDS,
            "tap %d %d" % (e2e.TITLE_PLAY_BUTTON[0] * scale_x, e2e.TITLE_PLAY_BUTTON[1]),
            "wait 1"]


def flick_and_back():
    """On the map: a flick to the left made of single touch events, then a long drag back,
    which glides into the map's left end, where level 1 is where it was."""
    return ["down 800 300", "wait 0.05", "move 700 300", "wait 0.05", "move 600 300",
            "up 600 300", "wait 1.5", "state", "drag 200 300 1100 300 0.2", "wait 1.5", "state"]


def into_level_1(scale_x, level_1):
    """From the map: level 1, the start popup's play button, then taps on the desk."""
    lines = ["tap %d %d" % tuple(level_1), "wait 1", "state",
             "tap %d %d" % (START_PLAY_BUTTON[0] * scale_x, START_PLAY_BUTTON[1]), "wait 1"]
    for n in range(1, 10):
        x = 60 + 100 * ((n + 1) // 2 - 1)
        y = 126 if n % 2 == 1 else 43
        lines += ["tap %d %d" % (x * scale_x, y), "wait 0.2"]
    return lines + ["wait 2", "state"]


class ReplayDeterminism(unittest.TestCase):
    def level_1_on_the_map(self, size, scale_x):
        """Where the map's state record says level 1 is drawn."""
        with tempfile.TemporaryDirectory() as data:
            script = os.path.join(data, "script.txt")
            with open(script, "w") as f:
                f.write("\n".join(to_the_map(scale_x) + ["state"]) + "\n")
            done = subprocess.run(command(data, size, script), capture_output=True, timeout=120)
            self.assertEqual(done.returncode, 0, done.stderr)
            state = e2e.of_event(records_of(done.stdout), "state")[-1]
            self.assertEqual(state["scene"], "Level_Screen")
            return state["Level_Buttons"][:2]

    def from_a_file(self, size, lines):
        with tempfile.TemporaryDirectory() as data:
            script = os.path.join(data, "script.txt")
            with open(script, "w") as f:
                f.write("\n".join(lines) + "\n")
            done = subprocess.run(command(data, size, script), capture_output=True, timeout=120)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(done.stderr, b"")
            return done.stdout

    def through_a_slow_pipe(self, size, lines):
        with tempfile.TemporaryDirectory() as outer:
            data = os.path.join(outer, "a-much-longer-name-for-the-data-folder" * 3, "progress")
            os.makedirs(data)
            env = dict(os.environ, BC_UNRELATED_PADDING="x" * 4096)
            game = subprocess.Popen(command(data, size, "-"), stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=outer,
                                    env=env)
            for line in lines:
                game.stdin.write(line.encode() + b"\n")
                game.stdin.flush()
                time.sleep(PAUSE_SECONDS)
            trace, errors = game.communicate(timeout=120)
            self.assertEqual(game.returncode, 0, errors)
            self.assertEqual(errors, b"")
            return trace

    def test_a_script_gives_the_same_trace_however_and_wherever_it_is_run(self):
        for size in SIZES:
            with self.subTest(size=size):
                width, height = size
                scale_x = (768.0 * width / height) / DESIGN_WIDTH
                level_1 = self.level_1_on_the_map(size, scale_x)
                lines = to_the_map(scale_x) + flick_and_back() + into_level_1(scale_x, level_1)
                fast = self.from_a_file(size, lines)
                slow = self.through_a_slow_pipe(size, lines)
                # The script did what it says: level 1 opened and play began.
                records = records_of(fast)
                self.assertEqual(e2e.scene_names(records),
                                 ["HelloWorld", "Level_Screen", "Play_Screen_1"])
                states = e2e.of_event(records, "state")
                self.assertLess(states[0]["Scroll_Offset"], -100)  # the flick moved the map
                self.assertEqual(states[1]["Scroll_Offset"], 0)
                final = states[-1]
                self.assertEqual((final["scene"], final["level"], final["popup"]),
                                 ("Play_Screen_1", 1, ""))
                self.assertEqual(slow.decode().splitlines(), fast.decode().splitlines())
                self.assertEqual(slow, fast)


if __name__ == "__main__":
    unittest.main()
