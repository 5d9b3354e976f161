"""Helpers for end-to-end runs of the burger-counter binary.

The binary and the art come from the environment that CTest sets:
  BC_BINARY     path of burger-counter
  BC_ASSET_DIR  the generated asset folder (optional; the binary has a default)

`Game` drives a headless run interactively through a pipe, one script line at a time;
`run_script` runs a whole script from a file; `read_png` decodes a screenshot.
"""

import json
import os
import selectors
import struct
import subprocess
import tempfile
import time
import zlib

BINARY = os.environ.get("BC_BINARY", "")
ASSETS = os.environ.get("BC_ASSET_DIR", "")

# The title's play button has slid in by then, at design point (820, 180).
TITLE_PLAY_BUTTON = (820, 180)
TITLE_SETTLED_SECONDS = 2.6


def base_command(data_dir, *extra):
    command = [BINARY, "--headless", "--data-dir", data_dir]
    if ASSETS:
        command += ["--assets", ASSETS]
    return command + list(extra)


class Game:
    """A headless run reading its script from standard input and tracing to standard output."""

    def __init__(self, data_dir, *extra, timeout=60):
        self.timeout = timeout
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            base_command(data_dir, "--script", "-", "--trace", "-", *extra),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr)
        self._buffer = b""
        self._selector = selectors.DefaultSelector()
        self._selector.register(self.process.stdout, selectors.EVENT_READ)
        self.records = []

    def send(self, line):
        self.process.stdin.write(line.encode() + b"\n")
        self.process.stdin.flush()

    def read_record(self):
        """The next trace record; fails when none comes within the timeout."""
        deadline = time.monotonic() + self.timeout
        while b"\n" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not self._selector.select(left):
                raise TimeoutError("no trace record within %.0f s; stderr:\n%s"
                                   % (self.timeout, self.error_output()))
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                raise EOFError("the run ended; stderr:\n" + self.error_output())
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        record = json.loads(line)
        self.records.append(record)
        return record

    def read_until(self, event):
        """Records up to and including the next one of `event`."""
        seen = []
        while True:
            record = self.read_record()
            seen.append(record)
            if record["event"] == event:
                return seen

    def ask(self, line, event):
        """Sends one line and returns the first record of `event` that answers it."""
        self.send(line)
        return self.read_until(event)[-1]

    def pending(self):
        """True when a record is waiting to be read."""
        return b"\n" in self._buffer or bool(self._selector.select(0))

    def close(self):
        """Ends the run with `quit` (unless the input is closed already); returns the exit code."""
        if not self.process.stdin.closed:
            try:
                self.send("quit")
            except BrokenPipeError:
                pass  # the run has ended already
            try:
                self.process.stdin.close()
            except BrokenPipeError:
                pass  # what could not be sent stays unsent
        try:
            self.process.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        if not self.process.stdout.closed:
            self._selector.close()
            self.process.stdout.close()
        return self.process.returncode

    def error_output(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        self.stderr.close()


def run_script(data_dir, lines, *extra, timeout=120):
    """Runs `lines` as a script file with a trace file; returns (records, exit code, stderr)."""
    script = os.path.join(data_dir, "script.txt")
    trace = os.path.join(data_dir, "trace.jsonl")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    done = subprocess.run(base_command(data_dir, "--script", script, "--trace", trace, *extra),
                          capture_output=True, timeout=timeout)
    with open(trace) as f:
        records = [json.loads(line) for line in f]
    return records, done.returncode, done.stderr.decode(errors="replace")


def of_event(records, event, **fields):
    """The records of `event` whose fields have the given values."""
    return [r for r in records
            if r["event"] == event and all(r.get(k) == v for k, v in fields.items())]


def scene_names(records):
    return [r["name"] for r in of_event(records, "scene")]


def read_store(path):
    """The KEY=VALUE lines of the desktop progress file (its checksum line left out)."""
    values = {}
    with open(path) as f:
        for line in f:
            key, sep, value = line.strip().partition("=")
            if sep and key != "checksum":
                values[key] = int(value)
    return values


def write_store(folder, open_levels, coins):
    """A progress file in `folder` with levels 1..open_levels open and the given balance."""
    values = {"ONE_TIME_LOAD_KEY": 1, "COIN_TEMP_KEY": coins}
    for n in range(1, 71):
        values["UNLOCK_LEVEL_%d_KEY" % n] = 1 if n <= open_levels else 0
    body = "burger-counter-store 1\n" + "".join(
        "%s=%d\n" % (k, values[k]) for k in sorted(values, key=lambda k: k.encode()))
    text = body + "checksum=%08x\n" % (zlib.crc32(body.encode()) & 0xFFFFFFFF)
    for name in ("progress.store", "progress.store.bak"):
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)


def read_png(path):
    """Decodes an 8-bit RGB or RGBA PNG; returns (width, height, rows of RGBA bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc, = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError("bad CRC in chunk %r" % kind)
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("unsupported PNG layout %r" % (header,))
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise ValueError("image data has the wrong size")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + guess) & 0xFF
        rows.append(bytes(line) if channels == 4 else
                    b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        previous = line
    return width, height, rows


def distinct_colours(rows, step=7):
    """Distinct RGB colours among every `step`-th pixel."""
    colours = set()
    for row in rows[::step]:
        for i in range(0, len(row), 4 * step):
            colours.add(row[i:i + 3])
    return len(colours)
