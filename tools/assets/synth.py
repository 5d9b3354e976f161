"""A tiny synthesiser for the game's sound effects and music, standard library only.

Sounds are mono buffers of floats at 44.1 kHz (`array('d')`). Instruments are
plain functions that add a note into a buffer at a sample offset; every note
starts its oscillator at phase zero and ends on a release to silence, so a
piece whose length is a whole number of bars loops without a click.
"""

import array
import math
import random
import subprocess
import wave

RATE = 44100
TAU = 2 * math.pi


def buffer(seconds):
    return array.array("d", bytes(8 * int(round(seconds * RATE))))


def samples_for(seconds):
    return int(round(seconds * RATE))


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def envelope(n, attack, decay, sustain, release):
    """An ADSR envelope of n samples (times in seconds); the release ends at zero."""
    a, d, r = samples_for(attack), samples_for(decay), samples_for(release)
    a = max(a, 1)
    r = min(max(r, 1), n)
    env = array.array("d", bytes(8 * n))
    hold_end = n - r
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1 - (1 - sustain) * (i - a) / max(d, 1)
        else:
            v = sustain
        if i >= hold_end:
            v *= (n - i) / r
        env[i] = v
    return env


def tone(buf, start, seconds, freq, volume=0.3, wave_shape="sine", attack=0.005, decay=0.08,
         sustain=0.6, release=0.05, glide_to=None, vibrato=0.0, harmonics=None):
    """Add one note. `glide_to` slides the pitch linearly to another frequency."""
    n = samples_for(seconds)
    env = envelope(n, attack, decay, sustain, release)
    s0 = samples_for(start)
    phase = 0.0
    end_freq = glide_to if glide_to else freq
    harmonics = harmonics or [(1, 1.0)]
    norm = sum(abs(g) for _, g in harmonics)
    limit = len(buf)
    for i in range(n):
        j = s0 + i
        if j >= limit:
            break
        t = i / n
        f = freq + (end_freq - freq) * t
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 5.5 * i / RATE)
        phase += f / RATE
        p = phase - math.floor(phase)
        if wave_shape == "sine":
            v = 0.0
            for k, g in harmonics:
                v += g * math.sin(TAU * p * k)
            v /= norm
        elif wave_shape == "square":
            v = 0.6 if p < 0.5 else -0.6
        elif wave_shape == "triangle":
            v = 4 * p - 1 if p < 0.5 else 3 - 4 * p
        else:  # saw
            v = 2 * p - 1
        buf[j] += v * env[i] * volume


def noise(buf, start, seconds, volume=0.2, attack=0.002, release=0.05, smooth=0.0, seed=1,
          decay_to=None):
    """Add a burst of noise; `smooth` (0..1) low-passes it, for softer hiss and thuds."""
    rng = random.Random(seed)
    n = samples_for(seconds)
    env = envelope(n, attack, seconds * 0.3 if decay_to is not None else 0.0,
                   decay_to if decay_to is not None else 1.0, release)
    s0 = samples_for(start)
    last = 0.0
    limit = len(buf)
    for i in range(n):
        j = s0 + i
        if j >= limit:
            break
        x = rng.uniform(-1, 1)
        last = last * smooth + x * (1 - smooth)
        buf[j] += last * env[i] * volume


def kick(buf, start, volume=0.5):
    tone(buf, start, 0.22, 150, volume, attack=0.001, decay=0.1, sustain=0.3, release=0.1,
         glide_to=45)


def snare(buf, start, volume=0.22, seed=7):
    noise(buf, start, 0.14, volume, attack=0.001, release=0.12, smooth=0.3, seed=seed)
    tone(buf, start, 0.08, 220, volume * 0.5, attack=0.001, decay=0.04, sustain=0.2,
         release=0.04, glide_to=160)


def hat(buf, start, volume=0.07, seed=3):
    noise(buf, start, 0.05, volume, attack=0.001, release=0.045, smooth=0.0, seed=seed)


def pluck(buf, start, seconds, freq, volume=0.2):
    """A soft plucked note (a bright tone that decays), for chords and melodies."""
    tone(buf, start, seconds, freq, volume, wave_shape="sine", attack=0.004, decay=seconds * 0.6,
         sustain=0.25, release=min(0.08, seconds * 0.4),
         harmonics=[(1, 1.0), (2, 0.35), (3, 0.15), (4, 0.06)])


def lowpass(buf, amount):
    """One-pole low-pass in place; amount 0 (none) .. 0.99 (very dull)."""
    last = 0.0
    for i in range(len(buf)):
        last = last * amount + buf[i] * (1 - amount)
        buf[i] = last
    return buf


def echo(buf, delay, feedback, taps=3):
    d = samples_for(delay)
    for tap in range(1, taps + 1):
        gain = feedback ** tap
        offset = d * tap
        for i in range(len(buf) - 1, offset - 1, -1):
            buf[i] += buf[i - offset] * gain
    return buf


def fade(buf, fade_in=0.004, fade_out=0.02):
    """Ramps at both ends, so a sound never starts or stops on a jump."""
    n = len(buf)
    a, r = samples_for(fade_in), samples_for(fade_out)
    for i in range(min(a, n)):
        buf[i] *= i / a
    for i in range(min(r, n)):
        buf[n - 1 - i] *= i / r
    return buf


def read_wav(path):
    """A mono 16-bit WAV as floats."""
    with wave.open(str(path), "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise ValueError(f"{path}: expected mono 16-bit audio")
        frames = w.readframes(w.getnframes())
    values = array.array("h")
    values.frombytes(frames)
    return array.array("d", (v / 32768.0 for v in values))


def speak(workdir, words, voice="en-us+f4", pitch=80, speed=165, semitones=4.0):
    """Say `words` with espeak-ng, pitched up by `semitones`, as 44.1 kHz floats."""
    raw = workdir / "voice_raw.wav"
    cooked = workdir / "voice.wav"
    subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", str(raw),
                    words], check=True)
    subprocess.run(["sox", str(raw), "-r", str(RATE), "-c", "1", "-b", "16", str(cooked),
                    "pitch", str(int(semitones * 100)), "highpass", "120", "treble", "3",
                    "silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%",
                    "reverse"], check=True)
    return read_wav(cooked)
