"""The seven customers, each a rig of separately drawn parts.

Head layers (face, nose, mouths, eye whites, pupils, lashes, brows, closed lids,
the Girl's hair) share one 230 x 260 canvas whose bottom centre is the neck: the
game places them all with anchor (0.5, 0) on the same point, so they stack
exactly. The chest is drawn around its anchor (0.5, a) at the same neck point,
with the shoulder joints where the arms hang. An arm (`_shoulder`) hangs
straight down from its joint at 10% below its top; the game turns it -20 / +20
degrees (idle) and -40 / +40 (impatient), and its wrist then lands on the hand
points, so the arm length is the distance from the joint to the hand point.
Hands hang from their wrist at 10% below their top. The counter covers the
customer below design y ~255, so bodies are drawn down to about y 230.

SVG y grows downwards inside an image; design y (used in comments) grows up.
"""

import math

from jobs import Image
from svgkit import (OUTLINE, circle, darker, document, ellipse, group, highlight_ellipse, lighter,
                    path, poly_d, rect, shadowed, smooth_d, blob_points, fmt, mix)

HEAD_W, HEAD_H = 230, 260
CX = HEAD_W / 2           # the neck's x in the head canvas
HEAD_CY = 168             # centre of the skull
EYE_Y = 172
EYE_DX = 27
EAR_DX = 66               # the ears sit where the steam comes out (design +-68, 70 up)
EAR_Y = 190
CHEST_W = 240
HAND_W, HAND_H = 38, 46

# Skin tones, hair, clothes, and the rig geometry the game's placement implies:
#   shoulders: joint offset from the neck (x, down) in points
#   arm: joint-to-wrist length; chest_anchor: anchor y of the chest image
#   brow_lift: the game places this kind's eyebrows higher by this many points
KINDS = {
    "Girl": dict(skin="#ffd8b8", hair="#8a4521", eyes="#4a2c1a", top="#ff6fa8", trim="#ffffff",
                 sleeve="short", shoulders=(55, 43), arm=71, chest_anchor=0.9, brow_lift=0,
                 lashes=True, cheeks=True, head=(64, 72), jaw=0.78),
    "Boy": dict(skin="#f1bf8c", hair="#3f2614", eyes="#2e3a5a", top="#3d8fe0", trim="#ffd54a",
                sleeve="long", shoulders=(40, 23), arm=62, chest_anchor=0.95, brow_lift=0,
                lashes=False, cheeks=True, head=(64, 72), jaw=0.8),
    "Man": dict(skin="#c68a5a", hair="#24170f", eyes="#2a1a10", top="#43a85a", trim="#e53935",
                sleeve="long", shoulders=(45, 33), arm=61, chest_anchor=0.9, brow_lift=0,
                lashes=False, cheeks=False, head=(66, 76), jaw=0.9),
    "Woman": dict(skin="#ffe1c9", hair="#f2c04a", eyes="#2f6f4f", top="#e8384f", trim="#ffd1dc",
                  sleeve="long", shoulders=(45, 26), arm=61, chest_anchor=0.9, brow_lift=0,
                  lashes=True, cheeks=True, head=(64, 74), jaw=0.8),
    "Man2": dict(skin="#f3c7a4", hair="#e9e9ef", eyes="#3a5a7a", top="#8a5a3a", trim="#ffffff",
                 sleeve="long", shoulders=(45, 33), arm=61, chest_anchor=0.95, brow_lift=0,
                 lashes=False, cheeks=True, head=(66, 76), jaw=0.92),
    "Man3": dict(skin="#8b5a3c", hair="#1a120d", eyes="#1e120a", top="#ffc22e", trim="#ff7043",
                 sleeve="short", shoulders=(45, 33), arm=61, chest_anchor=0.95, brow_lift=0,
                 lashes=False, cheeks=False, head=(65, 75), jaw=0.88),
    "Woman2": dict(skin="#f6d0b4", hair="#c9c8d6", eyes="#4a4a6a", top="#8c5cc8", trim="#efe6ff",
                   sleeve="long", shoulders=(45, 26), arm=61, chest_anchor=0.8, brow_lift=10,
                   lashes=True, cheeks=True, head=(64, 74), jaw=0.84),
}


def skin_shade(kind):
    return darker(KINDS[kind]["skin"], 0.18)


# ---------------------------------------------------------------- head helpers

def head_outline(kind):
    """The face shape: round skull, a chin narrowing by the kind's jaw factor."""
    rx, ry = KINDS[kind]["head"]
    jaw = KINDS[kind]["jaw"]
    pts = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        x, y = math.cos(a), math.sin(a)
        if y > 0:  # lower half narrows towards the chin
            x *= 1 - (1 - jaw) * y * y
        pts.append((CX + rx * x, HEAD_CY + ry * y))
    return smooth_d(pts, True)


def ears(kind):
    s, sh = KINDS[kind]["skin"], skin_shade(kind)
    out = ""
    for side in (-1, 1):
        x = CX + side * EAR_DX
        out += ellipse(x, EAR_Y, 12, 15, s, 3)
        out += path(f"M{x - side * 2},{EAR_Y - 7} C{x + side * 6},{EAR_Y - 4} {x + side * 6},"
                    f"{EAR_Y + 5} {x - side * 1},{EAR_Y + 8}", "none", 2.2, sh)
    return out


def neck(kind):
    s = KINDS[kind]["skin"]
    return (rect(CX - 18, 220, 36, 44, skin_shade(kind), rx=6, sw=3)
            + rect(CX - 14, 240, 28, 24, s, rx=6, sw=0, extra='fill-opacity="0.35"'))


