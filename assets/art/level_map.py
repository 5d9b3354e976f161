"""The level map: five 1024 x 768 screens of one landscape (x 0..5120), two
frames each, with a road through the 70 level buttons; the buttons, the lock,
the swaying tree and the fountain.

The road passes exactly through the button centres (design y up, so an SVG y
is 768 - y). Scenery keeps clear of the road. The two frames differ in the
water's ripples, the flags and the chimney smoke, so the map looks alive.
"""

import functools
import math
import random

import icons
from jobs import Image
from svgkit import (OUTLINE, circle, darker, document, ellipse, group, highlight_ellipse, lighter,
                    linear_gradient, path, poly_d, polygon, rect, shadowed, smooth_d, blob_points,
                    text, fmt)

SCREEN_W, SCREEN_H = 1024, 768
WORLD_W = 5 * SCREEN_W

LEVELS = [
    (455, 525), (590, 520), (696, 465), (584, 406), (450, 350), (334, 291), (425, 243),
    (528, 200), (631, 162), (746, 222), (860, 167), (986, 231), (935, 321), (986, 410),
    (1095, 454), (1196, 501), (1311, 527), (1433, 478), (1340, 417), (1246, 356), (1388, 290),
    (1525, 240), (1650, 283), (1650, 404), (1738, 491), (1851, 533), (1975, 470), (1920, 371),
    (1897, 269), (1904, 158), (2030, 202), (2144, 251), (2265, 290), (2400, 268), (2506, 279),
    (2624, 324), (2747, 374), (2861, 419), (2856, 328), (2761, 268), (2871, 214), (2989, 169),
    (3098, 217), (3076, 314), (2975, 362), (2988, 461), (3007, 555), (3112, 530), (3210, 488),
    (3290, 418), (3309, 320), (3436, 377), (3553, 425), (3672, 474), (3782, 451), (3895, 398),
    (3797, 357), (3688, 309), (3581, 255), (3690, 225), (3792, 157), (3912, 207), (4035, 256),
    (4135, 299), (4171, 394), (4083, 457), (4092, 556), (4239, 554), (4385, 531), (4525, 471),
]
FOUNTAIN = (2154, 417)
SPRITE_TREES = [(3053, 635), (757, 20), (1514, 41), (1881, 615), (2349, 77), (3636, 38), (4764, 70)]

ROAD = [(x, SCREEN_H - y) for x, y in LEVELS]
ROAD_TENSION = 0.9
ROAD_HALF_WIDTH = 25
BUTTON_RADIUS = 36
# One grass colour for the whole landscape; the lighter patches give each screen its own texture.
GRASS = "#90d46a"
# The coin display hangs over the map's top band wherever the map is scrolled (design y 619..681,
# SVG y 87..149): nothing tall stands there.
COIN_BAND_BOTTOM = 160
# The swaying trees the game places: the crown's circle above the trunk's foot (Tree_1.png, its
# sway of 5 degrees included).
SPRITE_TREE_CROWN = (0, -96, 70)


def road_samples(steps=24):
    """Points along the drawn road (the same Beziers as smooth_d), for keeping scenery off it."""
    pts = []
    n = len(ROAD)
    for i in range(n - 1):
        p0, p1, p2 = ROAD[max(i - 1, 0)], ROAD[i], ROAD[i + 1]
        p3 = ROAD[min(i + 2, n - 1)]
        k = ROAD_TENSION / 3
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        for j in range(steps):
            t = j / steps
            u = 1 - t
            pts.append(tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                             for a, b, c, d in zip(p1, c1, c2, p2)))
    pts.append(ROAD[-1])
    return pts


SAMPLES = road_samples()
# Circles (x, y, r) that scenery keeps clear of: the swaying trees' crowns and feet and the fountain.
KEEP_CLEAR = ([(x + SPRITE_TREE_CROWN[0], SCREEN_H - y + SPRITE_TREE_CROWN[1], SPRITE_TREE_CROWN[2])
               for x, y in SPRITE_TREES]
              + [(x, SCREEN_H - y, 30) for x, y in SPRITE_TREES]
              + [(FOUNTAIN[0], SCREEN_H - FOUNTAIN[1], 110)])
# What each kind of scenery covers, as circles (dx, dy, r) around its foot, times its scale;
# the tall kinds also keep out of the coin display's band.
FOOTPRINT = {
    "pine": [(0, -6, 26), (0, -45, 28), (0, -74, 14)],
    "tree": [(0, -6, 26), (0, -48, 36)],
    "bush": [(0, 0, 26)],
    "flowers": [(0, 0, 16)],
    "rock": [(0, 0, 20)],
    "house": [(0, -34, 56), (30, -104, 24)],
    "flag": [(20, -40, 30)],
}
TALL = {"pine", "tree", "house", "flag"}


