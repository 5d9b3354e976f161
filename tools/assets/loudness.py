"""Loudness of mono sounds after ITU-R BS.1770-4 / EBU R128, standard library only.

`integrated_lufs(samples, rate)` is the gated integrated loudness in LUFS: the signal
is K-weighted (a high-shelf for the head and a high-pass for the low end, the two
biquads of the standard), cut into 400 ms blocks overlapping by 75 %, and averaged
over the blocks above the absolute gate (-70 LUFS) and above the relative gate
(10 LU below the mean of those). A mono channel has weight 1.

The meter keeps running for one block after the sound ends (400 ms of silence are
added), as ffmpeg's ebur128 filter does on a file padded with silence: the blocks
that hold the sound's tail count as they would on a real meter, blocks of silence
alone fall below the absolute gate, and a sound shorter than a block is measured
at all.

`decode(path)` reads any file sox reads (the game's MP3s) as mono floats.
"""

import array
import math
import subprocess

BLOCK_SECONDS = 0.4
STEP_SECONDS = 0.1
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = 10.0


def _biquad(samples, b, a):
    b0, b1, b2 = b
    a1, a2 = a
    out = array.array("d", bytes(8 * len(samples)))
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(samples):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def _shelf_coefficients(rate):
    """The high-shelf of the K-weighting (about +4 dB above 1.5 kHz), for any sample rate."""
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain_db / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    b = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0)
    a = (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return b, a


def _highpass_coefficients(rate):
    """The high-pass of the K-weighting (the RLB curve, about 38 Hz)."""
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    b = (1.0, -2.0, 1.0)
    a = (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return b, a


def k_weighted(samples, rate):
    stage1 = _biquad(samples, *_shelf_coefficients(rate))
    return _biquad(stage1, *_highpass_coefficients(rate))


def _block_powers(weighted, rate):
    block = int(round(BLOCK_SECONDS * rate))
    step = int(round(STEP_SECONDS * rate))
    squares = array.array("d", (v * v for v in weighted))
    squares.frombytes(bytes(8 * block))  # the meter runs on through one block of silence
    # running sums make each block's mean a subtraction
    prefix = array.array("d", [0.0])
    total = 0.0
    for v in squares:
        total += v
        prefix.append(total)
    return [(prefix[s + block] - prefix[s]) / block
            for s in range(0, len(squares) - block + 1, step)]


def _lufs(power):
    return -0.691 + 10 * math.log10(power) if power > 0 else -math.inf


def integrated_lufs(samples, rate=44100):
    powers = [p for p in _block_powers(k_weighted(samples, rate), rate)
              if _lufs(p) > ABSOLUTE_GATE]
    if not powers:
        return -math.inf
    threshold = _lufs(sum(powers) / len(powers)) - RELATIVE_GATE
    gated = [p for p in powers if _lufs(p) > threshold]
    return _lufs(sum(gated) / len(gated))


def peak_dbfs(samples):
    peak = max((abs(s) for s in samples), default=0.0)
    return 20 * math.log10(peak) if peak > 0 else -math.inf


def decode(path, rate=44100):
    """The file as mono floats at `rate`, decoded by sox."""
    result = subprocess.run(["sox", str(path), "-t", "raw", "-e", "floating-point", "-b", "32",
                             "-r", str(rate), "-c", "1", "-"], capture_output=True)
    if result.returncode != 0:
        message = result.stderr.decode(errors="replace").strip()
        raise ValueError(f"{path}: sox cannot decode it: {message}")
    values = array.array("f")
    values.frombytes(result.stdout)  # sox writes raw samples in the machine's byte order
    return array.array("d", values)
