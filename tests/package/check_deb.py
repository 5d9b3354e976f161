#!/usr/bin/env python3
"""Checks the desktop game's Debian package: its dependencies, the files it installs, the
desktop entry and AppStream metainfo (with Debian's validators), lintian (no error and no
warning), and a headless run of the
installed binary from a temporary root, from the title to the level map, with the assets it
finds in the package (the build's own asset folder is hidden from that run).

    check_deb.py DEB BUILT_ASSET_DIR WORK_DIR
"""
import json
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from checklist import run_checks  # noqa: E402

APP_ID = "com.burgercounter.game"
# The font the package links to instead of shipping a copy (from its dependency).
SYSTEM_FONT = "usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256, 512]


def run(*command, **options):
    done = subprocess.run(command, capture_output=True, text=True, **options)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(map(str, command))} failed ({done.returncode}):\n"
                             f"{done.stdout}{done.stderr}")
    return done.stdout


def check_dependencies(deb, **_):
    depends = run("dpkg-deb", "-f", str(deb), "Depends")
    names = {part.strip().split(" ")[0] for part in depends.replace("|", ",").split(",")}
    wanted = {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0",
              "libstdc++6", "libc6", "fonts-dejavu-core", "fonts-comic-neue"}
    assert wanted <= names, f"Depends lacks {sorted(wanted - names)}: {depends}"
    assert run("dpkg-deb", "-f", str(deb), "Package").strip() == "burger-counter"


def check_files(root, **_):
    usr = root / "usr"
    expected = [
        usr / "games/burger-counter",
        usr / "share/man/man6/burger-counter.6.gz",
        usr / "share/burger-counter/BG.mp3",
        usr / "share/burger-counter/Coin_Part.plist",
        usr / f"share/applications/{APP_ID}.desktop",
        usr / f"share/metainfo/{APP_ID}.metainfo.xml",
        usr / f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
        usr / "share/doc/burger-counter/copyright",
        usr / "share/doc/burger-counter/changelog.gz",
    ] + [usr / f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES]
    missing = [str(p.relative_to(root)) for p in expected if not p.is_file()]
    assert not missing, f"not installed: {missing}"
    assert not (usr / "bin").exists(), "a games package keeps its program in /usr/games"
    font = usr / "share/burger-counter/Runners.ttf"
    assert font.is_symlink(), "the font is linked from fonts-comic-neue, not copied"
    assert (font.parent / font.readlink()).resolve() == (root / SYSTEM_FONT).resolve(), \
        f"the font links to {font.readlink()}"
    desktop = (usr / f"share/applications/{APP_ID}.desktop").read_text()
    assert "\nExec=/usr/games/burger-counter\n" in desktop, "the desktop entry runs another path"
    for image_set in ("1x", "2x"):
        pngs = list((usr / "share/burger-counter" / image_set).rglob("*.png"))
        assert len(pngs) > 100, f"only {len(pngs)} images in {image_set}"
    stray = [str(p.relative_to(root)) for p in (usr / "share/burger-counter").rglob("*")
             if p.name.startswith(".") or p.name == "CMakeFiles" or p.suffix in (".cmake", ".stamp")]
    assert not stray, f"build files in the package: {stray[:5]}"
    for s in ICON_SIZES:
        png = usr / f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png"
        header = png.read_bytes()[16:24]
        size = (int.from_bytes(header[:4], "big"), int.from_bytes(header[4:], "big"))
        assert size == (s, s), f"{png.name} at {s}: {size}"


def check_validators(root, **_):
    run("desktop-file-validate", str(root / f"usr/share/applications/{APP_ID}.desktop"))
    run("appstreamcli", "validate", "--no-net", "--explain",
        str(root / f"usr/share/metainfo/{APP_ID}.metainfo.xml"))


def check_lintian(deb, **_):
    # Errors and warnings fail; the informational tags are listed for the record.
    done = subprocess.run(["lintian", "--info", "--fail-on", "error,warning", str(deb)],
                          capture_output=True, text=True)
    print(done.stdout, end="")
    assert done.returncode == 0, f"lintian ({done.returncode}):\n{done.stdout}{done.stderr}"


def check_installed_binary_plays(root, built_assets, work, **_):
    data = work / "data"
    shutil.rmtree(data, ignore_errors=True)
    script = "wait 2.6\ntap 820 180\nwait 1\nstate\nquit\n"
    binary = root / "usr/games/burger-counter"
    # The font comes from the package's dependency, installed on this machine.
    (root / SYSTEM_FONT).parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile("/" + SYSTEM_FONT, root / SYSTEM_FONT)
    # In a mount namespace of its own, an empty folder covers the build's assets, so the run
    # must take the package's.
    hidden = f"mount -t tmpfs none '{built_assets}' && exec \"$0\" \"$@\""
    command = ["unshare", "--mount", "sh", "-c", hidden, str(binary), "--headless",
               "--data-dir", str(data), "--script", "-"]
    if not Path(built_assets).is_dir():
        command = [str(binary), "--headless", "--data-dir", str(data), "--script", "-"]
    done = subprocess.run(command, input=script, capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, f"exit {done.returncode}:\n{done.stdout[-2000:]}{done.stderr}"
    records = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
    scenes = [r["name"] for r in records if r["event"] == "scene"]
    assert scenes == ["HelloWorld", "Level_Screen"], f"scenes {scenes}"
    state = [r for r in records if r["event"] == "state"][-1]
    assert state["scene"] == "Level_Screen" and state["Unlocked_Levels"] == [1], state
    complaints = [r for r in records if r["event"] == "log" and r["level"] in ("warning", "error")]
    assert not complaints, f"the run complained: {complaints[:3]}"
    assert (data / "progress.store").is_file(), "no progress was stored"


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    deb, built_assets, work = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    root = work / "root"
    shutil.rmtree(root, ignore_errors=True)
    root.mkdir(parents=True)
    run("dpkg", "-x", str(deb), str(root))
    checks = [check_dependencies, check_files, check_validators, check_lintian,
              check_installed_binary_plays]
    return run_checks("package", checks, (AssertionError, subprocess.TimeoutExpired), deb=deb,
                      root=root, built_assets=built_assets, work=work)


if __name__ == "__main__":
    sys.exit(main())