def cheeks(kind):
    if not KINDS[kind]["cheeks"]:
        return ""
    return "".join(ellipse(CX + side * 42, 204, 11, 7, "#ff8f8f", 0, extra='fill-opacity="0.45"')
                   for side in (-1, 1))


def face_base(kind, behind="", front=""):
    s = KINDS[kind]["skin"]
    rx, ry = KINDS[kind]["head"]
    return (behind + neck(kind) + ears(kind)
            + path(head_outline(kind), s, 3.2)
            + highlight_ellipse(CX - 26, HEAD_CY - 40, 22, 12, 0.25, -20)
            + cheeks(kind) + front)


# hair and facial hair, drawn inside the face layer (all kinds but the Girl's
# fringe and pigtails, which are their own top layer)

def hair_cap(color, top, brow_line, rx, spikes=0, part=None):
    """A cap of hair over the skull down to `brow_line`, optionally spiky."""
    pts = []
    n = 15
    for i in range(n):
        a = math.pi + math.pi * i / (n - 1)
        r = 1.0 + (0.12 if spikes and i % 2 else 0.0)
        pts.append((CX + rx * r * math.cos(a), HEAD_CY + (HEAD_CY - top) * r * math.sin(a)))
    d = smooth_d(pts + [(CX + rx - 4, brow_line), (CX + 24, brow_line - 8),
                        (CX - 30, brow_line - 4), (CX - rx + 4, brow_line)], True, 0.45)
    out = path(d, color, 3.2) + highlight_ellipse(CX - 20, top + 18, 20, 7, 0.3, -12)
    if part:
        out += path(part, "none", 2.2, darker(color, 0.3))
    return out


def face_girl(kind):
    hair = KINDS[kind]["hair"]
    behind = path(smooth_d(blob_points(CX, HEAD_CY - 4, 76, 80, 16, 0.03), True), hair, 3.2)
    return face_base(kind, behind)


def face_boy(kind):
    hair = KINDS[kind]["hair"]
    spikes = []
    for i in range(11):
        a = math.pi + math.pi * i / 10
        r = 74 if i % 2 == 0 else 62
        spikes.append((CX + 70 * (r / 68) * math.cos(a), HEAD_CY - 10 + 76 * (r / 68) * math.sin(a)))
    cap = smooth_d(spikes + [(CX + 64, 150), (CX + 30, 128), (CX - 10, 134), (CX - 64, 150)],
                   True, 0.3)
    front = path(cap, hair, 3.2) + highlight_ellipse(CX - 18, 104, 18, 6, 0.25, -15)
    return face_base(kind, "", front)


def face_man(kind):
    hair = KINDS[kind]["hair"]
    front = hair_cap(hair, 90, 132, 68,
                     part=f"M{CX - 22},{96} C{CX - 26},{110} {CX - 28},{120} {CX - 30},{130}")
    front += "".join(rect(CX + side * 64 - 5, 150, 10, 26, hair, rx=4, sw=2.2) for side in (-1, 1))
    # a hint of stubble along the jaw
    front += path(f"M{CX - 52},{214} C{CX - 36},{244} {CX + 36},{244} {CX + 52},{214}", "none", 0,
                  extra=f'stroke="{darker(KINDS[kind]["skin"], 0.12)}" stroke-width="10" '
                        f'stroke-opacity="0.35"')
    return face_base(kind, "", front)


def face_woman(kind):
    hair = KINDS[kind]["hair"]
    behind = path(f"M{CX - 80},{230} C{CX - 92},{150} {CX - 76},{84} {CX},{84} "
                  f"C{CX + 76},{84} {CX + 92},{150} {CX + 80},{230} C{CX + 60},{240} {CX + 44},{236} "
                  f"{CX + 40},{220} L{CX - 40},{220} C{CX - 44},{236} {CX - 60},{240} {CX - 80},{230} Z",
                  hair, 3.2)
    fringe = path(f"M{CX - 68},{158} C{CX - 72},{110} {CX - 40},{90} {CX + 4},{92} "
                  f"C{CX + 50},{94} {CX + 72},{118} {CX + 68},{160} C{CX + 56},{132} {CX + 30},{118} "
                  f"{CX - 6},{116} C{CX - 30},{124} {CX - 50},{136} {CX - 68},{158} Z", hair, 3.2)
    fringe += path(f"M{CX - 20},{100} C{CX},{104} {CX + 30},{110} {CX + 48},{124}", "none", 2.2,
                   darker(hair, 0.3))
    fringe += highlight_ellipse(CX - 30, 104, 18, 6, 0.35, -20)
    studs = "".join(circle(CX + side * EAR_DX, EAR_Y + 14, 4.5, "#ffffff", 2) for side in (-1, 1))
    return face_base(kind, behind, fringe + studs)


def face_man2(kind):
    hair = KINDS[kind]["hair"]
    sides = "".join(path(f"M{CX + side * 52},{128} C{CX + side * 72},{134} {CX + side * 76},{162} "
                         f"{CX + side * 70},{180} C{CX + side * 62},{172} {CX + side * 58},{150} "
                         f"{CX + side * 50},{140} Z", hair, 3) for side in (-1, 1))
    beard = path(f"M{CX - 62},{186} C{CX - 66},{226} {CX - 40},{262} {CX},{262} "
                 f"C{CX + 40},{262} {CX + 66},{226} {CX + 62},{186} C{CX + 50},{206} {CX + 30},{214} "
                 f"{CX},{212} C{CX - 30},{214} {CX - 50},{206} {CX - 62},{186} Z", hair, 3.2)
    beard += path(f"M{CX - 30},{236} C{CX - 24},{246} {CX - 14},{250} {CX - 8},{252}", "none", 2,
                  "#b8b8c8")
    beard += path(f"M{CX + 30},{236} C{CX + 24},{246} {CX + 14},{250} {CX + 8},{252}", "none", 2,
                  "#b8b8c8")
    shine = highlight_ellipse(CX - 18, 110, 22, 10, 0.5, -20)
    return face_base(kind, "", sides + shine + beard)


