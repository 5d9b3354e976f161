"""Sound recipes: every effect and the music loop, synthesised from notes.

Each recipe takes a scratch folder and returns mono samples at 44.1 kHz; the
generator brings every effect to one loudness and the music 6 LU below it
(tools/assets/levelling.py), fades the effects' edges and encodes MP3 with lame.
"""

import math
import random

import synth
from jobs import Sound
from levelling import EFFECT_LUFS, MUSIC_LUFS
from synth import buffer, hat, kick, note_hz, noise, pluck, snare, tone


def button(_):
    """A round pop: a falling bright tone on a short low body."""
    b = buffer(0.14)
    tone(b, 0, 0.12, 880, 0.5, attack=0.001, decay=0.03, sustain=0.45, release=0.06, glide_to=620)
    tone(b, 0, 0.13, 440, 0.3, attack=0.002, decay=0.04, sustain=0.4, release=0.07, glide_to=330)
    noise(b, 0, 0.012, 0.2, attack=0.0005, release=0.01, smooth=0.2)
    return synth.fade(b, 0.005, 0.01)


def show_small(_):
    b = buffer(0.14)
    tone(b, 0, 0.13, 520, 0.5, attack=0.002, decay=0.05, sustain=0.4, release=0.06, glide_to=900)
    return synth.fade(b)


def show_big(_):
    b = buffer(0.2)
    tone(b, 0, 0.19, 260, 0.55, attack=0.002, decay=0.08, sustain=0.4, release=0.08, glide_to=620,
         harmonics=[(1, 1.0), (2, 0.3)])
    tone(b, 0.03, 0.12, 1200, 0.12, attack=0.001, decay=0.05, sustain=0.2, release=0.05)
    return synth.fade(b)


def ok(_):
    b = buffer(0.36)
    pluck(b, 0.0, 0.16, note_hz("E5"), 0.5)
    pluck(b, 0.1, 0.25, note_hz("A5"), 0.5)
    return synth.fade(b)


def coin(_):
    b = buffer(0.4)
    pluck(b, 0.0, 0.1, note_hz("B5"), 0.45)
    pluck(b, 0.07, 0.32, note_hz("E6"), 0.5)
    tone(b, 0.07, 0.3, note_hz("E7"), 0.06, attack=0.001, decay=0.1, sustain=0.2, release=0.15)
    return synth.fade(b)


def wrong(_):
    """A soft "nope": two round notes falling a fourth, the second one leaning down."""
    b = buffer(0.34)
    voice = [(1, 1.0), (2, 0.3), (3, 0.08)]
    tone(b, 0, 0.12, note_hz("D4"), 0.45, attack=0.006, decay=0.05, sustain=0.6, release=0.05,
         glide_to=note_hz("C#4"), harmonics=voice)
    tone(b, 0.13, 0.2, note_hz("A3"), 0.45, attack=0.006, decay=0.08, sustain=0.5, release=0.1,
         glide_to=note_hz("F#3"), vibrato=0.01, harmonics=voice)
    return synth.fade(synth.lowpass(b, 0.5))


def tick(_):
    """A clock tick: a woody knock, a bright edge on a short round body, so that it is heard
    at the effects' loudness without a harsh click every second."""
    b = buffer(0.15)
    tone(b, 0, 0.13, 1250, 0.4, attack=0.001, decay=0.025, sustain=0.35, release=0.07,
         glide_to=1150, harmonics=[(1, 1.0), (2.4, 0.35)])
    tone(b, 0, 0.14, 620, 0.35, attack=0.002, decay=0.03, sustain=0.4, release=0.08,
         glide_to=560)
    noise(b, 0, 0.015, 0.15, attack=0.0005, release=0.012, smooth=0.5, seed=11)
    return synth.fade(b, 0.005, 0.02)


def soft_no(_):
    """A muted "uh-uh": two low, round notes stepping down, for a tap that does nothing."""
    b = buffer(0.3)
    round_voice = [(1, 1.0), (2, 0.25)]
    tone(b, 0, 0.1, note_hz("A4"), 0.4, attack=0.008, decay=0.04, sustain=0.6, release=0.04,
         glide_to=note_hz("G#4"), harmonics=round_voice)
    tone(b, 0.13, 0.15, note_hz("E4"), 0.4, attack=0.008, decay=0.05, sustain=0.5, release=0.07,
         glide_to=note_hz("D4"), harmonics=round_voice)
    return synth.fade(synth.lowpass(b, 0.6), 0.005, 0.02)


def star(note):
    """A star landing: a bright bell struck on `note`, with a glint an octave and a fifth above
    that dies away first, so that three in a row ring out like a short fanfare."""
    b = buffer(0.42)
    bell = [(1, 1.0), (2, 0.4), (3, 0.12), (4.2, 0.05)]
    hz = note_hz(note)
    tone(b, 0, 0.4, hz, 0.42, attack=0.002, decay=0.07, sustain=0.35, release=0.28,
         harmonics=bell)
    tone(b, 0.01, 0.18, hz * 3, 0.1, attack=0.001, decay=0.04, sustain=0.25, release=0.12)
    noise(b, 0, 0.008, 0.06, attack=0.0005, release=0.006, smooth=0.3, seed=23)
    return synth.fade(b, 0.005, 0.03)


