"""The browser build's staged packages: the title's list and the map's and level 1's list
together hold everything the headless game asks for from the title through level 1 (won, lost,
paused), so that PLAY, once those two packages are in, never shows a missing picture."""

import os
import pathlib
import subprocess
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
done = subprocess.run([sys.executable, str(REPO / "tools" / "web" / "staged_assets.py"), "check",
                       os.environ["BC_BINARY"], os.environ["BC_ASSET_DIR"]],
                      capture_output=True, text=True, timeout=280)
print(done.stdout + done.stderr, end="")
sys.exit(done.returncode)
