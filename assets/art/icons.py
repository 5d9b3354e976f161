"""Symbols shared by buttons, panels and unlock pictures, drawn in a 100 x 100 box.

`at(symbol, cx, cy, size)` places a symbol at a centre and size in any image, so
the freeze item in the shop, its unlock picture and its booster button are the
same drawing.
"""

import math

from svgkit import (OUTLINE, circle, darker, ellipse, group, heart_d, highlight_ellipse, lighter,
                    path, polygon, rect, star_points, text, fmt)


def at(symbol, cx, cy, size, **kwargs):
    s = size / 100
    return group(symbol(**kwargs), f"translate({fmt(cx - 50 * s)} {fmt(cy - 50 * s)}) scale({fmt(s)})")


def coin(face="#ffc928"):
    return (circle(50, 54, 42, darker(face, 0.3), 4)
            + circle(50, 48, 42, face, 4)
            + circle(50, 48, 31, lighter(face, 0.25), 3, darker(face, 0.25))
            + path(poly_star(50, 48, 17, 8), darker(face, 0.12), 2.6, darker(face, 0.35))
            + highlight_ellipse(34, 30, 12, 6, 0.6, -35))


def poly_star(cx, cy, outer, inner):
    pts = star_points(cx, cy, outer, inner)
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts) + " Z"


def clock(rim="#ff7043", plus=False):
    bells = (path("M18,26 C14,12 30,4 40,14 Z", rim, 4) + path("M82,26 C86,12 70,4 60,14 Z", rim, 4))
    legs = path("M28,84 L20,96 M72,84 L80,96", "none", 6)
    face = (circle(50, 54, 38, rim, 4) + circle(50, 54, 29, "#fffdf5", 3)
            + "".join(path(f"M{fmt(50 + 24 * math.cos(a))},{fmt(54 + 24 * math.sin(a))} "
                           f"L{fmt(50 + 28 * math.cos(a))},{fmt(54 + 28 * math.sin(a))}", "none", 3)
                      for a in [i * math.pi / 2 for i in range(4)])
            + path("M50,54 L50,34 M50,54 L64,60", "none", 5) + circle(50, 54, 4, OUTLINE, 0)
            + highlight_ellipse(36, 36, 8, 4, 0.6, -35))
    out = legs + bells + face
    if plus:
        out += (circle(78, 78, 20, "#43a047", 4)
                + path("M78,68 L78,88 M68,78 L88,78", "none", 0,
                       extra='stroke="#ffffff" stroke-width="6" stroke-linecap="round"'))
    return out


def snowflake(color="#ffffff"):
    arms = ""
    for i in range(6):
        a = math.radians(60 * i - 90)
        x, y = 50 + 38 * math.cos(a), 50 + 38 * math.sin(a)
        bx, by = 50 + 24 * math.cos(a), 50 + 24 * math.sin(a)
        b1 = (bx + 11 * math.cos(a + 0.9), by + 11 * math.sin(a + 0.9))
        b2 = (bx + 11 * math.cos(a - 0.9), by + 11 * math.sin(a - 0.9))
        arms += (f"M50,50 L{fmt(x)},{fmt(y)} M{fmt(bx)},{fmt(by)} L{fmt(b1[0])},{fmt(b1[1])} "
                 f"M{fmt(bx)},{fmt(by)} L{fmt(b2[0])},{fmt(b2[1])} ")
    return (path(arms, "none", 0, extra=f'stroke="{OUTLINE}" stroke-width="12" stroke-linecap="round"')
            + path(arms, "none", 0, extra=f'stroke="{color}" stroke-width="6" stroke-linecap="round"')
            + circle(50, 50, 8, color, 3))


def freeze():
    return (circle(50, 50, 44, "#4fb3e8", 4) + circle(50, 50, 34, "#8fd6f8", 0)
            + highlight_ellipse(34, 30, 14, 7, 0.5, -35) + group(snowflake(), "translate(10 10) scale(0.8)"))


