"""The 18 burger ingredients, each drawn once and shown in three views.

Every ingredient is drawn in a canonical 100 x 80 box (3/4 view, centre 50, 40).
The views frame that drawing:
  Item_Desk_n.png   80 x 70  in the desk bin, with a drop shadow
  Big_Burger_n.png  90 x 60  lying on the tray: flat foods are squashed into
                             perspective, solid ones keep their shape; a soft
                             shadow sits under each
  Order_Step_n.png  52 x 52  on a light tile, for the order board
so the same picture reads as the same ingredient everywhere.
Ingredient 1 is the bun, which every order contains.
"""

import math

from jobs import Image
from svgkit import (OUTLINE, circle, darker, document, ellipse, group, ground_shadow,
                    highlight_ellipse, lighter, path, poly_d, polygon, rect, shadowed, smooth_d,
                    blob_points, fmt)

SW = 3.2  # outline width in canonical units


def bun():
    top = ("M10,48 C8,26 28,11 50,11 C72,11 92,26 90,48 C90,52 86,54 80,54 L20,54 "
           "C14,54 10,52 10,48 Z")
    seeds = "".join(
        ellipse(x, y, 3.4, 2.0, "#fff3d6", 1.2, extra=f'transform="rotate({r} {x} {y})"')
        for x, y, r in [(32, 25, -25), (50, 19, 0), (66, 26, 25), (42, 35, -10), (60, 37, 12),
                        (24, 39, -35), (76, 40, 35)])
    return (rect(14, 55, 72, 16, "#e3913a", rx=8, sw=SW)
            + path("M18,62 L82,62", sw=0, extra='stroke="#f6c27a" stroke-width="3"')
            + path(top, "#f0a33f", SW)
            + path("M20,40 C22,26 34,17 50,16 C40,20 30,28 28,42 Z", "#ffd27f", 0,
                   extra='fill-opacity="0.8"')
            + seeds)


def patty():
    edge = smooth_d(blob_points(50, 44, 42, 19, 22, 0.05), True)
    top = smooth_d(blob_points(50, 40, 38, 14, 22, 0.04), True)
    marks = "".join(path(f"M{x},33 L{x + 14},47", sw=0,
                         extra='stroke="#4a230e" stroke-width="3.5" stroke-linecap="round"')
                    for x in (24, 40, 56, 70))
    return (path(edge, "#6b3419", SW) + path(top, "#8f4a24", 0) + marks
            + highlight_ellipse(36, 34, 14, 4, 0.25, -8))


def cheese():
    body = ("M14,26 L84,18 L90,46 C90,50 86,52 84,52 L80,52 C79,60 72,62 71,52 L56,54 "
            "C55,66 45,66 45,55 L20,58 C16,58 14,56 13,52 Z")
    holes = "".join(ellipse(x, y, rx, ry, "#f3a81c", 0)
                    for x, y, rx, ry in [(34, 36, 6, 4), (60, 32, 5, 3.5), (72, 42, 4, 3),
                                         (46, 46, 3.5, 2.5), (24, 46, 3, 2.2)])
    return (path(body, "#ffcf3a", SW) + holes
            + path("M18,30 L80,23", sw=0, extra='stroke="#fff2a8" stroke-width="3"'))


def lettuce():
    leaf = smooth_d(blob_points(50, 42, 43, 24, 18, 0.08), True)
    inner = smooth_d(blob_points(50, 40, 30, 15, 18, 0.1, 0.3), True)
    veins = (path("M14,44 C34,40 64,40 88,42", sw=0, extra='stroke="#c8f0a0" stroke-width="3"')
             + "".join(path(f"M{x},42 L{x + d},{y}", sw=0,
                            extra='stroke="#c8f0a0" stroke-width="2"')
                       for x, d, y in [(30, -6, 28), (46, 0, 24), (62, 6, 27), (38, -4, 56),
                                       (56, 4, 58)]))
    return path(leaf, "#4fae3a", SW) + path(inner, "#7fd45a", 0) + veins