def circles_of(kind, x, y, s):
    scale = s if kind in ("pine", "tree", "bush", "flowers", "rock") else 1.0
    return [(x + dx * scale, y + dy * scale, r * scale) for dx, dy, r in FOOTPRINT[kind]]


def circle_clear(x, y, r, margin=8):
    """A circle of scenery off the road, the buttons, the game's sprites and the map's edges."""
    if y - r < 4 or y + r > SCREEN_H - 4 or x - r < 4 or x + r > WORLD_W - 4:
        return False
    road_gap = (r + ROAD_HALF_WIDTH + margin) ** 2
    if any((x - px) ** 2 + (y - py) ** 2 < road_gap for px, py in SAMPLES):
        return False
    button_gap = (r + BUTTON_RADIUS + margin) ** 2
    if any((x - bx) ** 2 + (y - by) ** 2 < button_gap for bx, by in ROAD):
        return False
    return all((x - kx) ** 2 + (y - ky) ** 2 >= (r + kr) ** 2 for kx, ky, kr in KEEP_CLEAR)


def road():
    d = smooth_d(ROAD, closed=False, tension=0.9)
    return (path(d, "none", 0, extra=f'stroke="{OUTLINE}" stroke-width="50" stroke-linecap="round" '
                                     f'stroke-linejoin="round"')
            + path(d, "none", 0, extra='stroke="#f3d79a" stroke-width="42" stroke-linecap="round" '
                                       'stroke-linejoin="round"')
            + path(d, "none", 0, extra='stroke="#e6c27a" stroke-width="22" stroke-linecap="round" '
                                       'stroke-linejoin="round" stroke-opacity="0.6"')
            + path(d, "none", 0, extra='stroke="#fff4d6" stroke-width="4" stroke-dasharray="10 16" '
                                       'stroke-linecap="round"'))


def lake(cx, cy, rx, ry, frame, seed):
    rng = random.Random(seed)
    shore = smooth_d(blob_points(cx, cy, rx + 10, ry + 8, 14, 0.06, rng.random()), True)
    water = smooth_d(blob_points(cx, cy, rx, ry, 14, 0.06, rng.random()), True)
    ripples = ""
    shift = 10 if frame == 2 else 0
    for i in range(4):
        x = cx - rx * 0.5 + (i % 2) * rx * 0.4 + shift
        y = cy - ry * 0.4 + i * ry * 0.28
        ripples += path(f"M{fmt(x - 18)},{fmt(y)} C{fmt(x - 8)},{fmt(y - 6)} {fmt(x + 8)},{fmt(y + 6)} {fmt(x + 18)},{fmt(y)}",
                        "none", 0, extra='stroke="#e3f7ff" stroke-width="4" stroke-linecap="round"')
    sparkle = circle(cx + rx * 0.3 - shift, cy - ry * 0.3, 4 if frame == 1 else 2.5, "#ffffff", 0)
    return path(shore, "#e9d8a6", 3) + path(water, "#4fb6e8", 3) + ripples + sparkle


def pine(x, y, s):
    return (ellipse(x, y + 4, 22 * s, 7 * s, "#000", 0, extra='fill-opacity="0.15"')
            + rect(x - 5 * s, y - 14 * s, 10 * s, 18 * s, "#8a5230", rx=2, sw=2.5)
            + polygon([(x - 26 * s, y - 12 * s), (x, y - 70 * s), (x + 26 * s, y - 12 * s)], "#2f8f46", 3)
            + polygon([(x - 20 * s, y - 36 * s), (x, y - 84 * s), (x + 20 * s, y - 36 * s)], "#3aa655", 3))


def round_tree(x, y, s):
    return (ellipse(x, y + 4, 26 * s, 8 * s, "#000", 0, extra='fill-opacity="0.15"')
            + rect(x - 6 * s, y - 24 * s, 12 * s, 28 * s, "#8a5230", rx=3, sw=2.5)
            + path(smooth_d(blob_points(x, y - 48 * s, 32 * s, 28 * s, 10, 0.08), True), "#4caf50", 3)
            + highlight_ellipse(x - 10 * s, y - 58 * s, 10 * s, 6 * s, 0.3))


def bush(x, y, s):
    return (path(smooth_d(blob_points(x, y, 24 * s, 14 * s, 9, 0.12), True), "#5cb85c", 2.6)
            + circle(x - 6 * s, y - 4 * s, 3 * s, "#ff7aa2", 0) + circle(x + 8 * s, y - 2 * s, 3 * s, "#ffe14d", 0))


