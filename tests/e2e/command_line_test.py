"""Bad command lines and outputs that cannot be written: one clear line on stderr and exit 2."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bc_e2e as e2e  # noqa: E402


class CommandLine(unittest.TestCase):
    def refused(self, data, extra, stdout=subprocess.DEVNULL):
        done = subprocess.run(e2e.base_command(data, *extra), stdout=stdout,
                              stderr=subprocess.PIPE, text=True, timeout=60)
        lines = done.stderr.strip().splitlines()
        return done.returncode, lines

    def test_bad_values_are_refused_with_one_line_naming_them(self):
        with tempfile.TemporaryDirectory() as data:
            cases = [
                (["--seed", "-1"], "--seed"),
                (["--seed", "99999999999999999999999"], "--seed"),
                (["--seed", "18446744073709551616"], "--seed"),
                (["--seed", "+5"], "--seed"),
                (["--script", data], data),
                (["--script", os.path.join(data, "none.txt")], "none.txt"),
                (["--assets", os.path.join(data, "no-such-folder")], "no-such-folder"),
                (["--trace", data, "--script", os.devnull], data),
                (["--trace", "/dev/full", "--script", os.devnull], "/dev/full"),
            ]
            for extra, named in cases:
                with self.subTest(extra=extra):
                    code, lines = self.refused(data, extra)
                    self.assertEqual(code, 2)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertTrue(lines[0].startswith("burger-counter: "), lines)
                    self.assertIn(named, lines[0])

    def test_a_trace_on_a_full_standard_output_is_reported(self):
        with tempfile.TemporaryDirectory() as data, open("/dev/full", "w") as full:
            code, lines = self.refused(data, ["--script", os.devnull], stdout=full)
            self.assertEqual(code, 2)
            self.assertEqual(len(lines), 1, lines)
            self.assertIn("cannot write the trace", lines[0])

    def test_the_largest_seed_is_taken(self):
        with tempfile.TemporaryDirectory() as data:
            done = subprocess.run(e2e.base_command(data, "--seed", "18446744073709551615",
                                                   "--script", os.devnull, "--trace", os.devnull),
                                  capture_output=True, timeout=60)
            self.assertEqual(done.returncode, 0, done.stderr)


if __name__ == "__main__":
    unittest.main()
