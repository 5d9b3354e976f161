"""Checks of the asset checker itself: the PNG reader, the blank-image test, the
scan of the game's sources for asset names, and the plist and image rules."""

import pathlib
import struct
import sys
import tempfile
import unittest
import zlib

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools" / "assets"
sys.path.insert(0, str(TOOLS))

import check_assets  # noqa: E402
import pngread  # noqa: E402


def chunk(kind, payload):
    return (struct.pack(">I", len(payload)) + kind + payload
            + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))


def encode_png(pixels, filters=None):
    """RGBA rows -> PNG bytes, each row written with the given filter type (0..4)."""
    height, width = len(pixels), len(pixels[0])
    filters = filters or [0] * height
    raw = bytearray()
    previous = bytes(width * 4)
    for row, kind in zip(pixels, filters):
        line = bytes(v for px in row for v in px)
        out = bytearray()
        for i, value in enumerate(line):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 0:
                pred = 0
            elif kind == 1:
                pred = a
            elif kind == 2:
                pred = b
            elif kind == 3:
                pred = (a + b) >> 1
            else:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            out.append((value - pred) & 0xFF)
        raw += bytes([kind]) + out
        previous = line
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (pngread.SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw)))
            + chunk(b"IEND", b""))


def gradient(width, height):
    return [[((x * 40) % 256, (y * 50) % 256, (x * y * 7) % 256, 255 if x else 0)
             for x in range(width)] for y in range(height)]


class PngReaderTest(unittest.TestCase):
    def test_every_filter_type_decodes_to_the_same_pixels(self):
        pixels = gradient(7, 5)
        png = pngread.decode(encode_png(pixels, [0, 1, 2, 3, 4]))[0]
        self.assertEqual((png.width, png.height), (7, 5))
        for y in range(5):
            for x in range(7):
                self.assertEqual(png.pixel(x, y), pixels[y][x], (x, y))

    def test_damaged_files_are_refused(self):
        good = encode_png(gradient(4, 4))
        cases = {
            "bad signature": b"\x00" + good[1:],
            "bad CRC": good[:30] + bytes([good[30] ^ 0xFF]) + good[31:],
            "truncated": good[:-20],
        }
        for label, data in cases.items():
            with self.subTest(label), self.assertRaises(pngread.PngError):
                pngread.decode(data)

    def test_image_data_of_the_wrong_size_is_refused(self):
        header = struct.pack(">IIBBBBB", 4, 4, 8, 6, 0, 0, 0)
        short = zlib.compress(bytes(3 * (1 + 16)))  # three rows where four are promised
        data = (pngread.SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", short)
                + chunk(b"IEND", b""))
        with self.assertRaises(pngread.PngError):
            pngread.decode(data)

    def test_blank_image_is_told_from_one_with_a_single_pixel(self):
        blank = [[(0, 0, 0, 0)] * 6 for _ in range(6)]
        png, raw = pngread.decode(encode_png(blank, [1, 2, 3, 4, 1, 0]))
        self.assertFalse(check_assets.has_pixel_data(raw, png))
        blank[3][2] = (255, 0, 0, 255)
        png, raw = pngread.decode(encode_png(blank, [1, 2, 3, 4, 1, 0]))
        self.assertTrue(check_assets.has_pixel_data(raw, png))