def hint():
    bulb = (path("M50,8 C28,8 16,26 20,44 C23,56 32,62 34,72 L66,72 C68,62 77,56 80,44 C84,26 72,8 50,8 Z",
                 "#ffe14d", 4)
            + rect(34, 72, 32, 10, "#b0b8c0", rx=3, sw=3.2) + rect(37, 82, 26, 8, "#8e969e", rx=3, sw=3)
            + path("M40,58 C40,44 60,44 60,58 M50,46 L50,72", "none", 3, "#e0a800")
            + highlight_ellipse(36, 26, 8, 12, 0.6, 30))
    rays = "".join(path(f"M{fmt(50 + 46 * math.cos(a))},{fmt(44 + 46 * math.sin(a))} "
                        f"L{fmt(50 + 54 * math.cos(a))},{fmt(44 + 54 * math.sin(a))}", "none", 0,
                        extra='stroke="#fff3a0" stroke-width="5" stroke-linecap="round"')
                   for a in [math.radians(d) for d in (-160, -125, -90, -55, -20)])
    return rays + bulb


def arrow_down(fill="#7bd13b"):
    return path("M36,6 L64,6 L64,50 L84,50 L50,94 L16,50 L36,50 Z", fill, 5) + \
        path("M42,12 L42,52", "none", 0, extra='stroke="#ffffff" stroke-width="5" stroke-opacity="0.5" stroke-linecap="round"')


def magnet():
    body = ("M18,20 L40,20 L40,56 C40,64 60,64 60,56 L60,20 L82,20 L82,56 C82,96 18,96 18,56 Z")
    return (path(body, "#e53935", 4.5)
            + rect(18, 14, 22, 18, "#e8eef2", rx=2, sw=4) + rect(60, 14, 22, 18, "#e8eef2", rx=2, sw=4)
            + path("M26,44 C26,78 74,78 74,44", "none", 0,
                   extra='stroke="#ff8a80" stroke-width="5" stroke-linecap="round"')
            + path("M8,8 L14,2 M92,8 L86,2 M50,2 L50,-4", "none", 4))


def heart(fill="#ff4d6d"):
    return (path(heart_d(50, 54, 42), fill, 4.5)
            + highlight_ellipse(34, 36, 10, 6, 0.6, -35))


def padlock():
    return (path("M30,46 L30,30 C30,6 70,6 70,30 L70,46", "none", 0,
                 extra=f'stroke="{OUTLINE}" stroke-width="16" stroke-linecap="round"')
            + path("M30,46 L30,30 C30,6 70,6 70,30 L70,46", "none", 0,
                   extra='stroke="#c3cbd3" stroke-width="8" stroke-linecap="round"')
            + rect(18, 42, 64, 50, "#ffc928", rx=10, sw=4.5)
            + circle(50, 62, 7, OUTLINE, 0) + path("M50,62 L50,78", "none", 7)
            + highlight_ellipse(32, 52, 8, 4, 0.6))


def house():
    return (path("M12,50 L50,14 L88,50 Z", "#ff7043", 5)
            + rect(22, 46, 56, 44, "#fff4dc", rx=4, sw=5)
            + rect(42, 62, 16, 28, "#8d5a3c", rx=3, sw=4)
            + rect(64, 20, 10, 20, "#ff7043", rx=2, sw=4))


def restart():
    return (path("M78,52 C78,72 64,84 48,84 C30,84 18,70 18,52 C18,34 32,20 50,20 L58,20",
                 "none", 0, extra=f'stroke="{OUTLINE}" stroke-width="20" stroke-linecap="round"')
            + path("M78,52 C78,72 64,84 48,84 C30,84 18,70 18,52 C18,34 32,20 50,20 L58,20",
                   "none", 0, extra='stroke="#ffffff" stroke-width="10" stroke-linecap="round"')
            + polygon([(56, 2), (80, 20), (56, 38)], "#ffffff", 5))