def flowers(x, y, s):
    out = ""
    for i, (dx, dy) in enumerate([(-10, 0), (0, -6), (10, 2), (4, 8)]):
        c = ["#ff7aa2", "#ffffff", "#ffe14d", "#b388ff"][i]
        out += circle(x + dx * s, y + dy * s, 4 * s, c, 1.6)
    return out


def rock(x, y, s):
    return (path(smooth_d(blob_points(x, y, 18 * s, 11 * s, 7, 0.1), True), "#b0b8c0", 2.6)
            + highlight_ellipse(x - 5 * s, y - 4 * s, 6 * s, 3 * s, 0.4))


def house(x, y, frame, color):
    smoke = ""
    for i in range(3):
        rise = i * 16 + (8 if frame == 2 else 0)
        drift = (6 if frame == 2 else 0) + i * 4
        smoke += circle(x + 22 + drift, y - 78 - rise, 7 + i * 2, "#ffffff", 0,
                        extra=f'fill-opacity="{0.8 - i * 0.2}"')
    return (ellipse(x, y + 6, 50, 10, "#000", 0, extra='fill-opacity="0.15"')
            + rect(x + 14, y - 76, 14, 30, "#8d6e63", rx=2, sw=3)
            + rect(x - 40, y - 48, 80, 52, color, rx=4, sw=3.5)
            + polygon([(x - 50, y - 44), (x, y - 86), (x + 50, y - 44)], "#c0392b", 3.5)
            + rect(x - 10, y - 24, 20, 28, "#8a5230", rx=3, sw=3)
            + rect(x - 32, y - 36, 16, 14, "#bdeaff", rx=2, sw=2.5)
            + rect(x + 16, y - 36, 16, 14, "#bdeaff", rx=2, sw=2.5)
            + smoke)


def flag(x, y, frame, color):
    if frame == 1:
        cloth = f"M{x},{y - 70} C{x + 14},{y - 76} {x + 26},{y - 64} {x + 40},{y - 70} L{x + 40},{y - 46} C{x + 26},{y - 40} {x + 14},{y - 52} {x},{y - 46} Z"
    else:
        cloth = f"M{x},{y - 70} C{x + 14},{y - 64} {x + 26},{y - 76} {x + 40},{y - 68} L{x + 40},{y - 44} C{x + 26},{y - 52} {x + 14},{y - 40} {x},{y - 46} Z"
    return (rect(x - 3, y - 74, 6, 76, "#6d4c41", rx=2, sw=2.5) + path(cloth, color, 3)
            + circle(x, y - 76, 5, "#ffd54a", 2.2))


def burger_palace(x, y, frame):
    """The goal at the end of the road: a castle with a burger dome."""
    towers = "".join(rect(x + dx - 22, y - 150, 44, 150, "#ffd8a8", rx=4, sw=3.5)
                     + polygon([(x + dx - 28, y - 150), (x + dx, y - 196), (x + dx + 28, y - 150)], "#e53935", 3.5)
                     + flag(x + dx, y - 192, frame, "#ffd54a")
                     for dx in (-90, 90))
    keep = (rect(x - 70, y - 110, 140, 110, "#ffe3bf", rx=6, sw=4)
            + rect(x - 22, y - 60, 44, 60, "#8a5230", rx=20, sw=3.5)
            + group(icons.burger(), f"translate({x - 55} {y - 200}) scale(1.1)"))
    return ellipse(x, y + 6, 140, 16, "#000", 0, extra='fill-opacity="0.15"') + towers + keep


def plaza(x, y):
    return (circle(x, y, 74, "#e0d2b8", 3.5) + circle(x, y, 60, "#eee3cd", 0)
            + "".join(path(f"M{fmt(x + 60 * math.cos(a))},{fmt(y + 60 * math.sin(a))} L{fmt(x + 74 * math.cos(a))},{fmt(y + 74 * math.sin(a))}",
                           "none", 2, "#c9b99b") for a in [i * math.pi / 8 for i in range(16)]))


PALACE = (4880, 330)  # SVG coordinates; right of the coin display at the map's far end
PALACE_CLEAR = (4880, 236, 175)  # (x, y, r): the palace, its towers and its flags


