"""When progress cannot be saved the player is told on screen, and why: a data folder that
cannot be made, a disk that is full (every write into a link to /dev/full fails with ENOSPC, for
root too). The notice is readable (white on a dark panel, at least 12 px on a phone-sized
screen) and goes once a save works again."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import bc_e2e as e2e  # noqa: E402
from colour import contrast, luminance  # noqa: E402

CANNOT_WRITE = "Progress can't be saved: the save could not be written"
DISK_FULL = "Progress can't be saved: the disk is full"


def notice_look(rows, width, height):
    """(text height in px, contrast) of the white text in the dark panel at the bottom."""
    white = [(x, y) for y in range(height // 2, height) for x in range(width)
             if all(v >= 235 for v in rows[y][4 * x:4 * x + 3])]
    dark = [luminance(tuple(rows[y][4 * x:4 * x + 3]))
            for y in range(height // 2, height) for x in range(width)
            if all(v <= 40 for v in rows[y][4 * x:4 * x + 3])]
    if not white or not dark:
        raise AssertionError("no white text on a dark panel in the lower half")
    ys = sorted(y for _, y in white)
    # The panel's text line: the rows holding the most white pixels, bottom-most run.
    text_rows = [y for y in set(ys) if ys.count(y) >= 3]
    panel = sorted(dark)[len(dark) // 2]
    return max(text_rows) - min(text_rows) + 1, contrast(1.0, panel)


class SaveNotice(unittest.TestCase):
    def test_a_folder_that_cannot_be_made_is_told_on_every_screen(self):
        with tempfile.TemporaryDirectory() as folder:
            blocker = os.path.join(folder, "blocker")
            open(blocker, "w").close()
            # 569x320: a phone held sideways, 320 CSS px tall, the smallest the game meets.
            with e2e.Game(os.path.join(blocker, "data"), "--size", "569x320", "--mute") as game:
                game.send("wait 0.5")
                title = game.ask("state", "state")
                self.assertEqual(title["scene"], "HelloWorld")
                self.assertEqual(title.get("save_notice"), CANNOT_WRITE)
                shot = os.path.join(folder, "notice.png")
                game.ask("screenshot " + shot, "screenshot")
                width, height, rows = e2e.read_png(shot)
                text_height, ratio = notice_look(rows, width, height)
                self.assertGreaterEqual(text_height, 12, "the text is %d px tall" % text_height)
                self.assertGreaterEqual(ratio, 4.5)
                # Play goes on under it: the title's button still leads to the map.
                game.send("wait %s" % e2e.TITLE_SETTLED_SECONDS)
                game.send("tap %.1f %.1f" % (820 * (768 * 569 / 320) / 1024, 180))
                game.send("wait 1.2")
                self.assertEqual(game.ask("state", "state")["scene"], "Level_Screen")

    def test_a_full_disk_is_told_until_a_save_works_again(self):
        with tempfile.TemporaryDirectory() as data:
            with e2e.Game(data, "--mute") as game:
                game.send("wait %s" % e2e.TITLE_SETTLED_SECONDS)
                self.assertNotIn("save_notice", game.ask("state", "state"))
                store = os.path.join(data, "progress.store")
                for name in (store + ".tmp", store + ".bak.tmp"):
                    os.symlink("/dev/full", name)
                game.send("key m")  # switching the sound (on: the run is --mute) is a save
                game.send("wait 0.5")
                self.assertEqual(game.ask("state", "state").get("save_notice"), DISK_FULL)
                game.send("key m")  # the failed write took the links along: this one works
                game.send("wait 0.5")
                self.assertNotIn("save_notice", game.ask("state", "state"))
            self.assertEqual(e2e.read_store(store).get("SOUND_OFF_KEY"), 1, "switched off again")


if __name__ == "__main__":
    unittest.main()
