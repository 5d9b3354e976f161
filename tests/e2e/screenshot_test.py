"""Screenshots of the real binary: PNG files of the --size dimensions showing the title."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bc_e2e as e2e  # noqa: E402


class Screenshot(unittest.TestCase):
    def check_title_shot(self, size):
        width, height = (int(n) for n in size.split("x"))
        with tempfile.TemporaryDirectory() as data:
            shot = os.path.join(data, "title shot.png")
            records, code, stderr = e2e.run_script(
                data, ["wait %s" % e2e.TITLE_SETTLED_SECONDS, "screenshot " + shot],
                "--size", size)
            self.assertEqual(code, 0, stderr)
            self.assertEqual(e2e.of_event(records, "screenshot"),
                             [{"t": records[-1]["t"], "event": "screenshot", "path": shot,
                               "width": width, "height": height}])
            w, h, rows = e2e.read_png(shot)
            self.assertEqual((w, h), (width, height))
            # The title screen's art, not a blank or single-colour frame.
            self.assertGreater(e2e.distinct_colours(rows), 20)

    def test_4_to_3(self):
        self.check_title_shot("1024x768")

    def test_16_to_9(self):
        self.check_title_shot("1280x720")

    def test_before_any_frame_draws_one_without_using_time(self):
        with tempfile.TemporaryDirectory() as data:
            shot = os.path.join(data, "first.png")
            records, code, stderr = e2e.run_script(data, ["screenshot " + shot, "state"],
                                                   "--size", "640x480")
            self.assertEqual(code, 0, stderr)
            self.assertFalse(e2e.of_event(records, "error"))
            self.assertEqual(e2e.read_png(shot)[:2], (640, 480))
            self.assertEqual(e2e.of_event(records, "state")[0]["t"], 0.0)

    def test_unwritable_path_is_an_error_record(self):
        with tempfile.TemporaryDirectory() as data:
            shot = os.path.join(data, "no", "such", "folder.png")
            records, code, _ = e2e.run_script(data, ["screenshot " + shot, "wait 0.1"])
            self.assertEqual(code, 0)
            errors = e2e.of_event(records, "error")
            self.assertEqual(len(errors), 1)
            self.assertEqual(errors[0]["line"], 1)
            self.assertEqual(records[-1]["event"], "end")


if __name__ == "__main__":
    unittest.main()