def place_lakes(screen, rng, lakes):
    left = screen * SCREEN_W
    for _ in range(300):
        if sum(1 for lake_ in lakes if lake_[4] == screen) >= 2:
            return
        rx, ry = rng.uniform(80, 130), rng.uniform(45, 70)
        x, y = left + rng.uniform(rx + 20, SCREEN_W - rx - 20), rng.uniform(ry + 80, SCREEN_H - ry - 30)
        if any((x - lx) ** 2 + (y - ly) ** 2 < (max(rx, ry) + 20 + r) ** 2 for lx, ly, r, *_ in lakes):
            continue
        if (x - PALACE_CLEAR[0]) ** 2 + (y - PALACE_CLEAR[1]) ** 2 < (max(rx, ry) + PALACE_CLEAR[2]) ** 2:
            continue
        if all(circle_clear(x + dx * rx, y + dy * ry, 35) for dx, dy in
               [(0, 0), (1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7),
                (-0.7, -0.7)]):
            lakes.append((x, y, max(rx, ry) + 30, (rx, ry), screen))


def fits(kind, x, y, s, items, lakes):
    circles = circles_of(kind, x, y, s)
    for cx, cy, r in circles:
        if not circle_clear(cx, cy, r):
            return False
        if kind in TALL and cy - r < COIN_BAND_BOTTOM:
            return False
        if any((cx - lx) ** 2 + (cy - ly) ** 2 < (r + lr) ** 2 for lx, ly, lr, *_ in lakes):
            return False
        if (cx - PALACE_CLEAR[0]) ** 2 + (cy - PALACE_CLEAR[1]) ** 2 < (r + PALACE_CLEAR[2]) ** 2:
            return False
        for other in items:
            if any((cx - ox) ** 2 + (cy - oy) ** 2 < (r + orr) ** 2 for ox, oy, orr in other[-1]):
                return False
    return True


def place_items(screen, rng, items, lakes):
    left = screen * SCREEN_W
    placed = 0
    for _ in range(900):
        if placed >= 46:
            return
        x, y = left + rng.uniform(0, SCREEN_W), rng.uniform(60, SCREEN_H - 10)
        kind = rng.choice(["pine", "tree", "tree", "bush", "bush", "flowers", "flowers", "rock",
                           "house", "flag"])
        s = rng.uniform(0.8, 1.2)
        wall = rng.choice(["#fff3e0", "#e3f2fd", "#fce4ec"])
        cloth = rng.choice(["#e53935", "#1e88e5", "#fdd835", "#8e24aa"])
        mine = [i for i in items if i[5] == screen]
        if kind in ("house", "flag") and sum(1 for i in mine if i[0] == kind) >= 2:
            continue
        if not fits(kind, x, y, s, items, lakes):
            continue
        items.append((kind, x, y, s, (wall, cloth), screen, circles_of(kind, x, y, s)))
        placed += 1


@functools.lru_cache(maxsize=None)
def layout():
    """Where every lake and every piece of scenery stands, the same for both frames.

    Each screen draws from its own random sequence, but scenery may reach over a join and
    keeps clear of everything already placed on either side of it.
    """
    lakes, items = [], []
    for screen in range(5):
        rng = random.Random(1000 + screen)
        place_lakes(screen, rng, lakes)
        place_items(screen, rng, items, lakes)
    return tuple(lakes), tuple(items)


def draw_item(kind, x, y, s, colours, frame):
    wall, cloth = colours
    if kind == "pine":
        return pine(x, y, s)
    if kind == "tree":
        return round_tree(x, y, s)
    if kind == "bush":
        return bush(x, y, s)
    if kind == "flowers":
        return flowers(x, y, s)
    if kind == "rock":
        return rock(x, y, s)
    if kind == "house":
        return house(x, y, frame, wall)
    return flag(x, y, frame, cloth)


@functools.lru_cache(maxsize=None)
def landscape(frame):
    """The whole map, x 0..5120, as one drawing: one grass, then everything back to front."""
    lakes, items = layout()
    out = [rect(-2, 0, WORLD_W + 4, SCREEN_H, GRASS, sw=0)]
    for screen in range(5):
        rng = random.Random(2000 + screen)
        out += [ellipse(screen * SCREEN_W + rng.uniform(0, SCREEN_W), rng.uniform(0, SCREEN_H),
                        rng.uniform(60, 140), rng.uniform(30, 60), lighter(GRASS, 0.15), 0,
                        extra='fill-opacity="0.5"') for _ in range(10)]
    for index, (x, y, _, (rx, ry), screen) in enumerate(lakes):
        out.append(lake(x, y, rx, ry, frame, screen * 10 + index))
    out.append(plaza(FOUNTAIN[0], SCREEN_H - FOUNTAIN[1]))
    for kind, x, y, s, colours, *_ in sorted(items, key=lambda i: i[2]):
        out.append(draw_item(kind, x, y, s, colours, frame))
    out.append(burger_palace(PALACE[0], PALACE[1], frame))
    return "".join(out) + road()