def face_man3(kind):
    hair = KINDS[kind]["hair"]
    puff = smooth_d(blob_points(CX, 118, 80, 52, 22, 0.07), True)
    front = (path(puff, hair, 3.2)
             + "".join(path(f"M{CX + dx - 7},{104 + dy} C{CX + dx - 4},{96 + dy} {CX + dx + 4},{96 + dy} "
                            f"{CX + dx + 7},{104 + dy}", "none", 0,
                            extra=f'stroke="{lighter(hair, 0.25)}" stroke-width="3" stroke-linecap="round"')
                       for dx, dy in [(-40, 4), (-16, -14), (14, -16), (40, 2), (-2, 6), (26, 14)]))
    goatee = path(f"M{CX - 14},{236} C{CX - 12},{248} {CX + 12},{248} {CX + 14},{236} "
                  f"C{CX + 6},{240} {CX - 6},{240} {CX - 14},{236} Z", hair, 2.2)
    return face_base(kind, "", front + goatee)


def face_woman2(kind):
    hair = KINDS[kind]["hair"]
    bun = (circle(CX, 78, 30, hair, 3.2)
           + path(f"M{CX - 18},{66} C{CX - 6},{58} {CX + 10},{60} {CX + 20},{72}", "none", 2.2,
                  darker(hair, 0.25)))
    cap = hair_cap(hair, 94, 136, 70,
                   part=f"M{CX},{96} C{CX - 4},{108} {CX - 2},{120} {CX},{132}")
    curls = "".join(circle(CX + side * 66, y, 11, hair, 2.6)
                    for side in (-1, 1) for y in (150, 168))
    pearls = "".join(circle(CX + side * EAR_DX, EAR_Y + 15, 5, "#fffaf0", 2) for side in (-1, 1))
    return face_base(kind, bun, cap + curls + pearls)


FACES = {"Girl": face_girl, "Boy": face_boy, "Man": face_man, "Woman": face_woman,
         "Man2": face_man2, "Man3": face_man3, "Woman2": face_woman2}


def nose(kind):
    sh = skin_shade(kind)
    if kind in ("Man", "Man2"):
        return (ellipse(CX, 196, 11, 10, KINDS[kind]["skin"], 0)
                + path(f"M{CX - 11},{196} C{CX - 12},{206} {CX - 4},{208} {CX},{206} "
                       f"C{CX + 4},{208} {CX + 12},{206} {CX + 11},{196}", "none", 2.6, sh)
                + highlight_ellipse(CX - 3, 192, 4, 3, 0.4))
    return (path(f"M{CX - 7},{200} C{CX - 5},{205} {CX + 5},{205} {CX + 7},{200}", "none", 2.6, sh)
            + highlight_ellipse(CX - 1, 194, 3, 2.2, 0.35))


MOUTH_Y = 220


def mouth(kind, mood):
    y = MOUTH_Y + (6 if kind == "Man2" else 0)
    dark, tongue = "#7a1e22", "#ff7a86"
    if mood == 1:  # neutral: a small content smile
        return path(f"M{CX - 13},{y - 2} C{CX - 6},{y + 5} {CX + 6},{y + 5} {CX + 13},{y - 2}",
                    "none", 3.4)
    if mood == 2:  # displeased: a flat frown
        return path(f"M{CX - 14},{y + 5} C{CX - 6},{y - 3} {CX + 6},{y - 3} {CX + 14},{y + 5}",
                    "none", 3.4)
    if mood == 3:  # impatient: a wide grimace through clenched teeth
        body = (f"M{CX - 20},{y - 4} C{CX - 8},{y - 9} {CX + 8},{y - 9} {CX + 20},{y - 4} "
                f"C{CX + 22},{y + 8} {CX + 12},{y + 12} {CX},{y + 12} C{CX - 12},{y + 12} "
                f"{CX - 22},{y + 8} {CX - 20},{y - 4} Z")
        teeth = (rect(CX - 15, y - 4, 30, 12, "#ffffff", rx=3, sw=1.6)
                 + path(f"M{CX - 15},{y + 2} L{CX + 15},{y + 2} M{CX - 5},{y - 4} L{CX - 5},{y + 8} "
                        f"M{CX + 5},{y - 4} L{CX + 5},{y + 8}", "none", 1.4))
        return path(body, dark, 3.2) + teeth
    # smiling: a big open smile with a tongue
    body = (f"M{CX - 22},{y - 6} C{CX - 10},{y - 2} {CX + 10},{y - 2} {CX + 22},{y - 6} "
            f"C{CX + 20},{y + 16} {CX + 8},{y + 22} {CX},{y + 22} C{CX - 8},{y + 22} "
            f"{CX - 20},{y + 16} {CX - 22},{y - 6} Z")
    return (path(body, dark, 3.2)
            + path(f"M{CX - 10},{y + 16} C{CX - 6},{y + 8} {CX + 6},{y + 8} {CX + 10},{y + 16} "
                   f"C{CX + 6},{y + 21} {CX - 6},{y + 21} {CX - 10},{y + 16} Z", tongue, 0)
            + path(f"M{CX - 18},{y - 4} C{CX - 8},{y} {CX + 8},{y} {CX + 18},{y - 4} L{CX + 16},{y + 2} "
                   f"C{CX + 6},{y + 4} {CX - 6},{y + 4} {CX - 16},{y + 2} Z", "#ffffff", 0))


