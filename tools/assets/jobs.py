"""The kinds of output the asset generator makes.

An art or sound module describes its files as a list of jobs; the generator
renders the jobs whose content changed since the last build. Each job has a
`key()`: a digest of everything that decides its output, stored next to the
output so that an unchanged job costs nothing.
"""

import hashlib
import inspect

# Bump when the way jobs are rendered changes (renderer flags, encoder settings),
# so every output is made again once.
PIPELINE_VERSION = "4"


def _digest(*parts):
    h = hashlib.sha256(PIPELINE_VERSION.encode())
    for part in parts:
        h.update(b"\0")
        h.update(part if isinstance(part, bytes) else str(part).encode())
    return h.hexdigest()


class Image:
    """An SVG drawn in design points, rendered to 1x/NAME and 2x/NAME."""

    kind = "image"

    def __init__(self, name, width, height, svg):
        self.name, self.width, self.height, self.svg = name, width, height, svg

    def key(self):
        return _digest("image", self.name, self.width, self.height, self.svg)

    def outputs(self):
        return [f"1x/{self.name}", f"2x/{self.name}"]


class Sound:
    """A synthesised effect or loop: `recipe(workdir)` returns mono samples at 44.1 kHz.

    `lufs` is the integrated loudness the samples are brought to (levelling.py); an
    effect also gets faded edges and a short silence after it, a loop (`loop`) is
    left whole so that its end still meets its start. `kbps` is the MP3 bit rate.
    """

    kind = "sound"

    def __init__(self, name, recipe, lufs, kbps=96, loop=False):
        self.name, self.recipe, self.lufs, self.kbps, self.loop = name, recipe, lufs, kbps, loop

    def key(self):
        module = inspect.getmodule(self.recipe)
        source = inspect.getsource(module) if module else ""
        return _digest("sound", self.name, self.recipe.__name__, self.lufs, self.kbps,
                       self.loop, source, _synth_source())

    def outputs(self):
        return [self.name]


class Text:
    """A text file written as it is (particle property lists)."""

    kind = "text"

    def __init__(self, name, content):
        self.name, self.content = name, content

    def key(self):
        return _digest("text", self.name, self.content)

    def outputs(self):
        return [self.name]


class Copy:
    """A file taken from the system as it is (the font)."""

    kind = "copy"

    def __init__(self, name, source, package):
        self.name, self.source, self.package = name, source, package

    def key(self):
        try:
            with open(self.source, "rb") as f:
                content = f.read()
        except OSError:
            content = b"missing"
        return _digest("copy", self.name, content)

    def outputs(self):
        return [self.name]


def _synth_source():
    # the shared synthesiser and the levelling: a change to them re-makes every sound
    import levelling
    import loudness
    import synth

    return "".join(inspect.getsource(m) for m in (synth, loudness, levelling))