def map_screen(screen, frame):
    """Screen `screen` (0..4): its 1024-point slice of the one landscape."""
    view = f"{screen * SCREEN_W} 0 {SCREEN_W} {SCREEN_H}"
    return document(SCREEN_W, SCREEN_H, landscape(frame), view_box=view)


def level_box(number):
    s = 72
    label = str(number)
    size = 34 if len(label) < 2 else 31
    body = (circle(36, 38, 31, "#c76a12", 3.5)
            + circle(36, 35, 31, "#ffb53a", 3.5)
            + circle(36, 35, 24, "#ffd35c", 0)
            + highlight_ellipse(26, 22, 11, 5, 0.5, -30)
            + text(36, 35 + size * 0.36, label, size, "#ffffff", OUTLINE, 6.5))
    return document(s, s, body)


def lock_box():
    body = (circle(36, 38, 31, "#6b7a8a", 3.5) + circle(36, 35, 31, "#a9b7c6", 3.5)
            + circle(36, 35, 24, "#c3cfdb", 0) + highlight_ellipse(26, 22, 11, 5, 0.45, -30)
            + icons.at(icons.padlock, 36, 35, 36))
    return document(72, 72, body)


def sway_tree():
    """Anchor (0.5, 0.1): the trunk's foot is 10% above the bottom of the image."""
    w, h = 130, 180
    foot = h * 0.9
    body = (ellipse(w / 2, foot + 2, 34, 8, "#000", 0, extra='fill-opacity="0.18"')
            + path(f"M{w / 2 - 10},{foot} C{w / 2 - 8},{foot - 40} {w / 2 - 6},{foot - 60} {w / 2 - 4},{foot - 80} "
                   f"L{w / 2 + 6},{foot - 80} C{w / 2 + 8},{foot - 60} {w / 2 + 10},{foot - 40} {w / 2 + 14},{foot} Z",
                   "#8a5230", 3.5)
            + path(smooth_d(blob_points(w / 2, 66, 58, 52, 14, 0.07), True), "#3f9c45", 4)
            + path(smooth_d(blob_points(w / 2 - 8, 56, 40, 34, 12, 0.08), True), "#56b94f", 0)
            + highlight_ellipse(w / 2 - 20, 40, 16, 9, 0.3)
            + "".join(circle(w / 2 + dx, 66 + dy, 6, "#ff5252", 2.2)
                      for dx, dy in [(-30, 10), (18, -18), (30, 22), (-6, 34)]))
    return document(w, h, body)


def fountain(frame):
    w, h = 120, 120
    jets = ""
    for i, dx in enumerate((-22, 0, 22)):
        top = 22 if dx == 0 else 40
        if frame == 2:
            top += 6
        jets += path(f"M60,70 C{60 + dx * 0.4},{top} {60 + dx},{top} {60 + dx * 1.3},{62}",
                     "none", 0, extra='stroke="#bfeaff" stroke-width="6" stroke-linecap="round"')
    drops = "".join(circle(60 + dx, y, 3, "#e3f7ff", 0) for dx, y in
                    ([(-30, 54), (30, 50), (-10, 20)] if frame == 1 else [(-34, 62), (34, 58), (8, 16)]))
    body = (ellipse(60, 98, 54, 16, "#000", 0, extra='fill-opacity="0.15"')
            + ellipse(60, 86, 52, 20, "#b0bec5", 3.5) + ellipse(60, 82, 42, 13, "#4fb6e8", 2.5)
            + rect(54, 58, 12, 26, "#cfd8dc", rx=3, sw=3) + ellipse(60, 60, 18, 6, "#cfd8dc", 3)
            + jets + drops
            + path(f"M34,{82 if frame == 1 else 84} C44,{78 if frame == 1 else 80} 52,{86} 60,82", "none", 0,
                   extra='stroke="#e3f7ff" stroke-width="3" stroke-linecap="round"'))
    return document(w, h, body)


def jobs():
    for screen in range(5):
        for frame in (1, 2):
            yield Image(f"map_0{screen + 1}_0{frame}.png", SCREEN_W, SCREEN_H, map_screen(screen, frame))
    for n in range(1, 71):
        yield Image(f"Level_Box_{n}.png", 72, 72, level_box(n))
    yield Image("Lock_Box.png", 72, 72, lock_box())
    yield Image("Tree_1.png", 130, 180, sway_tree())
    yield Image("fountain_01.png", 120, 120, fountain(1))
    yield Image("fountain_02.png", 120, 120, fountain(2))
