"""Writes the desktop game's progress file, so a run can start with chosen levels open.

The layout is the one the game reads: a header line, sorted KEY=VALUE lines, then the CRC-32 of
everything before it. The checked copy beside it gets the same contents.
"""

import os
import zlib

HEADER = "burger-counter-store 1\n"
LEVEL_COUNT = 70


def progress_text(open_levels, coins=0):
    values = {"ONE_TIME_LOAD_KEY": 1, "COIN_TEMP_KEY": coins}
    for level in range(1, LEVEL_COUNT + 1):
        values["UNLOCK_LEVEL_%d_KEY" % level] = 1 if level <= open_levels else 0
    body = HEADER + "".join("%s=%d\n" % (key, values[key])
                            for key in sorted(values, key=lambda k: k.encode()))
    return body + "checksum=%08x\n" % (zlib.crc32(body.encode()) & 0xFFFFFFFF)


def write_progress(data_dir, open_levels, coins=0):
    """Opens levels 1 .. open_levels with `coins` on the balance, as a player who got there."""
    os.makedirs(data_dir, exist_ok=True)
    text = progress_text(open_levels, coins)
    for name in ("progress.store", "progress.store.bak"):
        with open(os.path.join(data_dir, name), "w") as f:
            f.write(text)