# The level-complete stars land one after another on the notes of a major chord, climbing.
def star_1(_):
    return star("E5")


def star_2(_):
    return star("G#5")


def star_3(_):
    return star("B5")


def out_big(_):
    """A whoosh: noise whose colour opens and closes as the plate slides away."""
    n = synth.samples_for(0.36)
    b = buffer(0.36)
    rng = random.Random(5)
    last = 0.0
    for i in range(n):
        t = i / n
        smooth = 0.96 - 0.5 * math.sin(math.pi * t)
        last = last * smooth + rng.uniform(-1, 1) * (1 - smooth)
        b[i] = last * math.sin(math.pi * t) ** 1.5
    tone(b, 0, 0.3, 500, 0.08, attack=0.02, decay=0.1, sustain=0.5, release=0.1, glide_to=180)
    return synth.fade(b)


def start(_):
    b = buffer(0.6)
    pluck(b, 0.0, 0.12, note_hz("G4"), 0.4)
    pluck(b, 0.1, 0.12, note_hz("C5"), 0.4)
    pluck(b, 0.2, 0.38, note_hz("G5"), 0.5)
    pluck(b, 0.2, 0.38, note_hz("E5"), 0.3)
    return synth.fade(b)


def arpeggio(notes, step, tail, volume=0.42):
    b = buffer(step * len(notes) + tail + 0.05)
    for i, name in enumerate(notes):
        pluck(b, i * step, tail if i == len(notes) - 1 else step * 2.2, note_hz(name), volume)
    return synth.fade(synth.echo(b, 0.09, 0.25, 2))


def win(_):
    b = arpeggio(["C5", "E5", "G5", "C6"], 0.09, 0.5)
    for name in ("E5", "G5", "C6"):
        pluck(b, 0.27, 0.5, note_hz(name), 0.25)
    return synth.fade(b)


def lose(_):
    b = buffer(1.3)
    for i, (name, length) in enumerate([("G4", 0.28), ("F#4", 0.28), ("F4", 0.28), ("E4", 0.45)]):
        tone(b, i * 0.28, length, note_hz(name), 0.35, "saw", attack=0.02, decay=0.1, sustain=0.7,
             release=0.08, vibrato=0.012 if i == 3 else 0.0)
    return synth.fade(synth.lowpass(b, 0.8), 0.004, 0.05)


def unlock(_):
    return arpeggio(["G5", "B5", "D6", "G6"], 0.07, 0.45, 0.38)


def unlock_new_item(_):
    b = buffer(0.75)
    pluck(b, 0.0, 0.3, note_hz("E6"), 0.4)
    pluck(b, 0.15, 0.55, note_hz("B6"), 0.4)
    tone(b, 0.15, 0.5, note_hz("E7"), 0.05, attack=0.002, decay=0.2, sustain=0.2, release=0.2)
    return synth.fade(synth.echo(b, 0.11, 0.3, 2))


def unlock_new_character(_):
    b = arpeggio(["C5", "E5", "G5", "E5", "G5", "C6"], 0.08, 0.45, 0.38)
    for name in ("C5", "G5", "E6"):
        pluck(b, 0.4, 0.45, note_hz(name), 0.2)
    return synth.fade(b)


def title_sound(_):
    b = buffer(2.0)
    melody = [("C5", 0.0, 0.18), ("E5", 0.15, 0.18), ("G5", 0.3, 0.18), ("A5", 0.45, 0.18),
              ("G5", 0.6, 0.3), ("E5", 0.9, 0.18), ("G5", 1.05, 0.18), ("C6", 1.2, 0.7)]
    for name, at, length in melody:
        pluck(b, at, length, note_hz(name), 0.42)
    for name in ("C4", "E4", "G4"):
        pluck(b, 1.2, 0.75, note_hz(name), 0.18)
    for at in (0.0, 0.3, 0.6, 0.9):
        kick(b, at, 0.3)
    return synth.fade(synth.echo(b, 0.12, 0.2, 2), 0.002, 0.1)


def vocal_1(workdir):
    return synth.fade(synth.speak(workdir, "Yummy!", "en-us+f4", 90, 170, 4), 0.003, 0.03)


def vocal_2(workdir):
    return synth.fade(synth.speak(workdir, "Thank you!", "en-us+m3", 70, 175, 3), 0.003, 0.03)


def vocal_3(workdir):
    return synth.fade(synth.speak(workdir, "Delicious!", "en-us+f2", 85, 165, 3), 0.003, 0.03)


