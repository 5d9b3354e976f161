"""Reading PNG files for the art checks, through Pillow (Debian's python3-pil).

A file is checked whole (signature, chunk lengths and CRCs, image data that inflates to exactly
the size the header promises) and its pixels come back as RGBA rows, whatever the file's own
colour type.
"""

import io
import struct
import zlib

from PIL import Image

SIGNATURE = b"\x89PNG\r\n\x1a\n"


# Samples per pixel of each PNG colour type.
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class PngError(ValueError):
    pass


def _image_data(data):
    """The concatenated IDAT payloads (Pillow has checked the chunk structure by then)."""
    pos, parts = len(SIGNATURE), []
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            parts.append(data[pos + 8:pos + 8 + length])
        pos += 12 + length
    return b"".join(parts)


def _check_inflated_size(data, image):
    """Pillow fills rows missing from a zlib stream that ends early; the checks refuse them."""
    depth, colour, interlace = data[24], data[25], data[28]
    if interlace or colour not in CHANNELS:
        return
    try:
        inflated = len(zlib.decompress(_image_data(data)))
    except zlib.error as error:
        raise PngError(f"image data does not inflate: {error}") from error
    row_bytes = (image.width * CHANNELS[colour] * depth + 7) // 8
    expected = image.height * (row_bytes + 1)
    if inflated != expected:
        raise PngError(f"image data is {inflated} bytes, expected {expected}")


def size(path):
    """(width, height) from the header alone."""
    with open(path, "rb") as f:
        head = f.read(33)
    if not head.startswith(SIGNATURE) or head[12:16] != b"IHDR":
        raise PngError(f"{path}: not a PNG file")
    return struct.unpack(">II", head[16:24])


class Png:
    """An image as RGBA rows, top row first."""

    channels = 4

    def __init__(self, width, height, rgba):
        self.width, self.height, self._rgba = width, height, rgba

    def pixel(self, x, y):
        """RGBA at (x, y), y from the top."""
        at = (y * self.width + x) * 4
        return tuple(self._rgba[at:at + 4])

    def alpha_row(self, y):
        start = y * self.width * 4
        return self._rgba[start + 3:start + self.width * 4:4]


def decode(data):
    """(Png, its RGBA bytes) of a PNG held in memory; PngError when anything about it is off."""
    if not data.startswith(SIGNATURE):
        raise PngError("not a PNG file (bad signature)")
    try:
        with Image.open(io.BytesIO(data)) as image:
            image.verify()  # chunk structure and CRCs
        with Image.open(io.BytesIO(data)) as image:
            image.load()
            _check_inflated_size(data, image)
            rgba = image.convert("RGBA")
    except (OSError, SyntaxError, ValueError, struct.error) as error:
        raise PngError(str(error) or type(error).__name__) from error
    if rgba.width == 0 or rgba.height == 0:
        raise PngError("empty image")
    raw = rgba.tobytes()
    return Png(rgba.width, rgba.height, raw), raw


def read(path):
    with open(path, "rb") as f:
        return decode(f.read())[0]
