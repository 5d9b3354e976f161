"""Bad command lines and outputs that cannot be written: one clear line on stderr and exit 2."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bc_e2e as e2e  # noqa: E402


def command(data, extra):
    """The headless command with `extra`; a --data-dir or --assets there replaces the usual one."""
    full = e2e.base_command(data)
    for option in ("--data-dir", "--assets"):
        if option in extra and option in full:
            at = full.index(option)
            del full[at:at + 2]
    return full + list(extra)


class CommandLine(unittest.TestCase):
    def refused(self, data, extra, stdout=subprocess.DEVNULL):
        done = subprocess.run(command(data, extra), stdout=stdout, stdin=subprocess.DEVNULL,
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
                (["--pixel-ratio", "0"], "--pixel-ratio"),
                (["--pixel-ratio", "3x"], "--pixel-ratio"),
                (["--pixel-ratio", "nan"], "--pixel-ratio"),
                (["--safe-area", "47,0,47"], "--safe-area"),
                (["--safe-area", "47,0,47,-1"], "--safe-area"),
                (["--safe-area", "47,0,47,21,"], "--safe-area"),
                (["--script", data], data),
                (["--script", os.path.join(data, "none.txt")], "none.txt"),
                (["--assets", os.path.join(data, "no-such-folder")], "no-such-folder"),
                (["--trace", data, "--script", os.devnull], data),
                (["--trace", "/dev/full", "--script", os.devnull], "/dev/full"),
                (["--record", "/dev/full", "--script", os.devnull], "cannot write the recording"),
            ]
            for extra, named in cases:
                with self.subTest(extra=extra):
                    code, lines = self.refused(data, extra)
                    self.assertEqual(code, 2)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertTrue(lines[0].startswith("burger-counter: "), lines)
                    self.assertIn(named, lines[0])

    def test_empty_names_and_a_data_folder_name_too_long_are_refused(self):
        with tempfile.TemporaryDirectory() as data:
            cases = [
                (["--data-dir", ""], "--data-dir"),
                (["--record", "", "--script", os.devnull], "--record"),
                (["--trace", "", "--script", os.devnull], "--trace"),
                (["--assets", ""], "--assets"),
                (["--data-dir", os.path.join(data, "a" * 300)], "too long"),
                (["--data-dir", data + "/a" * 2100], "too long"),
            ]
            for extra, named in cases:
                with self.subTest(extra=extra[:2]):
                    code, lines = self.refused(data, extra)
                    self.assertEqual(code, 2)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertIn(named, lines[0])
            self.assertEqual(os.listdir(data), [], "a refused run wrote into the data folder")

    def test_one_file_in_two_roles_is_refused_and_left_as_it_was(self):
        with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as work:
            script = os.path.join(work, "play.txt")
            with open(script, "w") as out:
                out.write("wait 1\nstate\n")
            linked = os.path.join(work, "linked.txt")
            os.link(script, linked)
            store = os.path.join(data, "progress.store")
            cases = [
                (["--script", script, "--trace", script], "--script and --trace"),
                (["--script", script, "--record", os.path.join(work, ".", "play.txt")],
                 "--script and --record"),
                (["--script", linked, "--record", script], "--script and --record"),
                (["--script", script, "--trace", os.path.join(work, "new.txt"),
                  "--record", os.path.join(work, "sub", "..", "new.txt")], "--trace and --record"),
                (["--script", script, "--trace", store], "store"),
                (["--script", script, "--record", store + ".bak"], "store"),
            ]
            for extra, named in cases:
                with self.subTest(extra=extra):
                    code, lines = self.refused(data, extra)
                    self.assertEqual(code, 2)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertIn(named, lines[0])
                    with open(script) as kept:
                        self.assertEqual(kept.read(), "wait 1\nstate\n")
            self.assertEqual(sorted(os.listdir(work)), ["linked.txt", "play.txt"])

    def test_a_script_read_from_the_file_the_trace_goes_to_is_refused(self):
        # Redirection hands both streams the same file; reading its own trace would never end.
        with tempfile.TemporaryDirectory() as data:
            both = os.path.join(data, "both.txt")
            with open(both, "w") as out:
                out.write("state\n")
            with open(both) as stdin, open(both, "a") as stdout:
                done = subprocess.run(e2e.base_command(data, "--script", "-"), stdin=stdin,
                                      stdout=stdout, stderr=subprocess.PIPE, text=True,
                                      timeout=60)
            self.assertEqual(done.returncode, 2)
            self.assertIn("--script and --trace", done.stderr)

    def test_a_trace_on_a_full_standard_output_is_reported(self):
        with tempfile.TemporaryDirectory() as data, open("/dev/full", "w") as full:
            code, lines = self.refused(data, ["--script", os.devnull], stdout=full)
            self.assertEqual(code, 2)
            self.assertEqual(len(lines), 1, lines)
            self.assertIn("cannot write the trace", lines[0])

    def test_the_largest_seed_is_taken_and_devices_may_be_named_twice(self):
        with tempfile.TemporaryDirectory() as data:
            done = subprocess.run(e2e.base_command(data, "--seed", "18446744073709551615",
                                                   "--script", os.devnull, "--trace", os.devnull,
                                                   "--record", os.devnull),
                                  capture_output=True, timeout=60)
            self.assertEqual(done.returncode, 0, done.stderr)


if __name__ == "__main__":
    unittest.main()