def eye_centres():
    return [(CX - EYE_DX, EYE_Y), (CX + EYE_DX, EYE_Y)]


def angry_cut(x, side):
    """The slanted top of an angry eye: low at the inner corner (towards the nose)."""
    inner_x = x - side * 17
    outer_x = x + side * 17
    return (inner_x, EYE_Y - 5), (outer_x, EYE_Y - 17)


def white_eyes(kind, angry):
    out = ""
    for i, (x, y) in enumerate(eye_centres()):
        side = -1 if i == 0 else 1
        if not angry:
            out += ellipse(x, y, 15, 18, "#ffffff", 3)
        else:
            (ix, iy), (ox, oy) = angry_cut(x, side)
            cid = f"cut{i}"
            top_pts = [(ix, iy), (ox, oy), (ox, y - 40), (ix, y - 40)]
            out += (f'<clipPath id="{cid}"><path d="{poly_d([(ix, iy), (ox, oy), (ox, y + 30), (ix, y + 30)])}"/>'
                    f"</clipPath>")
            out += group(ellipse(x, y, 15, 18, "#fff4f2", 3)
                         + path(poly_d([(ix, iy), (ox, oy)], False), "none", 3), extra=f'clip-path="url(#{cid})"')
            del top_pts
    return out


def pupils(kind):
    color = KINDS[kind]["eyes"]
    out = ""
    for x, y in eye_centres():
        out += (circle(x + 1, y + 3, 9, color, 0) + circle(x + 1, y + 3, 5, "#140a05", 0)
                + circle(x - 2, y - 1, 3, "#ffffff", 0) + circle(x + 4, y + 7, 1.4, "#ffffff", 0))
    return out


def lashes(kind, angry):
    female = KINDS[kind]["lashes"]
    w = 4.2 if female else 3.4
    out = ""
    for i, (x, y) in enumerate(eye_centres()):
        side = -1 if i == 0 else 1
        if not angry:
            out += path(f"M{x - 16},{y - 2} C{x - 12},{y - 20} {x + 12},{y - 20} {x + 16},{y - 2}",
                        "none", w)
            outer = x + side * 15
            if female:
                out += path(f"M{outer},{y - 6} L{outer + side * 7},{y - 11} "
                            f"M{outer - side * 4},{y - 12} L{outer + side * 2},{y - 19}", "none", 2.8)
        else:
            (ix, iy), (ox, oy) = angry_cut(x, side)
            out += path(f"M{ix},{iy} L{ox},{oy}", "none", w + 1)
            if female:
                out += path(f"M{ox},{oy} L{ox + side * 7},{oy - 5} M{ox - side * 5},{oy + 1} "
                            f"L{ox - side * 1},{oy - 7}", "none", 2.8)
    return out


def eyebrows(kind, lift):
    """Brows (and the moustaches, which must lie over the mouth)."""
    hair = KINDS[kind]["hair"]
    brow = darker(hair, 0.35) if kind not in ("Man2", "Woman2") else darker(hair, 0.15)
    y = EYE_Y - 30 + lift
    width = {"Man": 7, "Man2": 9, "Man3": 7, "Boy": 6}.get(kind, 4.5)
    out = ""
    for i, (x, _) in enumerate(eye_centres()):
        side = -1 if i == 0 else 1
        d = (f"M{x - side * 13},{y + 3} C{x - side * 4},{y - 5} {x + side * 8},{y - 5} "
             f"{x + side * 16},{y + 1}")
        out += path(d, "none", width + 3) + path(d, "none", width, brow)
    if kind == "Man":
        out += moustache(darker(hair, 0.1), MOUTH_Y - 8 + lift, 26)
    if kind == "Man2":
        out += moustache(hair, MOUTH_Y - 4 + lift, 30)
    return out


def moustache(color, y, half):
    d = (f"M{CX},{y - 6} C{CX + 10},{y - 12} {CX + half - 4},{y - 8} {CX + half},{y + 2} "
         f"C{CX + half - 10},{y + 6} {CX + 8},{y + 4} {CX},{y} C{CX - 8},{y + 4} "
         f"{CX - half + 10},{y + 6} {CX - half},{y + 2} C{CX - half + 4},{y - 8} {CX - 10},{y - 12} "
         f"{CX},{y - 6} Z")
    return path(d, color, 3)


def closed_eyes(kind):
    s = KINDS[kind]["skin"]
    female = KINDS[kind]["lashes"]
    out = ""
    for i, (x, y) in enumerate(eye_centres()):
        side = -1 if i == 0 else 1
        # a soft edge, not a dark ring: lids should read as skin, not as goggles
        out += ellipse(x, y - 1, 19, 22, s, 2.2, skin_shade(kind))
        out += path(f"M{x - 15},{y + 2} C{x - 8},{y + 11} {x + 8},{y + 11} {x + 15},{y + 2}", "none",
                    4 if female else 3.4)
        if female:
            out += path(f"M{x + side * 13},{y + 6} L{x + side * 19},{y + 11}", "none", 2.8)
    return out