def tomato():
    return (ellipse(50, 46, 42, 22, "#c62828", SW)
            + ellipse(50, 42, 40, 19, "#ef4c3c", 0)
            + ellipse(50, 42, 31, 13, "#ff7a63", 2, "#d93a2c")
            + "".join(ellipse(50 + 17 * math.cos(a), 42 + 7 * math.sin(a), 7, 4, "#ffb3a0", 0)
                      for a in [i * math.pi / 2.5 for i in range(5)])
            + "".join(ellipse(50 + 17 * math.cos(a), 42 + 7 * math.sin(a), 1.8, 1.2, "#ffe27a", 0)
                      for a in [i * math.pi / 2.5 for i in range(5)])
            + ellipse(50, 42, 4, 3, "#ffd0c0", 0)
            + highlight_ellipse(34, 33, 9, 3, 0.5, -10))


def ring(cx, cy, rx, ry, width, fill):
    d = (f"M{cx - rx},{cy} a{rx},{ry} 0 1,0 {2 * rx},0 a{rx},{ry} 0 1,0 {-2 * rx},0 Z "
         f"M{cx - rx + width},{cy} a{rx - width},{ry - width * 0.55} 0 1,0 {2 * (rx - width)},0 "
         f"a{rx - width},{ry - width * 0.55} 0 1,0 {-2 * (rx - width)},0 Z")
    return path(d, fill, SW, extra='fill-rule="evenodd"')


def onion():
    return (ring(36, 46, 28, 20, 9, "#8e3fb5") + ring(64, 38, 28, 20, 9, "#a653cc")
            + path("M42,21 C52,19 62,19 70,22", sw=0, extra='stroke="#f0d7ff" stroke-width="3"')
            + path("M14,44 C16,36 22,31 28,29", sw=0, extra='stroke="#e3c2f5" stroke-width="3"'))


def bacon_strip(y, phase):
    pts_top = [(10 + i * 10, y + 6 * math.sin(i * 1.1 + phase)) for i in range(9)]
    pts_bot = [(x, yy + 15) for x, yy in reversed(pts_top)]
    d = smooth_d(pts_top + pts_bot, True, 0.4)
    fat = smooth_d([(x, yy + 7) for x, yy in pts_top], False, 0.4)
    return (path(d, "#c0392b", SW)
            + path(fat, "none", 0, extra='stroke="#ffc1c9" stroke-width="4"')
            + path(smooth_d([(x, yy + 3) for x, yy in pts_top], False, 0.4), "none", 0,
                   extra='stroke="#e36a5b" stroke-width="2"'))


def bacon():
    return bacon_strip(20, 0.0) + bacon_strip(42, 1.6)


def egg():
    white = smooth_d([(14, 44), (20, 26), (40, 18), (62, 20), (84, 28), (90, 46), (78, 62),
                      (52, 66), (26, 62)], True)
    return (path(white, "#fffdf4", SW)
            + ellipse(52, 40, 17, 13, "#ffb300", SW)
            + highlight_ellipse(46, 35, 6, 3.5, 0.7, -15)
            + highlight_ellipse(30, 30, 8, 3, 0.6, -20))


def pickle_slice(cx, cy):
    bumps = "".join(circle(cx + 11 * math.cos(a), cy + 8 * math.sin(a), 1.6, "#eef5b0", 0)
                    for a in [i * math.pi / 3 for i in range(6)])
    return (ellipse(cx, cy + 3, 19, 14, "#4d6b12", SW)
            + ellipse(cx, cy, 18, 12.5, "#6f9a1e", 0)
            + ellipse(cx, cy, 14, 9.5, "#b9d65a", 0) + bumps
            + highlight_ellipse(cx - 7, cy - 5, 5, 2, 0.45, -15))


def pickles():
    return pickle_slice(30, 46) + pickle_slice(70, 48) + pickle_slice(50, 30)


def bottle(body, cap, label_mark):
    return (path("M30,30 C30,22 36,18 42,18 L58,18 C64,18 70,22 70,30 L72,68 C72,74 68,76 62,76 "
                 "L38,76 C32,76 28,74 28,68 Z", body, SW)
            + rect(38, 8, 24, 12, cap, rx=3, sw=SW)
            + path("M45,8 L47,1 L53,1 L55,8 Z", cap, SW)
            + rect(33, 40, 34, 22, "#fffaf0", rx=5, sw=2.2) + label_mark
            + path("M34,30 C34,26 37,23 41,23", sw=0,
                   extra='stroke="#ffffff" stroke-width="3.5" stroke-opacity="0.6"')
            + rect(33, 66, 4, 6, "#ffffff", rx=2, sw=0, extra='fill-opacity="0.45"'))


