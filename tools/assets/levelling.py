"""Brings a synthesised sound to a loudness target without clipping or clicking.

Effects are brought to one integrated loudness (EBU R128, see loudness.py) so
that none stands out; a gain that would push a peak past the ceiling is taken
back by a look-ahead limiter, and the gain is measured again after limiting.
An effect also gets short fades at both ends and a little silence after it,
so that neither its own edges nor the MP3 coder's ringing make a click.
"""

import array
import collections
import math

import loudness
import synth

# Effects play at one loudness; the music sits 6 LU below them so effects carry over it.
EFFECT_LUFS = -16.0
MUSIC_LUFS = EFFECT_LUFS - 6.0
# The samples stay below this before coding; MP3 can add about half a decibel to peaks,
# and a decoded file must stay below -1 dBFS.
CEILING_DBFS = -2.0
EDGE_IN_SECONDS = 0.006
EDGE_OUT_SECONDS = 0.012
TAIL_SECONDS = 0.03
MAX_STEP_DB = 6.0  # one round of the loudness search moves the gain at most this far
# The limiter takes at most this much off a peak: more would square the sound off. A sound
# that needs more to reach its loudness stays quieter (the check then fails it, and its
# recipe needs more body).
MAX_LIMITING_DB = 9.0


def _forward_minimum(values, width):
    """out[i] = min(values[i : i + width]) with a monotonic queue, in one pass."""
    out = array.array("d", bytes(8 * len(values)))
    queue = collections.deque()
    n = len(values)
    for i in range(n + width - 1, -1, -1):
        if i < n:
            while queue and values[queue[-1]] >= values[i]:
                queue.pop()
            queue.append(i)
        while queue and queue[0] >= i + width:
            queue.popleft()
        if i < n:
            out[i] = values[queue[0]]
    return out


def limit(samples, ceiling, lookahead=0.002, release=0.05):
    """Samples scaled so that no peak passes `ceiling`, with a smooth gain.

    The gain each sample needs is taken as the minimum over the next `lookahead`
    seconds and averaged over the same span, which keeps it at or below the need
    of every sample while moving smoothly; it recovers at most 1 / `release` per second.
    """
    width = max(1, synth.samples_for(lookahead))
    need = array.array("d", (ceiling / abs(s) if abs(s) > ceiling else 1.0 for s in samples))
    ahead = _forward_minimum(need, width)
    recover = 1.0 / (release * synth.RATE)
    out = array.array("d", bytes(8 * len(samples)))
    # before the first sample the gain is taken as the first one's, which a sound that starts
    # loud needs from its first sample on
    before = ahead[0] if ahead else 1.0
    window = before * width
    gain = 1.0
    for i, s in enumerate(samples):
        window += ahead[i] - (ahead[i - width] if i >= width else before)
        gain = min(window / width, gain + recover)
        out[i] = s * gain
    return out


def _with_gain(samples, gain_db, ceiling):
    gain = 10 ** (gain_db / 20)
    out = array.array("d", (s * gain for s in samples))
    return limit(out, ceiling) if max(abs(s) for s in out) > ceiling else out


def to_loudness(samples, target_lufs, ceiling_dbfs=CEILING_DBFS, rounds=8):
    """Samples at `target_lufs` (within 0.1 LU), limited below `ceiling_dbfs`.

    Limiting takes back part of each gain, so the gain is searched for: each round
    applies a gain to the original samples, and the next gain follows the line through
    the last two (gain, loudness) points.
    """
    ceiling = 10 ** (ceiling_dbfs / 20)
    start = loudness.integrated_lufs(samples)
    if not math.isfinite(start):
        raise ValueError("the sound is silent; it cannot be levelled")
    points = [(0.0, start)]
    most = ceiling_dbfs - loudness.peak_dbfs(samples) + MAX_LIMITING_DB
    gain_db = min(target_lufs - start, most)
    current = _with_gain(samples, gain_db, ceiling)
    for _ in range(rounds):
        measured = loudness.integrated_lufs(current)
        if abs(measured - target_lufs) < 0.1:
            break
        points.append((gain_db, measured))
        (g0, l0), (g1, l1) = points[-2], points[-1]
        slope = (l1 - l0) / (g1 - g0) if g1 != g0 and l1 != l0 else 1.0
        step = (target_lufs - measured) / max(slope, 0.05)
        gain_db = min(gain_db + max(-MAX_STEP_DB, min(MAX_STEP_DB, step)), most)
        if gain_db == points[-1][0]:
            break  # held at the most limiting allowed
        current = _with_gain(samples, gain_db, ceiling)
    return current


def finish_effect(samples, target_lufs=EFFECT_LUFS):
    """An effect levelled, faded at both ends and followed by a short silence.

    The fades come after the limiter: the limiter lowers the loud middle of a sound and
    not its quiet ends, so fades made before it would end up too weak next to the peak.
    """
    levelled = to_loudness(samples, target_lufs)
    faded = synth.fade(levelled, EDGE_IN_SECONDS, EDGE_OUT_SECONDS)
    faded.frombytes(bytes(8 * synth.samples_for(TAIL_SECONDS)))
    return faded


def finish_loop(samples, target_lufs=MUSIC_LUFS):
    """A loop is levelled as it is: fading its ends would put a dip at the loop point."""
    return to_loudness(samples, target_lufs)
