#!/usr/bin/python3
"""Checks that the sound files are clickless, level with each other and match the table.

    check_sounds.py --assets BUILD/assets --table assets/README.md

Each MP3 is decoded with sox and measured with the EBU R128 meter of loudness.py.

- Edges: an effect starts and ends on silence and ramps in and out: its first and
  last decoded samples are near zero, and within the millisecond after it starts
  (or before it ends) it stays below a quarter of its peak, which a fade of 5 ms
  or more gives and a sound that starts or stops on a jump does not.
- Level: every effect's integrated loudness lies within EFFECT_SPREAD of the
  effects' median, the music MUSIC_BELOW under that median, and no peak passes
  PEAK_CEILING.
- Table: the loudness table in the README lists every sound with the figures
  measured here (within TABLE_TOLERANCE), so the document stays true.
"""

import argparse
import math
import pathlib
import re
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import loudness  # noqa: E402

MUSIC = "BG.mp3"
RATE = 44100
EDGE_SECONDS = 0.001
EDGE_SHARE = 0.25          # of the peak, within EDGE_SECONDS of the start or the end
END_SILENCE = 0.002        # the first and the last sample
ONSET = 0.001              # a sample above this is sound, not the coder's silence
EFFECT_SPREAD = 3.0        # LU either side of the effects' median
MUSIC_BELOW = 6.0          # LU under the effects' median
MUSIC_TOLERANCE = 1.0
PEAK_CEILING = -1.0        # dBFS
TABLE_TOLERANCE = 0.5
TABLE_ROW = re.compile(r"^\|\s*`([^`]+\.mp3)`\s*\|\s*(-?[\d.]+)\s*\|\s*(-?[\d.]+)\s*\|")


def edge_faults(samples, rate=RATE):
    """What is wrong with a sound's two ends, as a list of phrases (empty when clean)."""
    faults = []
    if not samples:
        return ["no samples"]
    peak = max(abs(s) for s in samples)
    if abs(samples[0]) > END_SILENCE:
        faults.append(f"starts on {samples[0]:+.4f}, not on silence")
    if abs(samples[-1]) > END_SILENCE:
        faults.append(f"ends on {samples[-1]:+.4f}, not on silence")
    sounding = [i for i, s in enumerate(samples) if abs(s) > ONSET]
    if not sounding or peak == 0:
        return faults
    span = max(1, int(round(EDGE_SECONDS * rate)))
    first, last = sounding[0], sounding[-1]
    rise = max(abs(s) for s in samples[first:first + span]) / peak
    fall = max(abs(s) for s in samples[max(0, last + 1 - span):last + 1]) / peak
    if rise > EDGE_SHARE:
        faults.append(f"jumps in: {rise:.0%} of its peak within 1 ms of its start")
    if fall > EDGE_SHARE:
        faults.append(f"is cut off: {fall:.0%} of its peak within 1 ms of its end")
    return faults


def measure(path):
    samples = loudness.decode(path)
    return samples, loudness.integrated_lufs(samples), loudness.peak_dbfs(samples)


def level_faults(figures):
    """figures: {name: (integrated LUFS, peak dBFS)}; the music is the one named MUSIC."""
    faults = []
    effects = {n: f for n, f in figures.items() if n != MUSIC}
    if not effects:
        return ["no effects to compare"]
    median = statistics.median(lufs for lufs, _ in effects.values())
    for name, (lufs, peak) in sorted(figures.items()):
        if not math.isfinite(lufs):
            faults.append(f"{name}: silent")
            continue
        if name == MUSIC:
            want = median - MUSIC_BELOW
            if abs(lufs - want) > MUSIC_TOLERANCE:
                faults.append(f"{name}: {lufs:.1f} LUFS, the music should be near {want:.1f} "
                              f"({MUSIC_BELOW:.0f} LU under the effects' median)")
        elif abs(lufs - median) > EFFECT_SPREAD:
            faults.append(f"{name}: {lufs:.1f} LUFS, more than {EFFECT_SPREAD:.0f} LU from the "
                          f"effects' median {median:.1f}")
        if peak > PEAK_CEILING:
            faults.append(f"{name}: peak {peak:.1f} dBFS, above {PEAK_CEILING:.0f} dBFS")
    return faults


def read_table(text):
    """{name: (integrated, peak)} from the README's table rows."""
    rows = {}
    for line in text.splitlines():
        match = TABLE_ROW.match(line.strip())
        if match:
            rows[match.group(1)] = (float(match.group(2)), float(match.group(3)))
    return rows


def table_faults(figures, table):
    faults = []
    for name, (lufs, peak) in sorted(figures.items()):
        if name not in table:
            faults.append(f"{name}: missing from the loudness table")
            continue
        listed_lufs, listed_peak = table[name]
        if abs(listed_lufs - lufs) > TABLE_TOLERANCE or abs(listed_peak - peak) > TABLE_TOLERANCE:
            faults.append(f"{name}: the table says {listed_lufs:.1f} LUFS / {listed_peak:.1f} "
                          f"dBFS, the file measures {lufs:.1f} / {peak:.1f}")
    for name in sorted(set(table) - set(figures)):
        faults.append(f"{name}: in the loudness table but not made")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--table", required=True, type=pathlib.Path)
    options = parser.parse_args()
    files = sorted(options.assets.glob("*.mp3"))
    if not files:
        print(f"sounds: no MP3 files in {options.assets}")
        return 1
    faults, figures = [], {}
    for path in files:
        try:
            samples, lufs, peak = measure(path)
        except ValueError as error:
            faults.append(str(error))
            continue
        figures[path.name] = (lufs, peak)
        if path.name != MUSIC:
            faults.extend(f"{path.name}: {fault}" for fault in edge_faults(samples))
        print(f"| `{path.name}` | {lufs:.1f} | {peak:.1f} |")
    faults += level_faults(figures)
    faults += table_faults(figures, read_table(options.table.read_text()))
    for fault in faults:
        print(f"FAIL {fault}")
    print(f"sounds: {len(files)} files checked, {len(faults)} problems")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
