#!/usr/bin/env python3
"""A plain `cmake --install BUILD --prefix DIR` (no Debian layout) lays the game out as a normal
Linux program, and the installed binary finds its own assets there.

    install_layout_test.py BUILD_DIR
"""
import gzip
import os
import subprocess
import sys
import tempfile
import unittest

BUILD = sys.argv.pop(1) if len(sys.argv) > 1 else ""
APP_ID = "com.burgercounter.game"


class InstallLayout(unittest.TestCase):
    def test_a_normal_prefix_gets_bin_and_the_files_beside_it(self):
        with tempfile.TemporaryDirectory() as prefix, tempfile.TemporaryDirectory() as data:
            subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                           stdout=subprocess.DEVNULL)
            binary = os.path.join(prefix, "bin", "burger-counter")
            self.assertTrue(os.access(binary, os.X_OK))
            self.assertFalse(os.path.exists(os.path.join(prefix, "games")))
            share = os.path.join(prefix, "share")
            font = os.path.join(share, "burger-counter", "Runners.ttf")
            self.assertTrue(os.path.isfile(font) and not os.path.islink(font),
                            "a plain install carries its own copy of the font")
            docs = os.path.join(share, "doc", "burger-counter")
            for name in ("copyright", "Runners.ttf.copyright"):
                self.assertTrue(os.path.isfile(os.path.join(docs, name)), name)
            with gzip.open(os.path.join(docs, "changelog.gz"), "rt") as changelog:
                self.assertTrue(changelog.readline().startswith("burger-counter (0.1)"))
            manual = os.path.join(share, "man", "man6", "burger-counter.6.gz")
            if os.path.exists(manual):  # built when help2man is there
                with gzip.open(manual, "rt") as page:
                    text = page.read()
                self.assertIn(".SH OPTIONS", text)
                self.assertIn("data\\-dir", text)
            with open(os.path.join(share, "applications", APP_ID + ".desktop")) as entry:
                self.assertIn("\nExec=burger-counter\n", entry.read())
            done = subprocess.run([binary, "--headless", "--data-dir", data, "--script",
                                   os.devnull], capture_output=True, text=True, timeout=120)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertNotIn('"level":"warning"', done.stdout)
            self.assertNotIn('"level":"error"', done.stdout)


if __name__ == "__main__":
    unittest.main()