class Fixture(unittest.TestCase):
    """A fake asset folder and a fake game source tree."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.tmp.name)
        self.assets = root / "assets"
        self.game = root / "game"
        for folder in ("1x", "2x"):
            (self.assets / folder).mkdir(parents=True)
        self.game.mkdir()

    def tearDown(self):
        self.tmp.cleanup()

    def image(self, name, w=8, h=6, double=True):
        (self.assets / "1x" / name).write_bytes(encode_png(gradient(w, h)))
        (self.assets / "2x" / name).write_bytes(
            encode_png(gradient(2 * w if double else w + 1, 2 * h)))

    def source(self, text):
        (self.game / "screen.cpp").write_text(text)
        return check_assets.run_names_used(self.assets, self.game)


class NamesUsedTest(Fixture):
    def test_names_patterns_suffixes_and_fragments_that_exist_pass(self):
        for n in list(range(1, 19)) + list(range(51, 56)) + list(range(104, 108)):
            self.image(f"Item_Desk_{n}.png")
        for kind in ("Girl", "Boy"):
            self.image(f"{kind}_face.png")
        (self.assets / "win.mp3").write_bytes(b"x")
        report = self.source('''
            // "Missing.png" in a comment is not a use
            /* nor "Gone.mp3" here */
            auto a = "win.mp3"; auto b = "Item_Desk_%d.png";
            auto c = kind + "_face.png"; auto d = prefix + "1.png"; char q = '"';
        ''')
        self.assertEqual(report.failures, [])
        self.assertEqual(report.checked, 4)

    def test_a_name_the_generator_does_not_make_fails(self):
        self.image("Item_Desk_1.png")
        cases = {
            "missing file": '"Banner.png"',
            "pattern value missing": '"Item_Desk_%d.png"',
            "unknown pattern": '"Poster_%d.png"',
            "suffix no kind has": 'kind + "_tail.png"',
            "fragment nothing ends with": 'x + "9.plist"',
        }
        for label, literal in cases.items():
            with self.subTest(label):
                report = self.source(f"auto name = {literal};")
                self.assertEqual(len(report.failures), 1, report.failures)

    def test_no_game_folder_passes(self):
        report = check_assets.run_names_used(self.assets, self.game / "absent")
        self.assertEqual(report.failures, [])


class RequiredTest(Fixture):
    def run_list(self, names):
        listing = pathlib.Path(self.tmp.name) / "required.txt"
        listing.write_text("# comment\n\n" + "\n".join(names) + "\n")
        return check_assets.run_required(self.assets, listing)

    def test_good_image_passes_and_faults_are_reported(self):
        self.image("Good.png")
        self.image("Skewed.png", double=False)
        (self.assets / "1x" / "Half.png").write_bytes(encode_png(gradient(8, 6)))
        self.image("Levels_BG1.png", 100, 80)
        report = self.run_list(["Good.png", "Skewed.png", "Half.png", "Levels_BG1.png",
                                "Absent.png"])
        text = "\n".join(report.failures)
        self.assertNotIn("Good.png", text)
        self.assertIn("Skewed.png: 2x is", text)
        self.assertIn("Half.png: missing in 2x/", text)
        self.assertIn("Levels_BG1.png: 1x is 100x80", text)
        self.assertIn("Absent.png: missing in 1x/", text)

    def test_head_layers_of_one_kind_must_share_a_canvas(self):
        self.image("Boy_face.png", 10, 12)
        self.image("Boy_nose.png", 10, 10)
        report = self.run_list(["Boy_face.png", "Boy_nose.png"])
        self.assertTrue(any("Boy head" in f for f in report.failures), report.failures)

    def plist(self, name, **values):
        base = {k: 0.0 for k in check_assets.PLIST_KEYS}
        base.update(maxParticles=10, duration=0.5, emitterType=0, textureFileName="Dot.png",
                    startColorAlpha=1.0)
        base.update(values)
        body = "".join(
            f"<key>{k}</key>" + (f"<string>{v}</string>" if isinstance(v, str) else
                                 f"<integer>{v}</integer>" if isinstance(v, int) else
                                 f"<real>{v}</real>") for k, v in base.items())
        (self.assets / name).write_text(f'<?xml version="1.0"?><plist version="1.0"><dict>{body}</dict></plist>')

    def test_particle_files(self):
        self.image("Dot.png")
        cases = {
            "Face_Heart.plist": ({}, None),
            "Coin_Part.plist": ({"textureFileName": "Nowhere.png"}, "not generated"),
            "Star_Clear.plist": ({"duration": 3.0}, "a burst must last"),
            "Ear_PartL.plist": ({"duration": 0.5}, "duration -1"),
            "Ear_PartR.plist": ({"duration": -1.0, "maxParticles": 500}, "maxParticles"),
        }
        for name, (values, problem) in cases.items():
            with self.subTest(name):
                self.plist(name, **values)
                report = self.run_list([name])
                if problem is None:
                    self.assertEqual(report.failures, [])
                else:
                    self.assertTrue(any(problem in f for f in report.failures), report.failures)


if __name__ == "__main__":
    unittest.main()
