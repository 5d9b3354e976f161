#!/usr/bin/env python3
"""Checks the built Android app with Debian's SDK tools: the signature verifies, the archive is
aligned with its resource table stored, the manifest names the package, the launchable
activity, landscape and the minimum system; the dex code's host activity has exactly the static methods the game's native side looks up (read from the
game's bridge source, so a renamed method on either side fails); the bundled site is the
browser build, byte for byte.

    check_apk.py APK SITE_DIR BRIDGE_SOURCE
"""
import re
import subprocess
import sys
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from checklist import run_checks  # noqa: E402

PACKAGE = "com.burgercounter.game"
ACTIVITY = PACKAGE + ".HostActivity"
ACTIVITY_DESCRIPTOR = "L" + ACTIVITY.replace(".", "/") + ";"
MIN_SDK = "23"
SITE_PREFIX = "assets/site/"


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed:\n{done.stdout}{done.stderr}")
    return done.stdout


def host_methods_the_game_looks_up(source_text):
    """(name, signature) of every host method the bridge source calls.

    Each helper that takes a method name looks it up with one fixed signature; each call of a
    helper with a literal names one host method."""
    helpers = dict(re.findall(
        r'\b(\w+)\(const char\* method[^)]*\)\s*\{[^}]*?'
        r'find_static_method\(\s*\w+\s*,\s*kHostActivityClass\s*,\s*method\s*,\s*"([^"]+)"\s*\)',
        source_text, re.S))
    if not helpers:
        raise AssertionError("no look-up helpers found in the bridge source")
    calls = set()
    for helper, signature in helpers.items():
        for name in re.findall(r'\b' + helper + r'\(\s*"(\w+)"', source_text):
            calls.add((name, signature))
    return calls


def static_methods_in_dex(dexdump_text, descriptor):
    """(name, signature, access) of the class's static methods, its static initialiser aside."""
    start = dexdump_text.find(f"Class descriptor  : '{descriptor}'")
    if start < 0:
        raise AssertionError(f"{descriptor} is not in the dex code")
    end = dexdump_text.find("Class descriptor", start + 1)
    block = dexdump_text[start:end if end > 0 else len(dexdump_text)]
    # Static methods are among the direct methods (fields come before, virtual methods after).
    direct = block.find("Direct methods")
    virtual = block.find("Virtual methods")
    if direct < 0 or virtual < direct:
        raise AssertionError(f"unexpected dexdump layout for {descriptor}")
    block = block[direct:virtual]
    methods = re.findall(
        r"name\s+: '([^']+)'\s*\n\s*type\s+: '([^']+)'\s*\n\s*access\s+: 0x[0-9a-f]+ \(([^)]*)\)",
        block)
    return {(name, sig, access) for name, sig, access in methods
            if "STATIC" in access.split() and name != "<clinit>"}


def check_signature(apk, **_):
    output = run("apksigner", "verify", "--verbose", str(apk))
    assert "Verifies" in output, output
    assert re.search(r"v2 scheme \(APK Signature Scheme v2\): true", output), output


def check_alignment(apk, **_):
    # Systems from Android 11 refuse an app for API 30+ whose resource table is compressed or
    # not aligned to 4 bytes.
    run("zipalign", "-c", "-p", "4", str(apk))
    with zipfile.ZipFile(apk) as z:
        assert z.getinfo("resources.arsc").compress_type == zipfile.ZIP_STORED, \
            "resources.arsc is compressed"


def check_badging(apk, **_):
    badging = run("aapt", "dump", "badging", str(apk))
    expected = [
        f"package: name='{PACKAGE}'",
        f"launchable-activity: name='{ACTIVITY}'",
        f"sdkVersion:'{MIN_SDK}'",
        # The level app stores require of new apps: the window draws edge to edge.
        "targetSdkVersion:'35'",
        "uses-feature: name='android.hardware.screen.landscape'",
    ]
    missing = [line for line in expected if line not in badging]
    assert not missing, f"aapt dump badging lacks {missing}:\n{badging}"
    # The activity asks for landscape (6: either way up, by the sensor).
    manifest = run("aapt", "dump", "xmltree", str(apk), "AndroidManifest.xml")
    assert re.search(r"android:screenOrientation\([^)]*\)=\(type 0x10\)0x6\b", manifest), manifest


def check_host_methods(apk, bridge_source, **_):
    wanted = host_methods_the_game_looks_up(Path(bridge_source).read_text())
    assert len(wanted) == 11, f"the bridge source names {len(wanted)} host methods: {wanted}"
    found = static_methods_in_dex(run("dexdump", "-l", "plain", str(apk)), ACTIVITY_DESCRIPTOR)
    not_public = sorted(name for name, _, access in found if "PUBLIC" not in access.split())
    assert not not_public, f"host methods that are not public: {not_public}"
    have = {(name, sig) for name, sig, _ in found}
    assert have == wanted, (f"HostActivity's static methods differ from the game's look-ups:\n"
                            f"  missing in the app: {sorted(wanted - have)}\n"
                            f"  not looked up by the game: {sorted(have - wanted)}")


def check_site(apk, site, **_):
    site = Path(site)
    # (The app leaves out the build's gzip copies and the brotli copies of the asset packages.)
    on_disk = {p.relative_to(site).as_posix(): p for p in site.rglob("*")
               if p.is_file() and p.suffix != ".gz" and not p.name.endswith(".data.br")}
    with zipfile.ZipFile(apk) as z:
        packed = {i.filename[len(SITE_PREFIX):]: i for i in z.infolist()
                  if i.filename.startswith(SITE_PREFIX) and not i.is_dir()}
        assert set(packed) == set(on_disk), (
            f"files only in the app: {sorted(set(packed) - set(on_disk))}; "
            f"only in the browser build: {sorted(set(on_disk) - set(packed))}")
        different = [name for name, path in sorted(on_disk.items())
                     if z.read(packed[name]) != path.read_bytes()]
    assert not different, f"files that differ from the browser build: {different}"
    assert "index.html" in packed and "burger-counter.wasm" in packed
    assert "burger-counter.wasm.br" in packed and "burger-counter.js.br" in packed, \
        "the app's page handler has no compressed copies of the game's code to send"


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    apk, site, bridge_source = sys.argv[1:]
    checks = [check_signature, check_alignment, check_badging, check_host_methods, check_site]
    return run_checks("android", checks, apk=apk, site=site, bridge_source=bridge_source)


if __name__ == "__main__":
    sys.exit(main())
