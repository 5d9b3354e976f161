"""A window run whose X server goes away ends at once, says so, and keeps the saved progress.

Xlib's default answer to a lost connection is exit(), whose destructors then wait on the dead
display for ever. The game runs in a private Xvfb that the test kills under it.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bc_e2e as e2e  # noqa: E402

HEADER = "burger-counter-store 1\n"
# Well past "within a second": a hang is what this catches, on a busy machine too.
EXIT_TIMEOUT = 20


def write_store(path, values):
    body = HEADER + "".join("%s=%d\n" % (key, values[key]) for key in sorted(values))
    with open(path, "w") as out:
        out.write(body + "checksum=%08x\n" % (zlib.crc32(body.encode()) & 0xFFFFFFFF))


def start_xvfb():
    """A private X server on a free display number; returns (process, display)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=[write_end], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        server.kill()
        server.wait()
        raise AssertionError("Xvfb did not start")
    return server, ":" + number


@unittest.skipUnless(shutil.which("Xvfb"), "Xvfb is not installed (Debian package xvfb)")
class DisplayLost(unittest.TestCase):
    def test_the_run_ends_with_a_message_and_the_store_stays(self):
        with tempfile.TemporaryDirectory() as data:
            progress = {"ONE_TIME_LOAD_KEY": 1, "COIN_TEMP_KEY": 4321}
            for level in range(1, 71):
                progress["UNLOCK_LEVEL_%d_KEY" % level] = 1 if level <= 5 else 0
            store = os.path.join(data, "progress.store")
            write_store(store, progress)
            trace = os.path.join(data, "trace.jsonl")
            command = [e2e.BINARY, "--data-dir", data, "--mute", "--trace", trace]
            if e2e.ASSETS:
                command += ["--assets", e2e.ASSETS]
            server, display = start_xvfb()
            game = None
            try:
                environment = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
                game = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
                # Up and drawing once the title scene is in the trace.
                deadline = time.monotonic() + 30
                while time.monotonic() < deadline and game.poll() is None:
                    if os.path.exists(trace) and '"event":"scene"' in open(trace).read():
                        break
                    time.sleep(0.1)
                self.assertIsNone(game.poll(), "the window run ended before its display did")
                time.sleep(0.5)
                server.kill()
                server.wait()
                lost_at = time.monotonic()
                _, stderr = game.communicate(timeout=EXIT_TIMEOUT)
                print("ended %.3f s after the display" % (time.monotonic() - lost_at))
            finally:
                if server.poll() is None:
                    server.kill()
                    server.wait()
                if game is not None and game.poll() is None:
                    game.kill()
                    game.wait()
            self.assertEqual(game.returncode, 3, stderr)
            self.assertIn("the display connection was lost", stderr)
            for name in ("progress.store", "progress.store.bak"):
                self.assertEqual(e2e.read_store(os.path.join(data, name)), progress, name)
            with open(trace) as records:
                self.assertIn('"event":"display_lost"', records.read().splitlines()[-1])


if __name__ == "__main__":
    unittest.main()
