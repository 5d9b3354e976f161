#!/usr/bin/python3
"""Checks of the generated assets.

    check_assets.py required   --assets BUILD/assets --list assets/required.txt
    check_assets.py names-used --assets BUILD/assets --game game

`required`: every listed name exists with real content. Images: 1x and 2x both
decode, 2x has exactly twice the pixels of 1x, the sizes the layout fixes hold,
and the picture is not empty. Sounds: decode (sox) and are not silent, with
lengths that fit their use. Particle files: parse and name a texture that exists.
The font: an OpenType/TrueType file.

`names-used`: every asset file name that the game's C++ sources spell out as a
string literal is one the generator makes. Printf-style patterns are expanded
with the numbers the game formats them with (PATTERN_VALUES below).
"""

import argparse
import pathlib
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import pngread  # noqa: E402
from name_list import read_names  # noqa: E402

KINDS = ["Girl", "Boy", "Man", "Woman", "Man2", "Man3", "Woman2"]
FULL_SCREEN = (1024, 768)
# Backdrops drawn for the widest screens (2.53:1 at the full height) and cropped on narrower ones.
WIDE_SCREEN = (1946, 768)
HEAD_LAYERS = ["face", "nose", "mouth_1", "mouth_2", "mouth_3", "mouth_4", "White_Eyes_1",
               "White_Eyes_2", "Eyes", "Eyelash_1", "Eyelash_2", "Eyebrow", "Close_Eyes"]

# Numbers the game formats its name patterns with.
PATTERN_VALUES = {
    "Item_Desk_%d.png": list(range(1, 19)) + list(range(51, 56)) + list(range(104, 108)),
    "Big_Burger_%d.png": list(range(1, 19)),
    "Order_Step_%d.png": list(range(1, 19)),
    "Level_Box_%d.png": list(range(1, 71)),
    "LC_Star_%d.png": [1, 2, 3],
    "vocal_%d.mp3": [1, 2, 3],
    "fountain_0%d.png": [1, 2],
    "map_0%d_01.png": [1, 2, 3, 4, 5],
    "map_0%d_02.png": [1, 2, 3, 4, 5],
    **{f"map_0{k}_0%d.png": [1, 2] for k in range(1, 6)},
}
PATTERN = re.compile(r"%(?:0?\d*)?[dis]")
# Comments, string and character literals of C++, in source order: comments are
# skipped, so a file name mentioned in a comment is not taken for a use.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
ASSET_SUFFIX = re.compile(r"\.(?:png|mp3|plist|ttf)$")
FULL_NAME = re.compile(r"^[A-Za-z][A-Za-z0-9_%]*\.(?:png|mp3|plist|ttf)$")

# White shapes that the game or the particle system colours by multiplying.
SINGLE_COLOUR = {"Time_Circle.png", "Particle_Steam.png", "Particle_Sparkle.png", "Hand_Shadow.png"}

PLIST_KEYS = ["maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle",
              "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
              "sourcePositionVariancex", "sourcePositionVariancey", "startParticleSize",
              "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
              "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
              "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue",
              "startColorVarianceAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue",
              "finishColorAlpha", "rotationStart", "rotationEnd", "emitterType",
              "textureFileName"]
CONTINUOUS_EFFECTS = {"Ear_PartL.plist", "Ear_PartR.plist"}


def expected_size(name):
    """The 1x size the layout fixes for an image, or None when only a suggestion."""
    stem = name[:-4]
    if stem in ("MainScreen_BG1", "MainScreen_BG2", "Levels_BG1", "Desk_Panel"):
        return WIDE_SCREEN
    if stem == "GameOver_Bg" \
            or re.fullmatch(r"map_0[1-5]_0[12]", stem):
        return FULL_SCREEN
    return None


class Report:
    def __init__(self):
        self.failures = []
        self.checked = 0

    def fail(self, name, message):
        self.failures.append(f"{name}: {message}")


