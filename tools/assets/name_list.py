"""Reading the project's lists of asset names (game/web/*.txt, the required-assets list).

One name a line; blank lines and lines starting with # are passed over, and white space around a
name is dropped.
"""

import pathlib


def read_names(list_path):
    names = []
    for line in pathlib.Path(list_path).read_text().splitlines():
        line = line.strip()
        if line and not line.startswith("#"):
            names.append(line)
    return names