# The music: 16 bars of 4/4 at 120 beats a minute, exactly 32 s. Every note
# starts at phase zero, and the echo wraps round the end, so the last sample
# leads straight into the first and the loop has no seam.
BPM = 120
BEAT = 60 / BPM
BARS = 16
CHORDS = [("C4", "E4", "G4"), ("G3", "B3", "D4"), ("A3", "C4", "E4"), ("F3", "A3", "C4")]
BASS = ["C3", "G2", "A2", "F2"]
# melody per bar: (beat offset, length in beats, note); four phrases of four bars
PHRASES = [
    [[(0, 1, "E5"), (1, 0.5, "G5"), (1.5, 0.5, "E5"), (2, 1, "C5"), (3, 1, "D5")],
     [(0, 1.5, "D5"), (1.5, 0.5, "B4"), (2, 1, "G4"), (3, 1, "B4")],
     [(0, 1, "C5"), (1, 0.5, "E5"), (1.5, 0.5, "C5"), (2, 1, "A4"), (3, 1, "C5")],
     [(0, 1, "A4"), (1, 1, "C5"), (2, 1.5, "F5"), (3.5, 0.5, "E5")]],
    [[(0, 0.5, "G5"), (0.5, 0.5, "A5"), (1, 1, "G5"), (2, 0.5, "E5"), (2.5, 0.5, "D5"), (3, 1, "C5")],
     [(0, 1, "B4"), (1, 1, "D5"), (2, 1, "G5"), (3, 0.5, "F5"), (3.5, 0.5, "D5")],
     [(0, 1, "E5"), (1, 1, "C5"), (2, 0.5, "E5"), (2.5, 0.5, "A5"), (3, 1, "G5")],
     [(0, 1.5, "F5"), (1.5, 0.5, "E5"), (2, 1, "D5"), (3, 1, "C5")]],
]


def music(_):
    total = BARS * 4 * BEAT
    b = buffer(total)
    for bar in range(BARS):
        t0 = bar * 4 * BEAT
        chord = CHORDS[bar % 4]
        # bass: root on every beat, an octave up on the off-beats of beat 4
        for beat in range(4):
            tone(b, t0 + beat * BEAT, BEAT * 0.8, note_hz(BASS[bar % 4]), 0.32, "triangle",
                 attack=0.004, decay=0.12, sustain=0.5, release=0.06)
        tone(b, t0 + 3.5 * BEAT, BEAT * 0.4, note_hz(BASS[bar % 4]) * 2, 0.2, "triangle",
             attack=0.004, decay=0.06, sustain=0.5, release=0.05)
        # chords: short bouncy stabs on the off-beats
        for beat in range(4):
            for name in chord:
                tone(b, t0 + (beat + 0.5) * BEAT, BEAT * 0.35, note_hz(name) * 2, 0.07, "sine",
                     attack=0.003, decay=0.08, sustain=0.3, release=0.05,
                     harmonics=[(1, 1.0), (2, 0.3)])
        # drums (the first phrase is lighter)
        kick(b, t0, 0.45)
        kick(b, t0 + 2 * BEAT, 0.45)
        if bar >= 4:
            snare(b, t0 + BEAT, 0.16, seed=bar)
            snare(b, t0 + 3 * BEAT, 0.16, seed=bar + 50)
        for eighth in range(8):
            hat(b, t0 + eighth * BEAT / 2, 0.05 if eighth % 2 else 0.03, seed=bar * 8 + eighth)
        # melody
        phrase = PHRASES[(bar // 4) % 2]
        for at, length, name in phrase[bar % 4]:
            pluck(b, t0 + at * BEAT, length * BEAT * 0.92, note_hz(name), 0.2)
    circular_echo(b, BEAT * 0.75, 0.22)
    return b


def circular_echo(buf, delay, feedback):
    """An echo that wraps round the end of the buffer, so the loop point stays seamless."""
    n = len(buf)
    d = synth.samples_for(delay)
    dry = buf[:]
    for tap in (1, 2):
        gain = feedback ** tap
        off = d * tap
        for i in range(n):
            buf[i] += dry[i - off] * gain  # negative indices wrap to the end
    return buf


def jobs():
    yield Sound("BG.mp3", music, lufs=MUSIC_LUFS, kbps=80, loop=True)
    for name, recipe in (("Title_Sound.mp3", title_sound), ("Button.mp3", button),
                         ("win.mp3", win), ("lose.mp3", lose), ("start.mp3", start),
                         ("ok.mp3", ok), ("wrong.mp3", wrong), ("unlock.mp3", unlock),
                         ("unlock_new_item.mp3", unlock_new_item),
                         ("unlock_new_character.mp3", unlock_new_character),
                         ("show_small.mp3", show_small), ("show_big.mp3", show_big),
                         ("out_big.mp3", out_big), ("Coin_Effect.mp3", coin),
                         ("Tick.mp3", tick), ("Soft_No.mp3", soft_no),
                         ("Star_1.mp3", star_1), ("Star_2.mp3", star_2), ("Star_3.mp3", star_3),
                         ("vocal_1.mp3", vocal_1), ("vocal_2.mp3", vocal_2), ("vocal_3.mp3", vocal_3)):
        yield Sound(name, recipe, lufs=EFFECT_LUFS)
