"""The loudness meter, the levelling and the sound checks on small synthetic sounds."""

import array
import math
import pathlib
import sys
import unittest

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools" / "assets"
sys.path.insert(0, str(TOOLS))

import check_sounds  # noqa: E402
import levelling  # noqa: E402
import loudness  # noqa: E402
import synth  # noqa: E402

RATE = 44100


def sine(seconds, amplitude=0.5, hz=997.0, rate=RATE):
    return array.array("d", (amplitude * math.sin(2 * math.pi * hz * i / rate)
                             for i in range(int(seconds * rate))))


def silence(seconds):
    return array.array("d", bytes(8 * int(seconds * RATE)))


class MeterTest(unittest.TestCase):
    def test_a_sine_reads_as_the_standard_says_at_both_rates(self):
        # A full-scale 997 Hz sine in one channel reads -3.01 LUFS; 0.1 of full scale is 20 dB less.
        # (The few blocks that run on into the silence after it take about 0.05 LU off.)
        for rate in (44100, 48000):
            with self.subTest(rate=rate):
                self.assertAlmostEqual(loudness.integrated_lufs(sine(12, 0.1, rate=rate), rate),
                                       -23.01, delta=0.1)

    def test_silence_around_a_sound_is_gated_away(self):
        tone = sine(2)
        near = loudness.integrated_lufs(silence(1) + tone + silence(1))
        far = loudness.integrated_lufs(silence(6) + tone + silence(6))
        self.assertAlmostEqual(near, far, delta=0.01)  # whole blocks of silence do not count
        self.assertAlmostEqual(near, loudness.integrated_lufs(tone), delta=1.0)
        self.assertEqual(loudness.integrated_lufs(silence(1)), -math.inf)

    def test_low_rumble_counts_less_than_presence(self):
        # the K-weighting: 30 Hz is cut, 3 kHz lifted by about 4 dB
        self.assertLess(loudness.integrated_lufs(sine(2, hz=30)),
                        loudness.integrated_lufs(sine(2, hz=997)) - 3)
        self.assertGreater(loudness.integrated_lufs(sine(2, hz=3000)),
                           loudness.integrated_lufs(sine(2, hz=997)) + 2)


class LevellingTest(unittest.TestCase):
    def test_a_quiet_peaky_sound_reaches_its_loudness_under_the_ceiling_without_steps(self):
        # a train of knocks: the loudness needs far more gain than the peaks allow
        knock = silence(0.5)
        for start in range(0, len(knock) - 3000, 4410):
            for i in range(3000):
                knock[start + i] = 0.3 * math.exp(-i / 600) * math.sin(i * 0.2)
        out = levelling.to_loudness(knock, -16.0)
        self.assertAlmostEqual(loudness.integrated_lufs(out), -16.0, delta=0.3)
        self.assertLessEqual(loudness.peak_dbfs(out), levelling.CEILING_DBFS + 1e-9)

    def test_a_sound_too_thin_for_its_loudness_is_not_squared_off(self):
        click = silence(0.3)
        for i in range(220):
            click[i] = 0.5 * math.sin(i * 0.3) * (1 - i / 220)
        out = levelling.to_loudness(click, -16.0)
        most = levelling.CEILING_DBFS - loudness.peak_dbfs(click) + levelling.MAX_LIMITING_DB
        gained = loudness.integrated_lufs(out) - loudness.integrated_lufs(click)
        self.assertLess(loudness.integrated_lufs(out), -16.5)  # it stays quieter...
        self.assertLessEqual(gained, most + 0.01)              # ...than more limiting would make it

    def test_the_limiter_gain_moves_smoothly(self):
        burst = sine(0.2, 0.2) + sine(0.2, 0.95) + sine(0.2, 0.2)
        out = levelling.limit(burst, 0.5)
        self.assertLessEqual(max(abs(s) for s in out), 0.5 + 1e-9)
        steps = [abs(out[i + 1] / burst[i + 1] - out[i] / burst[i])
                 for i in range(len(burst) - 1) if min(abs(burst[i]), abs(burst[i + 1])) > 0.05]
        self.assertLess(max(steps), 0.01)  # the fastest move: about 0.5 over 2 ms

    def test_an_effect_gets_faded_edges_and_a_silent_tail(self):
        out = levelling.finish_effect(sine(0.3, 0.5))
        self.assertEqual(check_sounds.edge_faults(out), [])
        tail = synth.samples_for(levelling.TAIL_SECONDS)
        self.assertEqual(max(abs(s) for s in out[-tail:]), 0.0)


class EdgeTest(unittest.TestCase):
    def test_jumps_and_cuts_are_found(self):
        faded = synth.fade(sine(0.3), 0.005, 0.01)
        cases = [
            ("faded both ends", faded, []),
            ("starts on a jump", synth.fade(sine(0.3, hz=250, rate=RATE)[40:], 0.0, 0.01),
             ["starts on", "jumps in"]),
            ("cut off", synth.fade(sine(0.3), 0.005, 0.0)[:-30], ["ends on", "is cut off"]),
            ("a 1 ms attack", synth.fade(sine(0.3), 0.001, 0.01), ["jumps in"]),
            ("a fade into coder silence", silence(0.05) + faded + silence(0.05), []),
        ]
        for label, samples, expected in cases:
            with self.subTest(label):
                faults = check_sounds.edge_faults(samples)
                self.assertEqual(len(faults), len(expected), faults)
                for fault, phrase in zip(faults, expected):
                    self.assertIn(phrase, fault)


class LevelAndTableTest(unittest.TestCase):
    GOOD = {"a.mp3": (-16.0, -3.0), "b.mp3": (-17.5, -2.0), "c.mp3": (-15.0, -4.0),
            "BG.mp3": (-22.2, -5.0)}

    def test_level_rules(self):
        cases = [
            ("level", {}, []),
            ("an effect too loud", {"c.mp3": (-12.0, -4.0)}, ["c.mp3"]),
            ("music as loud as the effects", {"BG.mp3": (-16.0, -3.0)}, ["BG.mp3"]),
            ("a peak above -1 dBFS", {"a.mp3": (-16.0, -0.5)}, ["a.mp3: peak"]),
            ("a silent effect", {"b.mp3": (-math.inf, -math.inf)}, ["b.mp3: silent"]),
        ]
        for label, change, expected in cases:
            with self.subTest(label):
                faults = check_sounds.level_faults({**self.GOOD, **change})
                self.assertEqual(len(faults), len(expected), faults)
                for fault, start in zip(faults, expected):
                    self.assertTrue(fault.startswith(start), fault)

    def test_the_table_must_list_every_file_with_its_figures(self):
        text = "\n".join(["| File | LUFS | dBFS |", "|---|---|---|",
                          "| `a.mp3` | -16.0 | -3.0 |", "| `b.mp3` | -16.4 | -2.0 |",
                          "| `c.mp3` | -15.0 | -4.1 |", "| `old.mp3` | -16.0 | -3.0 |"])
        faults = check_sounds.table_faults(self.GOOD, check_sounds.read_table(text))
        self.assertEqual(len(faults), 3, faults)
        self.assertTrue(faults[0].startswith("BG.mp3: missing"))
        self.assertTrue(faults[1].startswith("b.mp3: the table says -16.4"))
        self.assertTrue(faults[2].startswith("old.mp3: in the loudness table"))


if __name__ == "__main__":
    unittest.main()