def ketchup():
    mark = (circle(50, 52, 7, "#e53935", 1.6)
            + path("M47,45 L50,47 L53,45", "none", 1.6, extra='stroke="#2e7d32"'))
    return bottle("#d92b25", "#f5f5f5", mark)


def mustard():
    mark = (path("M41,56 C44,46 56,46 59,56", "none", 0, extra='stroke="#f2b300" stroke-width="4"')
            + circle(50, 47, 3.5, "#f2b300", 0))
    return bottle("#ffd21f", "#e8a400", mark)


def mushroom():
    return (path("M38,44 L36,68 C36,73 64,73 64,68 L62,44 Z", "#f6ead2", SW)
            + path("M40,60 C46,62 54,62 60,60", "none", 1.5, extra='stroke="#cdb894"')
            + path("M10,46 C10,22 30,10 50,10 C70,10 90,22 90,46 C90,50 84,52 50,52 "
                   "C16,52 10,50 10,46 Z", "#b7794a", SW)
            + path("M18,46 C30,49 70,49 82,46", "none", 2, extra='stroke="#8a5530"')
            + highlight_ellipse(36, 24, 13, 6, 0.35, -20)
            + circle(62, 30, 3, "#d9a77b", 0) + circle(72, 38, 2.2, "#d9a77b", 0)
            + circle(28, 38, 2.5, "#d9a77b", 0))


def chicken():
    body = smooth_d([(12, 40), (18, 24), (36, 16), (56, 18), (74, 14), (90, 28), (88, 48),
                     (74, 62), (50, 64), (26, 60)], True)
    crumbs = "".join(circle(x, y, r, "#c86f12", 0)
                     for x, y, r in [(30, 32, 2.2), (44, 26, 1.8), (60, 28, 2.4), (74, 34, 2),
                                     (36, 48, 2.4), (54, 44, 2), (70, 50, 2.2), (22, 46, 1.6),
                                     (48, 56, 1.8), (82, 40, 1.6)])
    return (path(body, "#f3a33a", SW)
            + path(smooth_d([(20, 38), (26, 27), (40, 21), (56, 23), (72, 20)], False), "none",
                   0, extra='stroke="#ffd38a" stroke-width="4"')
            + crumbs)


def fish():
    return (path("M80,40 L96,24 L94,58 Z", "#5d9fd3", SW)
            + path("M8,41 C14,22 40,16 58,20 C72,23 82,32 84,41 C82,50 72,59 58,62 "
                   "C40,66 14,60 8,41 Z", "#7fc1ee", SW)
            + path("M14,44 C30,52 60,54 82,44 C72,58 40,66 14,50 Z", "#e8f6ff", 0)
            + path("M44,22 C50,30 50,52 44,60", "none", 2.2, extra='stroke="#4a89bd"')
            + circle(24, 36, 5, "#ffffff", 2) + circle(25, 36, 2.4, OUTLINE, 0)
            + path("M12,46 C16,48 20,48 22,46", "none", 1.8)
            + highlight_ellipse(54, 28, 12, 3, 0.5, 5))


def jalapeno():
    return (path("M16,30 C24,22 46,24 62,34 C76,42 88,52 92,66 C80,62 62,60 46,54 "
                 "C28,48 12,40 16,30 Z", "#2f8f2f", SW)
            + path("M22,30 C34,28 52,32 66,40", "none", 0,
                   extra='stroke="#8fdc7a" stroke-width="4"')
            + path("M18,30 C14,24 12,16 18,10", "none", 0,
                   extra=f'stroke="{OUTLINE}" stroke-width="8"')
            + path("M18,30 C14,24 12,16 18,10", "none", 0,
                   extra='stroke="#7a5a22" stroke-width="4.5"')
            + ellipse(20, 30, 7, 5, "#4caf50", 2.2))


def avocado():
    return (path("M50,8 C64,8 70,20 74,32 C84,44 86,58 76,68 C66,78 34,78 24,68 C14,58 16,44 "
                 "26,32 C30,20 36,8 50,8 Z", "#3e6b1f", SW)
            + path("M50,14 C60,14 64,24 68,34 C77,45 78,57 70,64 C62,72 38,72 30,64 C22,57 "
                   "23,45 32,34 C36,24 40,14 50,14 Z", "#d7ea8a", 0)
            + path("M50,20 C58,20 62,28 64,36 C72,46 72,56 66,61 C58,67 42,67 34,61 C28,56 "
                   "28,46 36,36 C38,28 42,20 50,20 Z", "#eef7b8", 0)
            + circle(50, 50, 13, "#8a5528", SW)
            + highlight_ellipse(45, 45, 4.5, 3, 0.55, -30))


