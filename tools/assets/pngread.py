"""Reading PNG files with the standard library: header, chunks and pixels.

Enough of the format for checking the generated art: 8-bit greyscale, RGB, RGBA
and grey+alpha images, non-interlaced (what the renderer writes).
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


class PngError(ValueError):
    pass


def chunks(data):
    """(type, payload) of every chunk, checking lengths and CRCs."""
    if not data.startswith(SIGNATURE):
        raise PngError("not a PNG file (bad signature)")
    pos = len(SIGNATURE)
    while pos < len(data):
        if pos + 8 > len(data):
            raise PngError("truncated chunk header")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        payload = data[pos + 8:pos + 8 + length]
        if len(payload) != length or pos + 12 + length > len(data):
            raise PngError(f"truncated {kind!r} chunk")
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + payload) & 0xFFFFFFFF != crc:
            raise PngError(f"bad CRC in {kind!r} chunk")
        yield kind.decode("latin-1"), payload
        pos += 12 + length
        if kind == b"IEND":
            return
    raise PngError("no IEND chunk")


def size(path):
    """(width, height) from the header alone."""
    with open(path, "rb") as f:
        head = f.read(33)
    if not head.startswith(SIGNATURE) or head[12:16] != b"IHDR":
        raise PngError(f"{path}: not a PNG file")
    return struct.unpack(">II", head[16:24])


class Png:
    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    def pixel(self, x, y):
        """RGBA at (x, y), y from the top."""
        row, c = self.rows[y], self.channels
        v = row[x * c:(x + 1) * c]
        if c == 4:
            return tuple(v)
        if c == 3:
            return (v[0], v[1], v[2], 255)
        if c == 2:
            return (v[0], v[0], v[0], v[1])
        return (v[0], v[0], v[0], 255)

    def alpha_row(self, y):
        row, c = self.rows[y], self.channels
        if c in (2, 4):
            return row[c - 1::c]
        return bytes([255]) * self.width


def decode(data, unfilter=True):
    """Parse, inflate and (optionally) unfilter a PNG held in memory.

    Without unfiltering, only the structure is checked: header, CRCs and that
    the inflated image data has exactly the size the header promises.
    """
    header = None
    idat = []
    for kind, payload in chunks(data):
        if kind == "IHDR":
            header = struct.unpack(">IIBBBBB", payload)
        elif kind == "IDAT":
            idat.append(payload)
    if header is None:
        raise PngError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if width == 0 or height == 0:
        raise PngError("empty image")
    if depth != 8 or colour not in CHANNELS or interlace:
        raise PngError(f"unsupported PNG (depth {depth}, colour {colour}, interlace {interlace})")
    if not idat:
        raise PngError("no image data")
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as error:
        raise PngError(f"image data does not inflate: {error}") from error
    channels = CHANNELS[colour]
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise PngError(f"image data is {len(raw)} bytes, expected {height * (stride + 1)}")
    if not unfilter:
        return Png(width, height, channels, None), raw
    return Png(width, height, channels, _unfilter(raw, width, height, channels)), raw


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows = []
    previous = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += stride + 1
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = previous[i]
                c = previous[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                if pa <= pb and pa <= pc:
                    pred = a
                elif pb <= pc:
                    pred = b
                else:
                    pred = c
                line[i] = (line[i] + pred) & 0xFF
        elif kind != 0:
            raise PngError(f"unknown filter type {kind}")
        rows.append(bytes(line))
        previous = line
    return rows


def read(path, unfilter=True):
    with open(path, "rb") as f:
        return decode(f.read(), unfilter)[0]