def girl_hair(kind):
    hair = KINDS[kind]["hair"]
    fringe = path(f"M{CX - 70},{168} C{CX - 78},{108} {CX - 40},{84} {CX},{84} "
                  f"C{CX + 40},{84} {CX + 78},{108} {CX + 70},{168} C{CX + 62},{140} {CX + 50},{128} "
                  f"{CX + 36},{126} C{CX + 30},{134} {CX + 18},{136} {CX + 10},{128} "
                  f"C{CX},{136} {CX - 14},{136} {CX - 20},{126} C{CX - 30},{134} {CX - 44},{132} "
                  f"{CX - 50},{126} C{CX - 58},{136} {CX - 64},{150} {CX - 70},{168} Z", hair, 3.2)
    fringe += highlight_ellipse(CX - 24, 98, 22, 7, 0.3, -10)
    tails = ""
    for side in (-1, 1):
        x = CX + side * 84
        tails += path(f"M{x - side * 6},{134} C{x + side * 26},{150} {x + side * 24},{214} "
                      f"{x + side * 4},{236} C{x - side * 6},{214} {x - side * 14},{176} "
                      f"{x - side * 10},{140} Z", hair, 3.2)
        tails += highlight_ellipse(x + side * 6, 172, 5, 16, 0.25)
        # a bow where the tail is tied
        bx, by = x - side * 4, 136
        tails += (path(f"M{bx},{by} L{bx - 14},{by - 10} L{bx - 14},{by + 10} Z", "#ff4f8b", 2.6)
                  + path(f"M{bx},{by} L{bx + 14},{by - 10} L{bx + 14},{by + 10} Z", "#ff4f8b", 2.6)
                  + circle(bx, by, 5, "#ff86ad", 2.4))
    return fringe + tails


def head_layer(body):
    return document(HEAD_W, HEAD_H, body)


# ---------------------------------------------------------------- body parts

def chest_height(kind):
    """Tall enough that the body reaches below design y 235, behind the counter."""
    a = KINDS[kind]["chest_anchor"]
    return int(math.ceil((410 - 228) / a))


def chest(kind):
    k = KINDS[kind]
    a = k["chest_anchor"]
    h = chest_height(kind)
    ny = (1 - a) * h                       # the neck in the chest canvas
    cx = CHEST_W / 2
    sx, sd = k["shoulders"]
    top, trim = k["top"], k["trim"]
    tip = sx + 13
    side = sx - 2   # narrower than the shoulders, so the hanging arms show beside it
    body = (f"M{cx - 24},{ny - 4} C{cx - 40},{ny} {cx - tip + 6},{ny + sd - 18} {cx - tip},{ny + sd} "
            f"C{cx - tip - 4},{ny + sd + 20} {cx - side},{ny + sd + 40} {cx - side + 2},{h + 4} "
            f"L{cx + side - 2},{h + 4} C{cx + side},{ny + sd + 40} {cx + tip + 4},{ny + sd + 20} "
            f"{cx + tip},{ny + sd} C{cx + tip - 6},{ny + sd - 18} {cx + 40},{ny} {cx + 24},{ny - 4} Z")
    out = path(body, top, 3.4)
    out += path(f"M{cx - tip + 10},{ny + sd + 4} C{cx - tip + 16},{ny + sd + 60} {cx - side + 14},"
                f"{h - 20} {cx - side + 16},{h}", "none", 0,
                extra=f'stroke="{lighter(top, 0.3)}" stroke-width="5" stroke-opacity="0.7"')
    out += path(f"M{cx + tip - 12},{ny + sd + 10} C{cx + tip - 16},{ny + sd + 60} {cx + side - 14},"
                f"{h - 20} {cx + side - 16},{h}", "none", 0,
                extra=f'stroke="{darker(top, 0.2)}" stroke-width="6" stroke-opacity="0.6"')
    out += CLOTHES[kind](cx, ny, h, k)
    return document(CHEST_W, h, out)


def clothes_girl(cx, ny, h, k):
    collar = "".join(path(f"M{cx},{ny + 6} C{cx + s * 10},{ny + 2} {cx + s * 26},{ny - 2} {cx + s * 30},"
                          f"{ny + 4} C{cx + s * 30},{ny + 18} {cx + s * 14},{ny + 22} {cx},{ny + 10} Z",
                          "#ffffff", 2.6) for s in (-1, 1))
    straps = "".join(path(f"M{cx + s * 46},{ny + 20} C{cx + s * 44},{ny + 70} {cx + s * 40},{ny + 120} "
                          f"{cx + s * 40},{h}", "none", 0,
                          extra='stroke="#7e3fa8" stroke-width="11"')
                     + path(f"M{cx + s * 46},{ny + 20} C{cx + s * 44},{ny + 70} {cx + s * 40},"
                            f"{ny + 120} {cx + s * 40},{h}", "none", 0,
                            extra='stroke="#b06ad8" stroke-width="5"') for s in (-1, 1))
    heart = path(f"M{cx},{ny + 78} C{cx - 14},{ny + 64} {cx - 8},{ny + 52} {cx},{ny + 60} "
                 f"C{cx + 8},{ny + 52} {cx + 14},{ny + 64} {cx},{ny + 78} Z", "#ffffff", 2.4)
    return straps + collar + heart