def play():
    return polygon([(30, 14), (84, 50), (30, 86)], "#ffffff", 6)


def next_arrow():
    return (polygon([(14, 36), (50, 36), (50, 14), (88, 50), (50, 86), (50, 64), (14, 64)],
                    "#ffffff", 6))


def speaker(on):
    """A loudspeaker with sound waves (on) or a cross (off), in the 100-unit icon box."""
    body = polygon([(14, 38), (32, 38), (54, 18), (54, 82), (32, 62), (14, 62)], "#ffffff", 6)
    if on:
        waves = "".join(
            path(d, "none", 0, extra=f'stroke="{OUTLINE}" stroke-width="{w}" stroke-linecap="round"')
            + path(d, "none", 0, extra=f'stroke="#ffffff" stroke-width="{w - 7}" stroke-linecap="round"')
            for d, w in (("M66,36 C72,44 72,56 66,64", 15), ("M76,26 C88,40 88,60 76,74", 15)))
        return body + waves
    cross_d = "M66,38 L88,62 M88,38 L66,62"
    return (body + path(cross_d, "none", 0,
                        extra=f'stroke="{OUTLINE}" stroke-width="16" stroke-linecap="round"')
            + path(cross_d, "none", 0,
                   extra='stroke="#ffffff" stroke-width="8" stroke-linecap="round"'))


def sound_on():
    return speaker(True)


def sound_off():
    return speaker(False)


def pause():
    return rect(26, 16, 16, 68, "#ffffff", rx=5, sw=5) + rect(58, 16, 16, 68, "#ffffff", rx=5, sw=5)


def check(fill="#ffffff"):
    d = "M14,52 L40,76 L88,22"
    return (path(d, "none", 0, extra=f'stroke="{OUTLINE}" stroke-width="24" stroke-linecap="round" stroke-linejoin="round"')
            + path(d, "none", 0, extra=f'stroke="{fill}" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"'))


def cross(fill="#ffffff"):
    d = "M20,20 L80,80 M80,20 L20,80"
    return (path(d, "none", 0, extra=f'stroke="{OUTLINE}" stroke-width="26" stroke-linecap="round"')
            + path(d, "none", 0, extra=f'stroke="{fill}" stroke-width="14" stroke-linecap="round"'))


def star(fill="#ffd23f"):
    return (path(poly_star(50, 54, 46, 21), fill, 5)
            + path(poly_star(50, 54, 30, 14), lighter(fill, 0.4), 0, extra='fill-opacity="0.6"')
            + highlight_ellipse(36, 36, 8, 4, 0.7, -35))


def target():
    return (circle(50, 50, 44, "#ffffff", 4) + circle(50, 50, 34, "#e53935", 0)
            + circle(50, 50, 24, "#ffffff", 0) + circle(50, 50, 13, "#e53935", 0)
            + circle(50, 50, 44, "none", 4)
            + path("M52,48 L90,10", "none", 0, extra=f'stroke="{OUTLINE}" stroke-width="8" stroke-linecap="round"')
            + path("M52,48 L90,10", "none", 0, extra='stroke="#8d5a3c" stroke-width="4" stroke-linecap="round"')
            + polygon([(84, 4), (96, 4), (96, 16), (90, 10)], "#43a047", 3))


def burger():
    return (path("M12,46 C12,18 88,18 88,46 Z", "#f0a33f", 4)
            + "".join(ellipse(x, y, 3, 2, "#fff3d6", 0) for x, y in [(34, 30), (50, 26), (66, 30), (42, 38), (58, 38)])
            + path("M8,50 C20,44 30,56 40,50 C50,44 60,56 70,50 C80,44 88,52 92,50 L90,58 L10,58 Z", "#4fae3a", 3.5)
            + rect(12, 56, 76, 12, "#6b3419", rx=6, sw=4)
            + path("M10,68 L90,68 L86,74 L14,74 Z", "#ffcf3a", 3)
            + rect(14, 74, 72, 14, "#e3913a", rx=7, sw=4))
