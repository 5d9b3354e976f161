"""A first launch killed at any instant, and a store that lost its marker, still open level 1.

The real binary's first launch seeds the progress file one key at a time. It is killed with
SIGKILL at instants spread over the time a whole first launch takes; the next launch must then
show the map with level 1 open and the marker on it, and leave all 72 keys in the file.
"""

import concurrent.futures
import os
import random
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bc_e2e as e2e  # noqa: E402

KILLS = 48
TO_THE_MAP = ["wait %.1f" % e2e.TITLE_SETTLED_SECONDS, "tap %d %d" % e2e.TITLE_PLAY_BUTTON,
              "wait 1", "state"]
HEADER = "burger-counter-store 1"


def map_state(data_dir):
    records, code, stderr = e2e.run_script(data_dir, TO_THE_MAP)
    if code != 0:
        raise AssertionError("the launch after the kill failed: " + stderr)
    states = e2e.of_event(records, "state", scene="Level_Screen")
    if not states:
        raise AssertionError("no state record on the map: %r" % records[-3:])
    return states[-1]


def stored_keys(data_dir):
    path = os.path.join(data_dir, "progress.store")
    return e2e.read_store(path) if os.path.exists(path) else {}


def first_launch(data_dir):
    # Standard input stays open, so the run lives until it is killed.
    return subprocess.Popen(e2e.base_command(data_dir, "--script", "-", "--trace", os.devnull),
                            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def write_store(data_dir, values):
    body = HEADER + "\n" + "".join("%s=%d\n" % (k, values[k]) for k in sorted(values))
    with open(os.path.join(data_dir, "progress.store"), "w") as f:
        f.write(body + "checksum=%08x\n" % zlib.crc32(body.encode()))


class FirstLaunchKilled(unittest.TestCase):
    def test_the_next_launch_opens_level_1_whenever_the_first_was_killed(self):
        # How long a whole first launch takes on this machine (and build) sets the window.
        with tempfile.TemporaryDirectory() as data:
            started = time.monotonic()
            done = subprocess.run(e2e.base_command(data, "--script", os.devnull,
                                                   "--trace", os.devnull), timeout=120)
            self.assertEqual(done.returncode, 0)
            window = time.monotonic() - started
            self.assertEqual(len(stored_keys(data)), 72)

        chance = random.Random(20261224)
        delays = [0.0] + [chance.uniform(0.0, window * 1.2) for _ in range(KILLS - 1)]

        def kill_then_relaunch(delay):
            with tempfile.TemporaryDirectory() as data:
                process = first_launch(data)
                time.sleep(delay)
                process.send_signal(signal.SIGKILL)
                process.wait()
                process.stdin.close()
                left = len(stored_keys(data))
                state = map_state(data)
                return left, state, stored_keys(data)

        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(kill_then_relaunch, delays))

        partial = 0
        for i, (left, state, keys) in enumerate(results):
            with self.subTest(kill=i, keys_left=left):
                self.assertIn(1, state["Unlocked_Levels"])
                self.assertEqual(state["Marker_Level"], 1)
                self.assertEqual(state["COIN_TEMP"], 0)
                self.assertEqual(len(keys), 72)
                self.assertEqual(keys["UNLOCK_LEVEL_1_KEY"], 1)
            partial += 0 < left < 72
        print("%d kills within %.3f s, %d left a part-seeded store" % (KILLS, window * 1.2,
                                                                       partial))
        self.assertGreater(partial, 0, "no kill landed inside the seeding; the test proved nothing")

    def test_a_store_that_lost_only_its_marker_keeps_its_levels_and_coins(self):
        with tempfile.TemporaryDirectory() as data:
            values = {"COIN_TEMP_KEY": 500}
            for level in range(1, 71):
                values["UNLOCK_LEVEL_%d_KEY" % level] = 1 if level <= 12 else 0
            write_store(data, values)
            state = map_state(data)
            self.assertEqual(state["Unlocked_Levels"], list(range(1, 13)))
            self.assertEqual(state["COIN_TEMP"], 500)
            self.assertEqual(stored_keys(data)["ONE_TIME_LOAD_KEY"], 1)


if __name__ == "__main__":
    unittest.main()