def clothes_boy(cx, ny, h, k):
    hood = path(f"M{cx - 40},{ny + 2} C{cx - 36},{ny - 12} {cx + 36},{ny - 12} {cx + 40},{ny + 2} "
                f"C{cx + 30},{ny + 18} {cx - 30},{ny + 18} {cx - 40},{ny + 2} Z",
                darker(k["top"], 0.15), 3)
    cords = "".join(path(f"M{cx + s * 10},{ny + 12} L{cx + s * 12},{ny + 50}", "none", 2.6)
                    + circle(cx + s * 12, ny + 52, 3, "#ffffff", 2) for s in (-1, 1))
    straps = "".join(path(f"M{cx + s * 34},{ny + 10} C{cx + s * 36},{ny + 60} {cx + s * 36},"
                          f"{ny + 120} {cx + s * 34},{h}", "none", 0,
                          extra='stroke="#2f7d32" stroke-width="10"') for s in (-1, 1))
    pocket = path(f"M{cx - 26},{ny + 110} L{cx + 26},{ny + 110} L{cx + 32},{ny + 140} "
                  f"L{cx - 32},{ny + 140} Z", darker(k["top"], 0.1), 2.6)
    star = path(poly_d([(cx + 24 * math.cos(math.radians(-90 + 36 * i)) * (1 if i % 2 == 0 else 0.45),
                         ny + 78 + 24 * math.sin(math.radians(-90 + 36 * i)) * (1 if i % 2 == 0 else 0.45))
                        for i in range(10)]), k["trim"], 2.6)
    return hood + straps + cords + pocket + star


def clothes_man(cx, ny, h, k):
    collar = "".join(path(f"M{cx},{ny + 12} L{cx + s * 26},{ny - 2} L{cx + s * 30},{ny + 22} Z",
                          "#ffffff", 2.6) for s in (-1, 1))
    tie = (path(f"M{cx - 7},{ny + 12} L{cx + 7},{ny + 12} L{cx + 5},{ny + 20} L{cx - 5},{ny + 20} Z",
                k["trim"], 2.4)
           + path(f"M{cx - 5},{ny + 20} L{cx + 5},{ny + 20} L{cx + 11},{ny + 96} L{cx},{ny + 110} "
                  f"L{cx - 11},{ny + 96} Z", k["trim"], 2.6)
           + path(f"M{cx - 6},{ny + 44} L{cx + 8},{ny + 34} M{cx - 8},{ny + 70} L{cx + 9},{ny + 58}",
                  "none", 0, extra='stroke="#ff8a80" stroke-width="3"'))
    pocket = rect(cx + 24, ny + 56, 24, 20, darker(k["top"], 0.12), rx=3, sw=2.4)
    buttons = "".join(circle(cx - 1, ny + y, 2.6, "#ffffff", 1.6) for y in (124, 148))
    return collar + pocket + tie + buttons


def clothes_woman(cx, ny, h, k):
    neckline = path(f"M{cx - 30},{ny - 2} C{cx - 26},{ny + 30} {cx + 26},{ny + 30} {cx + 30},{ny - 2} Z",
                    KINDS["Woman"]["skin"], 2.8)
    necklace = (path(f"M{cx - 26},{ny + 2} C{cx - 20},{ny + 24} {cx + 20},{ny + 24} {cx + 26},{ny + 2}",
                     "none", 2.2, "#c99a2e")
                + path(f"M{cx},{ny + 22} L{cx - 6},{ny + 30} L{cx},{ny + 38} L{cx + 6},{ny + 30} Z",
                       "#5ad1e6", 2))
    ruffle = "".join(circle(cx + dx, ny + 60 + abs(dx) * 0.1, 7, k["trim"], 2.2) for dx in
                     (-30, -15, 0, 15, 30))
    belt = rect(cx - 62, ny + 130, 124, 16, darker(k["top"], 0.35), rx=4, sw=2.6)
    buckle = rect(cx - 10, ny + 128, 20, 20, "#ffd54a", rx=4, sw=2.4)
    return neckline + necklace + ruffle + belt + buckle


def clothes_man2(cx, ny, h, k):
    shirt = path(f"M{cx - 30},{ny - 2} L{cx + 30},{ny - 2} L{cx + 22},{h + 4} L{cx - 22},{h + 4} Z",
                 "#ffffff", 2.8)
    vest_edges = "".join(path(f"M{cx + s * 28},{ny} L{cx + s * 4},{ny + 80} L{cx + s * 4},{h + 4}",
                              "none", 3) for s in (-1, 1))
    bow = (path(f"M{cx},{ny + 12} L{cx - 18},{ny + 2} L{cx - 18},{ny + 22} Z", "#d84343", 2.4)
           + path(f"M{cx},{ny + 12} L{cx + 18},{ny + 2} L{cx + 18},{ny + 22} Z", "#d84343", 2.4)
           + circle(cx, ny + 12, 5, "#ff6b6b", 2.2))
    buttons = "".join(circle(cx + 12, ny + y, 3.2, "#ffd54a", 1.8) for y in (96, 122, 148))
    watch = path(f"M{cx + 16},{ny + 112} C{cx + 30},{ny + 126} {cx + 40},{ny + 126} {cx + 48},{ny + 116}",
                 "none", 2.2, "#e2b33a")
    return shirt + vest_edges + bow + buttons + watch


def clothes_man3(cx, ny, h, k):
    neckline = path(f"M{cx - 26},{ny - 2} C{cx - 22},{ny + 18} {cx + 22},{ny + 18} {cx + 26},{ny - 2} Z",
                    KINDS["Man3"]["skin"], 2.8)
    rib = path(f"M{cx - 26},{ny - 2} C{cx - 22},{ny + 18} {cx + 22},{ny + 18} {cx + 26},{ny - 2}",
               "none", 0, extra=f'stroke="{k["trim"]}" stroke-width="5"')
    chain = path(f"M{cx - 22},{ny + 4} C{cx - 14},{ny + 40} {cx + 14},{ny + 40} {cx + 22},{ny + 4}",
                 "none", 2.6, "#d9a520")
    badge = (circle(cx, ny + 84, 26, k["trim"], 3)
             + path(f"M{cx - 15},{ny + 82} C{cx - 14},{ny + 66} {cx + 14},{ny + 66} {cx + 15},{ny + 82} Z",
                    "#f0a33f", 2.2)
             + rect(cx - 16, ny + 84, 32, 5, "#6b3419", rx=2, sw=1.8)
             + rect(cx - 15, ny + 91, 30, 6, "#e3913a", rx=3, sw=1.8))
    return neckline + rib + chain + badge