def shrimp():
    body = ("M30,20 C52,12 80,22 82,44 C84,60 70,70 56,68 L54,58 C64,58 70,52 69,44 "
            "C68,32 52,28 38,32 Z")
    return (path("M56,66 L44,76 L60,76 L66,68 Z", "#ff7a52", SW)
            + path(body, "#ff9b73", SW)
            + "".join(path(f"M{x1},{y1} C{x1 + 4},{y1 + 4} {x2 - 4},{y2 - 2} {x2},{y2}", "none",
                           2, extra='stroke="#e0643e"')
                      for x1, y1, x2, y2 in [(44, 19, 44, 31), (58, 19, 55, 31), (70, 26, 64, 35),
                                             (78, 38, 68, 42), (78, 52, 68, 50)])
            + path("M40,24 C54,20 70,24 76,34", "none", 0,
                   extra='stroke="#ffd5c2" stroke-width="3"')
            + circle(33, 25, 2.4, OUTLINE, 0)
            + path("M30,22 C22,18 16,14 12,8 M31,26 C22,26 14,24 8,20", "none", 1.6))


def olive(cx, cy, pimento):
    out = (ellipse(cx, cy, 16, 12.5, "#3a3145", SW)
           + highlight_ellipse(cx - 6, cy - 5, 5, 2.5, 0.5, -20))
    if pimento:
        out += ellipse(cx + 5, cy, 5, 4.5, "#e53935", 1.8)
    return out


def olives():
    return (path("M40,36 C46,28 52,24 60,22", "none", 0,
                 extra='stroke="#6a8f3a" stroke-width="3"')
            + olive(32, 50, True) + olive(66, 52, False) + olive(50, 34, True))


# number, name, drawing, flat (squashed into perspective when lying on the tray)
INGREDIENTS = [
    (1, "bun", bun, False),
    (2, "patty", patty, True),
    (3, "cheese", cheese, True),
    (4, "lettuce", lettuce, True),
    (5, "tomato", tomato, True),
    (6, "onion", onion, True),
    (7, "bacon", bacon, True),
    (8, "egg", egg, True),
    (9, "pickles", pickles, True),
    (10, "ketchup", ketchup, False),
    (11, "mustard", mustard, False),
    (12, "mushroom", mushroom, False),
    (13, "chicken", chicken, True),
    (14, "fish", fish, False),
    (15, "jalapeno", jalapeno, False),
    (16, "avocado", avocado, False),
    (17, "shrimp", shrimp, False),
    (18, "olives", olives, False),
]


def placed(draw, cx, cy, sx, sy):
    """The canonical drawing scaled by (sx, sy) with its centre at (cx, cy)."""
    return group(draw(), f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(sx)} {fmt(sy)}) "
                         f"translate(-50 -40)")


def desk_view(draw):
    return document(80, 70, shadowed(placed(draw, 40, 34, 0.74, 0.74)))


def plate_view(draw, flat):
    sx, sy = (0.86, 0.6) if flat else (0.64, 0.64)
    body = ground_shadow(45, 47, 36, 7, 0.3) + placed(draw, 45, 29, sx, sy)
    return document(90, 60, body)


def order_tile(inner):
    tile = (rect(3, 3, 46, 46, "#fffdf6", rx=10, sw=2.2, line="#8a6a4a")
            + rect(6, 6, 40, 8, "#ffffff", rx=4, sw=0, extra='fill-opacity="0.8"'))
    return document(52, 52, tile + inner)


def step_view(draw):
    return order_tile(placed(draw, 26, 27, 0.46, 0.46))


def jobs():
    for number, _, draw, flat in INGREDIENTS:
        yield Image(f"Item_Desk_{number}.png", 80, 70, desk_view(draw))
        yield Image(f"Big_Burger_{number}.png", 90, 60, plate_view(draw, flat))
        yield Image(f"Order_Step_{number}.png", 52, 52, step_view(draw))