def visible_stats(png):
    """(pixels with alpha > 16, distinct colours among the visible pixels of a sample)."""
    visible = 0
    colours = set()
    step = max(1, png.width // 96)
    for y in range(png.height):
        alpha = png.alpha_row(y)
        visible += sum(1 for a in alpha if a > 16)
        if y % step == 0:
            for x in range(0, png.width, step):
                pixel = png.pixel(x, y)
                if pixel[3] > 16:
                    colours.add(pixel[:3])
    return visible, len(colours)


def has_pixel_data(raw, png):
    """False for an image whose every pixel byte is zero (fully transparent black); `raw` is
    the image's RGBA bytes."""
    return raw.count(0) != png.width * png.height * png.channels


def check_image(assets, name, report, detail_limit=300_000):
    sizes = {}
    for folder in ("1x", "2x"):
        path = assets / folder / name
        if not path.exists():
            report.fail(name, f"missing in {folder}/")
            return None
        data = path.read_bytes()
        try:
            # Every image is checked for structure (CRCs, exact inflated size); the smaller 1x
            # ones for what they show, the big ones for image data that is not blank.
            png, raw = pngread.decode(data)
            if folder == "1x" and png.width * png.height <= detail_limit:
                visible, colours = visible_stats(png)
                # Small layers (a nose on the shared head canvas) cover little of their
                # canvas, so the floor is a number of pixels, not a share.
                if visible < 40:
                    report.fail(name, f"{folder}: almost nothing visible ({visible} pixels)")
                if colours < 2 and name not in SINGLE_COLOUR:
                    report.fail(name, f"{folder}: a flat picture ({colours} colours)")
            elif not has_pixel_data(raw, png):
                report.fail(name, f"{folder}: blank image data")
        except pngread.PngError as error:
            report.fail(name, f"{folder}: {error}")
            return None
        sizes[folder] = (png.width, png.height)
    w, h = sizes["1x"]
    if sizes["2x"] != (2 * w, 2 * h):
        report.fail(name, f"2x is {sizes['2x']}, expected twice 1x {sizes['1x']}")
    want = expected_size(name)
    if want and (w, h) != want:
        report.fail(name, f"1x is {w}x{h}, the layout needs {want[0]}x{want[1]}")
    return sizes["1x"]


def sound_stats(path):
    result = subprocess.run(["sox", str(path), "-n", "stat"], capture_output=True, text=True)
    if result.returncode != 0:
        raise ValueError(result.stderr.strip().splitlines()[-1] if result.stderr else "sox failed")
    stats = {}
    for line in result.stderr.splitlines():
        if ":" in line:
            key, _, value = line.partition(":")
            try:
                stats[key.strip()] = float(value.split()[0])
            except (ValueError, IndexError):
                pass
    return stats


def read_or_report(assets, name, report, read, errors, failure):
    """`read` of the asset's path, or None after reporting it missing or `failure: error`."""
    path = assets / name
    if not path.exists():
        report.fail(name, "missing")
        return None
    try:
        return read(path)
    except errors as error:
        report.fail(name, f"{failure}: {error}")
        return None


def check_sound(assets, name, report):
    stats = read_or_report(assets, name, report, sound_stats, ValueError, "does not decode")
    if stats is None:
        return
    length = stats.get("Length (seconds)", 0.0)
    peak = stats.get("Maximum amplitude", 0.0)
    rms = stats.get("RMS     amplitude", stats.get("RMS amplitude", 0.0))
    if peak < 0.1 or rms < 0.005:
        report.fail(name, f"nearly silent (peak {peak:.3f}, RMS {rms:.4f})")
    if peak > 0.999:
        report.fail(name, f"clips (peak {peak:.3f})")
    if name == "BG.mp3":
        if not 30.0 <= length <= 61.0:
            report.fail(name, f"the music loop lasts {length:.1f} s, expected 30-60 s")
    elif name == "Title_Sound.mp3":
        if length > 4.0:
            report.fail(name, f"lasts {length:.1f} s, a title jingle should be short")
    elif length > 2.5:
        report.fail(name, f"an effect of {length:.1f} s is too long")
    elif length < 0.03:
        report.fail(name, f"lasts only {length:.3f} s")


def plist_values(path):
    """The top-level dict of an XML property list as {key: python value}."""
    root = ElementTree.parse(path).getroot()
    if root.tag != "plist" or len(root) != 1 or root[0].tag != "dict":
        raise ValueError("not a property list holding one dict")
    items = list(root[0])
    values = {}
    for key, value in zip(items[0::2], items[1::2]):
        if key.tag != "key":
            raise ValueError(f"expected <key>, found <{key.tag}>")
        if value.tag == "real":
            values[key.text] = float(value.text)
        elif value.tag == "integer":
            values[key.text] = int(value.text)
        elif value.tag == "string":
            values[key.text] = value.text or ""
        else:
            values[key.text] = value.text
    return values


def check_plist(assets, name, report):
    errors = (ElementTree.ParseError, ValueError, TypeError)
    values = read_or_report(assets, name, report, plist_values, errors, "does not parse")
    if values is None:
        return
    missing = [k for k in PLIST_KEYS if k not in values]
    if missing:
        report.fail(name, f"lacks keys {', '.join(missing)}")
        return
    texture = values["textureFileName"]
    if "/" in texture or not texture.endswith(".png"):
        report.fail(name, f"texture {texture!r} must be a plain PNG file name")
    elif not ((assets / "1x" / texture).exists() and (assets / "2x" / texture).exists()):
        report.fail(name, f"names texture {texture}, which was not generated")
    duration = values["duration"]
    if name in CONTINUOUS_EFFECTS:
        if duration != -1:
            report.fail(name, f"a continuous effect needs duration -1, has {duration}")
    elif not 0 < duration <= 1.5:
        report.fail(name, f"a burst must last 0..1.5 s, has {duration}")
    if not 0 < values["maxParticles"] <= 60:
        report.fail(name, f"maxParticles {values['maxParticles']} (keep it within 1..60)")
    if values["emitterType"] != 0:
        report.fail(name, "only gravity emitters (emitterType 0) are used")
    for key in PLIST_KEYS:
        if key.startswith(("startColor", "finishColor")) and not 0 <= values[key] <= 1:
            report.fail(name, f"{key} = {values[key]} is outside 0..1")


def check_font(assets, name, report):
    path = assets / name
    if not path.exists():
        report.fail(name, "missing")
        return
    head = path.read_bytes()[:4]
    if head not in (b"OTTO", b"\x00\x01\x00\x00", b"true"):
        report.fail(name, "not an OpenType/TrueType font file")


def check_shared_canvases(sizes, report):
    """Layers drawn to stack on one anchor must share one canvas."""
    for kind in KINDS:
        layers = [f"{kind}_{layer}.png" for layer in HEAD_LAYERS]
        if kind == "Girl":
            layers.append("Girl_hair.png")
        found = {n: sizes[n] for n in layers if n in sizes}
        if len(set(found.values())) > 1:
            report.fail(f"{kind} head", f"layers differ in size: {found}")
    for family in ("Item_Desk", "Big_Burger", "Order_Step"):
        found = {sizes[f"{family}_{n}.png"] for n in range(1, 19) if f"{family}_{n}.png" in sizes}
        if len(found) > 1:
            report.fail(family, f"ingredient views differ in size: {sorted(found)}")
    boxes = {sizes[n] for n in sizes if n.startswith("Level_Box_") or n == "Lock_Box.png"}
    if len(boxes) > 1:
        report.fail("Level_Box", f"level buttons differ in size: {sorted(boxes)}")


def alpha_at(png, x, y):
    return png.pixel(x, y)[3]


def check_layout_details(assets, report):
    """Transparency and tint rules that the scene's layout depends on."""
    desk = assets / "1x" / "Desk_Panel.png"
    if desk.exists():
        png = pngread.read(desk)
        # Design y is up: the customer shows through above the counter top (y ~ 260),
        # the counter is solid below it.
        for x in (100, 845, 1590):
            if alpha_at(png, x, 768 - 500) > 10:
                report.fail("Desk_Panel.png", f"not transparent above the counter at x {x}")
            if alpha_at(png, x, 768 - 200) < 250:
                report.fail("Desk_Panel.png", f"not opaque on the counter at x {x}")
    for name in ("Order_Scroll.png", "Time_Scroll.png"):
        path = assets / "1x" / name
        if not path.exists():
            continue
        png = pngread.read(path)
        total = count = 0
        for y in range(png.height):
            for x in range(png.width):
                r, g, b, a = png.pixel(x, y)
                if a > 200:
                    total += (r + g + b) / 3
                    count += 1
        if count == 0 or total / count < 190:
            report.fail(name, "must be light (white or light grey) so the colour tint shows")
    overlay = assets / "1x" / "GameOver_Bg.png"
    if overlay.exists():
        png = pngread.read(overlay)  # structure only; size checked above


def run_required(assets, list_path):
    report = Report()
    sizes = {}
    for name in read_names(list_path):
        report.checked += 1
        suffix = pathlib.Path(name).suffix
        if suffix == ".png":
            size = check_image(assets, name, report)
            if size:
                sizes[name] = size
        elif suffix == ".mp3":
            check_sound(assets, name, report)
        elif suffix == ".plist":
            check_plist(assets, name, report)
        elif suffix == ".ttf":
            check_font(assets, name, report)
        else:
            report.fail(name, "unknown kind of asset")
    check_shared_canvases(sizes, report)
    check_layout_details(assets, report)
    return report


def literals_in(game_dir):
    """(file, literal) for every asset-looking string literal in the C++ sources."""
    found = []
    for source in sorted(pathlib.Path(game_dir).rglob("*")):
        if source.suffix not in (".cpp", ".cc", ".h", ".hpp"):
            continue
        text = source.read_text(errors="replace")
        for match in TOKEN.finditer(text):
            literal = match.group(1)
            if literal and ASSET_SUFFIX.search(literal):
                found.append((source, literal))
    return found


def expand(literal):
    """The file names a literal stands for, or None when its pattern is unknown."""
    if literal in PATTERN_VALUES:
        return [PATTERN.sub(str(v), literal, count=1) for v in PATTERN_VALUES[literal]]
    if "%s" in literal and literal.count("%") == 1:
        return [literal.replace("%s", kind) for kind in KINDS]
    if PATTERN.search(literal):
        return None
    if literal.startswith("_"):  # a suffix joined to a customer kind's prefix
        return [kind + literal for kind in KINDS]
    return [literal]


def all_generated(assets):
    names = {p.name for p in (pathlib.Path(assets) / "1x").glob("*.png")}
    names |= {p.name for p in pathlib.Path(assets).glob("*") if p.is_file()}
    return names


def generated(assets, name):
    if name.endswith(".png"):
        return (assets / "1x" / name).exists() and (assets / "2x" / name).exists()
    return (assets / name).exists()


def run_names_used(assets, game_dir):
    report = Report()
    if not pathlib.Path(game_dir).is_dir():
        print(f"names-used: no game sources at {game_dir}; nothing to check")
        return report
    made = all_generated(assets)
    for source, literal in literals_in(game_dir):
        report.checked += 1
        where = f"{source.name}: \"{literal}\""
        if not FULL_NAME.match(literal) and not literal.startswith("_"):
            # The tail of a name the code joins together ("Level_Box_" + n + ".png"):
            # some generated file must end with it.
            if not any(n.endswith(literal) for n in made):
                report.fail(where, "no generated file ends with this name fragment")
            continue
        names = expand(literal)
        if names is None:
            report.fail(where, "a name pattern without known values; add it to PATTERN_VALUES")
            continue
        if literal.startswith("_") or "%s" in literal:
            if not any(generated(assets, n) for n in names):
                report.fail(where, "no customer kind has this image")
            continue
        missing = [n for n in names if not generated(assets, n)]
        if missing:
            report.fail(where, f"names files the generator does not make: {', '.join(missing[:8])}")
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("check", choices=["required", "names-used"])
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--list", type=pathlib.Path)
    parser.add_argument("--game", type=pathlib.Path)
    options = parser.parse_args()
    if options.check == "required":
        report = run_required(options.assets, options.list)
    else:
        report = run_names_used(options.assets, options.game)
    for failure in report.failures:
        print(f"FAIL {failure}")
    print(f"{options.check}: {report.checked} names checked, {len(report.failures)} problems")
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