def clothes_woman2(cx, ny, h, k):
    blouse = path(f"M{cx - 32},{ny - 2} L{cx + 32},{ny - 2} L{cx + 20},{h + 4} L{cx - 20},{h + 4} Z",
                  k["trim"], 2.8)
    edges = "".join(path(f"M{cx + s * 30},{ny} C{cx + s * 24},{ny + 60} {cx + s * 22},{ny + 110} "
                         f"{cx + s * 20},{h + 4}", "none", 3) for s in (-1, 1))
    pearls = "".join(circle(cx + 24 * math.cos(a), ny + 4 + 24 * math.sin(a), 4, "#fffaf0", 1.8)
                     for a in [math.radians(20 + 14 * i) for i in range(11)])
    buttons = "".join(circle(cx + s * 26, ny + y, 3.4, "#ffd54a", 1.8)
                      for s in (-1, 1) for y in (70, 104))
    flower = ("".join(circle(cx - 44 + 6 * math.cos(a), ny + 50 + 6 * math.sin(a), 4.5, "#ff8fb0", 1.6)
                      for a in [i * math.pi * 2 / 5 for i in range(5)])
              + circle(cx - 44, ny + 50, 3.4, "#ffd54a", 1.4))
    return blouse + edges + pearls + buttons + flower


CLOTHES = {"Girl": clothes_girl, "Boy": clothes_boy, "Man": clothes_man, "Woman": clothes_woman,
           "Man2": clothes_man2, "Man3": clothes_man3, "Woman2": clothes_woman2}


def arm_height(kind):
    return int(math.ceil((KINDS[kind]["arm"] + 10) / 0.9))


def shoulder(kind):
    """An arm hanging straight down from its joint (10% below the top of the image)."""
    k = KINDS[kind]
    h = arm_height(kind)
    w = 40
    joint = 0.1 * h
    wrist = joint + k["arm"]
    cx = w / 2
    sleeve = k["top"] if kind not in ("Man2", "Woman2") else (
        "#ffffff" if kind == "Man2" else k["top"])
    skin = k["skin"]
    outer = (f"M{cx - 16},{joint + 8} C{cx - 16},{-2} {cx + 16},{-2} {cx + 16},{joint + 8} "
             f"L{cx + 12},{wrist + 4} C{cx + 12},{wrist + 10} {cx - 12},{wrist + 10} {cx - 12},{wrist + 4} Z")
    out = path(outer, skin, 3.2)
    if k["sleeve"] == "short":
        cuff_y = joint + k["arm"] * 0.45
        out += path(f"M{cx - 16},{joint + 8} C{cx - 16},{-2} {cx + 16},{-2} {cx + 16},{joint + 8} "
                    f"L{cx + 15},{cuff_y} C{cx + 6},{cuff_y + 5} {cx - 6},{cuff_y + 5} {cx - 15},{cuff_y} Z",
                    sleeve, 3.2)
    else:
        cuff_y = wrist - 6
        out += path(f"M{cx - 16},{joint + 8} C{cx - 16},{-2} {cx + 16},{-2} {cx + 16},{joint + 8} "
                    f"L{cx + 13},{cuff_y} L{cx - 13},{cuff_y} Z", sleeve, 3.2)
        out += rect(cx - 14, cuff_y - 7, 28, 9, darker(sleeve, 0.15), rx=3, sw=2.6)
    out += path(f"M{cx - 9},{joint + 6} L{cx - 8},{cuff_y - 10}", "none", 0,
                extra='stroke="#ffffff" stroke-width="4" stroke-opacity="0.3"')
    return document(w, h, out)


def hand(kind):
    """A hand resting on the counter, seen from the front: it carries on from the forearm's end
    (no outline across the wrist, where it overlaps the arm), widens to the knuckles and ends
    in four short fingers lying on the counter's edge. Its contact shadow is a picture of its
    own (hand_shadow), which the game keeps on the counter when the hand is lifted off it.
    The thumb is on the left, towards the body for the right hand (the left hand is the same
    image flipped)."""
    s = KINDS[kind]["skin"]
    shade = skin_shade(kind)
    cx = HAND_W / 2
    tip = HAND_H - 5  # where the fingers touch the counter
    sides = (f"M{cx - 13.5},0 C{cx - 14},{8} {cx - 17},{18} {cx - 17},{tip - 10} "
             f"C{cx - 17},{tip - 2} {cx - 12},{tip} {cx - 8},{tip} "
             f"C{cx - 5},{tip + 1} {cx - 3},{tip} {cx - 1},{tip - 1} "
             f"C{cx + 1},{tip} {cx + 3},{tip + 1} {cx + 6},{tip} "
             f"C{cx + 10},{tip} {cx + 17},{tip - 2} {cx + 17},{tip - 10} "
             f"C{cx + 17},{18} {cx + 14},{8} {cx + 13.5},0")
    out = path(sides + " Z", s, 0)
    out += path(sides, "none", 3, OUTLINE)
    # the thumb folded along the inner side, and the gaps between the fingers
    out += path(f"M{cx - 16},{tip - 17} C{cx - 9},{tip - 15} {cx - 8},{tip - 8} {cx - 12},{tip - 4}",
                "none", 2.4, OUTLINE)
    out += path(f"M{cx - 4},{tip - 8} L{cx - 4},{tip - 1} M{cx + 2},{tip - 8} L{cx + 2},{tip - 1} "
                f"M{cx + 8},{tip - 8} L{cx + 8},{tip - 1}", "none", 2, shade)
    out += highlight_ellipse(cx + 2, 16, 5, 7, 0.25)
    return document(HAND_W, HAND_H, out)


