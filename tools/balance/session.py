"""A conversation with one headless run of the game through a pipe.

The run reads its script from standard input (`--script -`) and writes its trace to standard
output (`--trace -`); every command's records are flushed before the next line is read, so a
caller can send `state`, read the answer and decide what to send next.
"""

import json
import subprocess
import threading

FRAME = 1.0 / 60.0


class GameEnded(Exception):
    """The run stopped before answering."""


class Session:
    def __init__(self, binary, data_dir, *, assets=None, seed=None, size=(1024, 768),
                 timeout=600):
        command = [binary, "--headless", "--data-dir", data_dir, "--script", "-",
                   "--trace", "-", "--size", "%dx%d" % size]
        if assets:
            command += ["--assets", assets]
        if seed is not None:
            command += ["--seed", str(seed)]
        self.size = size
        self.frame = 0             # frames run so far, as the game counts them
        self.errors = []           # `error` records: lines the game refused
        self.process = subprocess.Popen(
            command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            text=True, bufsize=1)
        # A run that hangs is ended from outside, so a stuck game cannot stall a whole report.
        self._watchdog = threading.Timer(timeout, self.process.kill)
        self._watchdog.daemon = True
        self._watchdog.start()
        self._stderr = []
        self._stderr_reader = threading.Thread(target=self._drain_stderr, daemon=True)
        self._stderr_reader.start()

    @property
    def visible_width(self):
        """The visible width in points: the height always shows 768."""
        return 768.0 * self.size[0] / self.size[1]

    def _drain_stderr(self):
        for line in self.process.stderr:
            self._stderr.append(line)

    def error_output(self):
        return "".join(self._stderr[-40:])

    def send(self, line):
        try:
            self.process.stdin.write(line + "\n")
            self.process.stdin.flush()
        except (BrokenPipeError, ValueError) as error:
            raise GameEnded("the game stopped reading: " + self.error_output()) from error

    def _next_record(self):
        line = self.process.stdout.readline()
        if not line:
            raise GameEnded("the game ended; stderr:\n" + self.error_output())
        # Sound and store records are frequent and uninteresting here: parse only what is read.
        if '"event":"state"' in line or '"event":"error"' in line or '"event":"end"' in line:
            record = json.loads(line)
            if record["event"] == "error":
                self.errors.append(record)
            return record
        return None

    def state(self):
        """Sends `state` and returns its record."""
        self.send("state")
        while True:
            record = self._next_record()
            if record is not None and record["event"] == "state":
                self.frame = round(record["t"] * 60.0)
                return record

    def wait_frames(self, frames):
        if frames > 0:
            self.send("wait %.6f" % (frames * FRAME))
            self.frame += frames

    def tap(self, x, y):
        """Finger down and up at (x, y) in points; the game runs one frame in between."""
        self.send("tap %.1f %.1f" % (x, y))
        self.frame += 1

    def drag(self, x1, y1, x2, y2, frames):
        self.send("drag %.1f %.1f %.1f %.1f %.6f" % (x1, y1, x2, y2, frames * FRAME))
        self.frame += frames

    def close(self):
        """Ends the run; returns its exit code."""
        try:
            self.send("quit")
            self.process.stdin.close()
        except GameEnded:
            pass
        try:
            for _ in self.process.stdout:
                pass
            code = self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            code = self.process.wait()
        self._watchdog.cancel()
        self._stderr_reader.join(timeout=5)
        return code

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.close()