HAND_SHADOW_W, HAND_SHADOW_H = 40, 9


def hand_shadow():
    """The soft shadow a resting hand's fingers cast on the counter, shared by every kind: the
    middle of the picture lies where the fingertips touch."""
    return document(HAND_SHADOW_W, HAND_SHADOW_H,
                    ellipse(HAND_SHADOW_W / 2, HAND_SHADOW_H / 2, 18, 3.5, "#000000", 0,
                            extra='fill-opacity="0.18"'))


def bag(kind):
    if kind == "Girl":
        w, h = 176, 124
        body = path(f"M14,30 C14,8 40,4 88,4 C136,4 162,8 162,30 L166,110 C166,120 156,122 88,122 "
                    f"C20,122 10,120 10,110 Z", "#9b59c9", 3.4)
        body += path("M20,28 C60,20 116,20 156,28", "none", 0,
                     extra='stroke="#c58ee8" stroke-width="5"')
        ears = "".join(path(f"M{x},{8} C{x - 10},{-14} {x + 14},{-16} {x + 14},{6} Z", "#9b59c9", 3)
                       for x in (30, 134))
        return document(w, h, group(ears + body, "translate(0 0)"))
    w, h = 168, 120
    body = path("M12,24 C12,8 30,4 84,4 C138,4 156,8 156,24 L160,108 C160,118 150,118 84,118 "
                "C18,118 8,118 8,108 Z", "#37913b", 3.4)
    body += rect(20, 10, 128, 22, "#2a742d", rx=8, sw=2.6)
    body += path("M84,4 C84,-2 84,-2 84,4", "none", 2)
    return document(w, h, body)


# ---------------------------------------------------------------- composed views

def head_group(kind, mood_mouth=4, closed=False):
    """The head as one picture (for portraits and the mascot), in head canvas units."""
    parts = [FACES[kind](kind), nose(kind), mouth(kind, mood_mouth), white_eyes(kind, False),
             pupils(kind), lashes(kind, False), eyebrows(kind, 0)]
    if closed:
        parts.append(closed_eyes(kind))
    if kind == "Girl":
        parts.append(girl_hair(kind))
    return "".join(parts)


def portrait(kind, background):
    """Unlock picture of a customer: head and shoulders in a round badge."""
    h = chest_height(kind)
    a = KINDS[kind]["chest_anchor"]
    ny = (1 - a) * h
    inner = (group(chest_body(kind), f"translate({75 - CHEST_W / 2 * 0.52} {118 - ny * 0.52}) scale(0.52)")
             + group(head_group(kind), f"translate({75 - CX * 0.52} {118 - HEAD_H * 0.52}) scale(0.52)"))
    clip = '<clipPath id="badge"><circle cx="75" cy="75" r="64"/></clipPath>'
    body = (clip + circle(75, 75, 66, background, 0)
            + circle(75, 75, 52, lighter(background, 0.35), 0, extra='fill-opacity="0.6"')
            + group(inner, extra='clip-path="url(#badge)"')
            + circle(75, 75, 66, "none", 5))
    return document(150, 150, shadowed(body))


def chest_body(kind):
    """The chest drawing without its <svg> wrapper."""
    text = chest(kind)
    start = text.index("</defs>") + len("</defs>")
    return text[start:-len("</svg>")]


CUSTOMERS = ("Girl", "Boy", "Man", "Woman", "Man2", "Man3", "Woman2")


def jobs():
    for kind in CUSTOMERS:
        lift = KINDS[kind]["brow_lift"]
        layers = {
            "face": FACES[kind](kind),
            "nose": nose(kind),
            "mouth_1": mouth(kind, 1), "mouth_2": mouth(kind, 2),
            "mouth_3": mouth(kind, 3), "mouth_4": mouth(kind, 4),
            "White_Eyes_1": white_eyes(kind, False), "White_Eyes_2": white_eyes(kind, True),
            "Eyes": pupils(kind),
            "Eyelash_1": lashes(kind, False), "Eyelash_2": lashes(kind, True),
            # placed `lift` points higher by the game: drawn that much lower to meet the eyes
            "Eyebrow": eyebrows(kind, lift),
            "Close_Eyes": closed_eyes(kind),
        }
        for suffix, body in layers.items():
            yield Image(f"{kind}_{suffix}.png", HEAD_W, HEAD_H, head_layer(body))
        yield Image(f"{kind}_chest.png", CHEST_W, chest_height(kind), chest(kind))
        yield Image(f"{kind}_shoulder.png", 40, arm_height(kind), shoulder(kind))
        yield Image(f"{kind}_hand.png", HAND_W, HAND_H, hand(kind))
    yield Image("Hand_Shadow.png", HAND_SHADOW_W, HAND_SHADOW_H, hand_shadow())
    yield Image("Girl_hair.png", HEAD_W, HEAD_H, head_layer(girl_hair("Girl")))
    yield Image("Girl_bag.png", 176, 124, bag("Girl"))
    yield Image("Boy_bag.png", 168, 120, bag("Boy"))
    # unlock pictures of the customers who join later
    for number, kind, colour in ((104, "Man", "#7ec8f0"), (105, "Man3", "#ffb74d"),
                                 (106, "Man2", "#a5d6a7"), (107, "Woman", "#f48fb1")):
        yield Image(f"Item_Desk_{number}.png", 150, 150, portrait(kind, colour))
