"""The title screen: the shop front, its foreground, the logo, the chef mascot
(eyes open and closed, same canvas) and the play button.

Where things land (design points, y up): mascot centred at (346, 328),
logo at (679, 529) after its drop, play button at (820, 180).
"""

import math

import customers
import icons
from jobs import Image
from svgkit import (OUTLINE, circle, darker, document, ellipse, group, ground_shadow,
                    highlight_ellipse, lighter, linear_gradient, path, rect, shadowed, smooth_d,
                    blob_points, text, fmt)

W, H = 1024, 768
# The backdrop and its foreground are drawn for the widest screens (2.53:1, 1946 points at the
# full height of 768) and centred, so narrower screens see their middle. The scenery is laid out
# on a street of 1690 points (STREET) in the middle; the sky, the hills, the pavement and the
# bunting run on over PAD points at each end, with a tree on each side, for screens up to 2.53:1.
# The logo, the mascot and the play button are placed by design x times the screen's width /
# 1024, so against the backdrop they shift with the screen's shape; the scenery keeps every spot
# they can take clear (street x, svg y): logo 732..1440 x 100..380, mascot 380..870 x 200..680,
# play button 1020..1520 x 530..645.
STREET = 1690
PAD = 128
WIDE = STREET + 2 * PAD
ROOF = 398        # svg y of the shop's roof line, under the lowest the logo can wobble
BASE = 650        # svg y where the shop meets the pavement
DOOR_X = 948      # between the mascot and the play button on every screen shape


def cloud(cx, cy, s):
    return path(smooth_d(blob_points(cx, cy, 60 * s, 22 * s, 14, 0.14), True), "#ffffff", 0,
                extra='fill-opacity="0.95"')


def awning(x0, x1, y, depth, n):
    out = ""
    wdt = (x1 - x0) / n
    for i in range(n):
        x = x0 + i * wdt
        col = "#ffffff" if i % 2 else "#e53935"
        out += path(f"M{fmt(x)},{y} L{fmt(x + wdt)},{y} L{fmt(x + wdt)},{y + depth} "
                    f"C{fmt(x + wdt)},{y + depth + 22} {fmt(x)},{y + depth + 22} {fmt(x)},{y + depth} Z",
                    col, 4)
    return out


def shop_window(x, y, w, h):
    return (rect(x - 8, y - 8, w + 16, h + 16, "#b86b3b", rx=12, sw=5)
            + rect(x, y, w, h, "#bdeaff", rx=6, sw=3)
            + path(f"M{x + 24},{y + 16} L{x + 70},{y + 62} M{x + 54},{y + 12} L{x + 110},{y + 68}",
                   "none", 0, extra='stroke="#ffffff" stroke-width="10" stroke-opacity="0.5"')
            + rect(x + w / 2 - 4, y, 8, h, "#b86b3b", sw=2.5)
            + rect(x - 14, y + h + 4, w + 28, 16, "#8a5230", rx=6, sw=4))


def shop_front():
    defs = (linear_gradient("sky", [(0, "#5ec6f2"), (1, "#c8f0ff")])
            + linear_gradient("brick", [(0, "#ffb36b"), (1, "#f08a4b")]))
    sky = rect(0, 0, WIDE, H, "url(#sky)", sw=0)
    sun = (circle(440, 120, 80, "#fff59d", 0, extra='fill-opacity="0.4"')
           + circle(440, 120, 60, "#fff176", 0))
    clouds = (cloud(150, 120, 1.0) + cloud(620, 70, 0.9) + cloud(590, 250, 0.6)
              + cloud(1520, 90, 1.1) + cloud(1600, 260, 0.7))
    # (street x: the hills run on past both ends of the street, to the backdrop's edges)
    e0, e1 = -PAD, STREET + PAD
    hills = (path(f"M{e0},440 C{e0 + 60},430 {-60},468 0,470 C240,380 480,430 700,450 "
                  f"C940,400 1200,380 1450,430 C1560,450 1640,420 {STREET},440 "
                  f"C{STREET + 60},452 {e1 - 50},420 {e1},426 L{e1},{H} L{e0},{H} Z", "#8bd16a", 0)
             + path(f"M{e0},506 C{e0 + 60},496 {-60},516 0,520 C260,470 520,500 780,520 "
                    f"C1040,480 1300,470 {STREET},500 C{STREET + 60},490 {e1 - 50},512 {e1},508 "
                    f"L{e1},{H} L{e0},{H} Z", "#6cbf4f", 0))
    trees = "".join(rect(x - 7, 440, 14, 70, "#8a5230", rx=4, sw=3.5)
                    + path(smooth_d(blob_points(x, 420, 44, 50, 10, 0.1), True), "#4caf50", 4)
                    for x in (-60, 120, 1590, 1770))
    # the diner: one long, low building, the logo above its roof in open sky
    x0, x1 = 230, 1460
    wall = rect(x0, ROOF, x1 - x0, BASE - ROOF, "url(#brick)", rx=6, sw=5)
    bricks = "".join(rect(x, y, 36, 14, "#f59a5c", rx=3, sw=0, extra='fill-opacity="0.55"')
                     for y in range(ROOF + 90, BASE - 16, 30)
                     for x in range(x0 + 16 + (y // 30 % 2) * 20, x1 - 40, 72))
    roof = (rect(x0 - 26, ROOF - 18, x1 - x0 + 52, 26, "#8e2219", rx=8, sw=5)
            + rect(x0 - 18, ROOF - 30, x1 - x0 + 36, 14, "#c0392b", rx=6, sw=4))
    stripes = awning(x0 + 6, x1 - 6, ROOF + 12, 34, 34)
    windows = (shop_window(300, 500, 170, 104) + shop_window(620, 500, 190, 104)
               + shop_window(1080, 500, 190, 104) + shop_window(1330, 500, 96, 104))
    door = (rect(DOOR_X - 62, 500, 124, BASE - 500, "#8a5230", rx=12, sw=5)
            + rect(DOOR_X - 50, 514, 44, 80, "#bdeaff", rx=6, sw=3)
            + rect(DOOR_X + 6, 514, 44, 80, "#bdeaff", rx=6, sw=3)
            + circle(DOOR_X - 12, 618, 5, "#ffd54a", 3) + circle(DOOR_X + 12, 618, 5, "#ffd54a", 3))
    # the door's sign hangs under the awning, lettered so it reads at a glance
    sign = (path(f"M{DOOR_X - 40},{ROOF + 60} L{DOOR_X - 40},{ROOF + 72} M{DOOR_X + 40},{ROOF + 60} "
                 f"L{DOOR_X + 40},{ROOF + 72}", "none", 3)
            + rect(DOOR_X - 62, ROOF + 70, 124, 36, "#2e7d32", rx=9, sw=4)
            + text(DOOR_X, ROOF + 98, "OPEN", 26, "#ffffff", "#1b5e20", 4))
    ground = (rect(-PAD, BASE, WIDE, H - BASE, "#d7c7b0", sw=0)
              + rect(-PAD, BASE, WIDE, 14, "#bfae96", sw=0)
              + "".join(path(f"M{x},{BASE + 14} L{x - 40},{H}", "none", 0,
                             extra='stroke="#c5b49c" stroke-width="3"')
                        for x in range(50 - 120 * 2, STREET + PAD + 60, 120)))
    street = (sun + clouds + hills + trees + ground
              + shadowed(wall + bricks, True) + roof + windows + door + stripes + shadowed(sign))
    return document(WIDE, H, sky + on_street(street), defs)


def on_street(body):
    """Street x -> backdrop x."""
    return group(body, f"translate({PAD} 0)")


def bush(cx, cy, s, color="#4caf50"):
    return (path(smooth_d(blob_points(cx, cy, 70 * s, 40 * s, 12, 0.12), True), color, 4)
            + highlight_ellipse(cx - 20 * s, cy - 18 * s, 24 * s, 9 * s, 0.3, -10)
            + "".join(circle(cx + dx * s, cy + dy * s, 7 * s, c, 2.5)
                      for dx, dy, c in [(-30, -6, "#ff7aa2"), (10, -20, "#ffe14d"), (40, 4, "#ffffff")]))


def street_lamp(x):
    return (rect(x - 7, 360, 14, 340, "#37474f", rx=4, sw=3.5)
            + path(f"M{x - 27},360 L{x + 27},360 L{x + 17},320 L{x - 17},320 Z", "#455a64", 3.5)
            + ellipse(x, 340, 14, 12, "#fff59d", 2.5))


def foreground():
    # (street x) two swags over the street and a short one beyond each end
    mid = STREET / 2
    bunting = path(f"M{-PAD},50 C{-PAD * 2 / 3},42 {-PAD / 3},34 0,26 C400,96 800,96 {mid},36 "
                   f"C{mid + 40},96 {STREET - 400},96 {STREET},26 "
                   f"C{STREET + PAD / 3},34 {STREET + PAD * 2 / 3},42 {STREET + PAD},50", "none", 3)
    flags = ""
    count = 30
    extra = 3  # flags beyond each end of the street
    for i in range(-extra, count + extra):
        t = (i + 0.5) / count
        x = t * STREET
        y = 30 + 52 * math.sin(math.pi * ((t * 2) % 1.0))
        col = ["#e53935", "#ffd54a", "#43a047", "#1e88e5"][i % 4]
        flags += path(f"M{fmt(x - 16)},{fmt(y - 4)} L{fmt(x + 16)},{fmt(y - 4)} L{fmt(x)},{fmt(y + 30)} Z",
                      col, 3)
    lamps = street_lamp(170) + street_lamp(1545)
    # planters stand clear of the mascot's feet and of the play button
    planters = (rect(250, 700, 150, 50, "#b86b3b", rx=10, sw=4) + bush(325, 692, 0.95)
                + rect(1040, 704, 150, 46, "#b86b3b", rx=10, sw=4) + bush(1115, 696, 0.9, "#5cb85c")
                + rect(1500, 700, 170, 50, "#b86b3b", rx=10, sw=4) + bush(1585, 692, 1.0))
    return document(WIDE, H, on_street(bunting + flags + shadowed(lamps + planters)))


def logo():
    w, h = 560, 260
    defs = (linear_gradient("logo_top", [(0, "#ffe45c"), (1, "#ff9a1f")])
            + linear_gradient("logo_low", [(0, "#ffffff"), (1, "#ffe7c2")]))
    ribbon = (path("M40,168 L520,168 L500,204 L520,240 L40,240 L60,204 Z", "#d8342b", 5)
              + path("M60,176 L500,176", "none", 0, extra='stroke="#ff7a6b" stroke-width="4"'))
    big = text(w / 2 + 44, 140, "BURGER", 112, "url(#logo_top)", OUTLINE, 16,
               extra='letter-spacing="2"')
    small = text(w / 2, 226, "COUNTER", 64, "url(#logo_low)", OUTLINE, 10, extra='letter-spacing="6"')
    burger = icons.at(icons.burger, 50, 64, 84)
    sparkle = "".join(path(f"M{x},{y - 12} L{x + 3},{y - 3} L{x + 12},{y} L{x + 3},{y + 3} L{x},{y + 12} "
                           f"L{x - 3},{y + 3} L{x - 12},{y} L{x - 3},{y - 3} Z", "#ffffff", 2.5)
                      for x, y in [(520, 30), (540, 196), (500, 150)])
    return document(w, h, shadowed(ribbon + big + small, True) + shadowed(burger) + sparkle, defs)


def chef_kind():
    """The mascot's head reuses the customers' face parts with his own colours."""
    customers.KINDS["Chef"] = dict(customers.KINDS["Man"], skin="#f6c9a2", hair="#5a3420",
                                   eyes="#2a4a6a", cheeks=True, head=(68, 76), jaw=0.92)
    customers.FACES["Chef"] = customers.face_base


def chef_coat(cx):
    """The chef from the neck down: a double-breasted white coat with a red neckerchief, an
    apron, checked trousers and shoes, shaded like the customers' clothes."""
    coat_d = (f"M{cx - 30},292 C{cx - 60},294 {cx - 92},304 {cx - 100},330 C{cx - 104},360 "
              f"{cx - 100},390 {cx - 104},418 L{cx + 104},418 C{cx + 100},390 {cx + 104},360 "
              f"{cx + 100},330 C{cx + 92},304 {cx + 60},294 {cx + 30},292 Z")
    coat = (path(coat_d, "#ffffff", 4.5)
            + path(f"M{cx + 70},306 C{cx + 92},330 {cx + 94},380 {cx + 96},414", "none", 0,
                   extra='stroke="#dfe6ee" stroke-width="14" stroke-linecap="round"')
            + path(f"M{cx - 84},318 C{cx - 92},350 {cx - 92},384 {cx - 94},410", "none", 0,
                   extra='stroke="#f4f7fa" stroke-width="8" stroke-linecap="round"')
            # the coat's overlap and its two rows of buttons
            + path(f"M{cx - 30},300 C{cx - 10},330 {cx + 20},350 {cx + 34},418", "none", 3, "#b8c3cf")
            + "".join(circle(cx + dx, y, 5.5, "#d84343", 2.8)
                      for dx, y in ((-6, 338), (36, 338), (6, 366), (48, 366))))
    collar = (path(f"M{cx - 34},290 L{cx},318 L{cx + 34},290 L{cx + 40},304 L{cx},334 L{cx - 40},304 Z",
                   "#ffffff", 3.5)
              + path(f"M{cx - 26},292 L{cx + 26},292 L{cx + 16},312 L{cx - 16},312 Z", "#e53935", 3.5)
              + path(f"M{cx - 6},308 L{cx + 16},344 L{cx - 10},350 Z", "#e53935", 3.5)
              + path(f"M{cx - 3},312 L{cx + 8},336", "none", 0,
                     extra='stroke="#ff8a80" stroke-width="3" stroke-linecap="round"'))
    apron = (path(f"M{cx - 72},380 L{cx + 72},380 L{cx + 78},446 C{cx + 40},452 {cx - 40},452 "
                  f"{cx - 78},446 Z", "#ffcc80", 4)
             + rect(cx - 82, 372, 164, 14, "#e07a4a", rx=7, sw=3.5)
             + rect(cx - 26, 402, 52, 28, "#ffb74d", rx=6, sw=3)
             + path(f"M{cx - 20},410 L{cx + 20},410", "none", 0,
                    extra='stroke="#ffe0b2" stroke-width="3" stroke-linecap="round"')
             + path(f"M{cx + 70},386 C{cx + 84},398 {cx + 82},414 {cx + 90},426", "none", 3.5, "#e07a4a"))
    check = ""
    for leg in (-1, 1):
        lx = cx + leg * 30
        check += rect(lx - 24, 436, 48, 28, "#3d4650", rx=6, sw=4)
        check += "".join(rect(lx - 22 + i * 11, 438 + j * 9, 6, 5, "#9aa5b1", sw=0)
                         for i in range(4) for j in range(3) if (i + j) % 2 == 0)
    shoes = "".join(path(f"M{cx + leg * 30 - 28},474 C{cx + leg * 30 - 28},460 {cx + leg * 30 + 28},458 "
                         f"{cx + leg * 30 + 30 * leg},470 L{cx + leg * 30 + 30 * leg},476 "
                         f"L{cx + leg * 30 - 28},476 Z", "#2b2b2b", 3.5)
                    for leg in (-1, 1))
    return check + shoes + shadowed(coat, True) + apron + collar


def chef_arms(cx, skin):
    # his right arm (screen left) raised, thumb up; the left holds the burger out on a plate
    sleeve_up = path(f"M{cx - 92},322 C{cx - 132},330 {cx - 150},300 {cx - 150},262 L{cx - 118},256 "
                     f"C{cx - 118},284 {cx - 110},300 {cx - 84},302 Z", "#ffffff", 4.5)
    cuff_up = rect(cx - 156, 248, 44, 16, "#f1f4f7", rx=6, sw=3.5,
                   extra=f'transform="rotate(-6 {cx - 134} 256)"')
    fist = (path(f"M{cx - 156},248 C{cx - 160},224 {cx - 148},214 {cx - 132},216 C{cx - 114},218 "
                 f"{cx - 108},232 {cx - 112},248 Z", skin, 4)
            + path(f"M{cx - 146},222 C{cx - 150},196 {cx - 140},184 {cx - 132},188 C{cx - 124},192 "
                   f"{cx - 128},206 {cx - 128},220", skin, 4)
            + path(f"M{cx - 150},232 L{cx - 116},232 M{cx - 150},240 L{cx - 116},240", "none", 2.4,
                   customers.darker(skin, 0.25)))
    sleeve_out = path(f"M{cx + 88},322 C{cx + 126},336 {cx + 146},352 {cx + 150},372 L{cx + 124},388 "
                      f"C{cx + 116},372 {cx + 100},360 {cx + 82},352 Z", "#ffffff", 4.5)
    tray = (ellipse(cx + 112, 374, 72, 15, "#cfd8dc", 4.5)
            + ellipse(cx + 112, 371, 56, 9, "#eceff1", 0)
            + icons.at(icons.burger, cx + 112, 328, 100))
    hand = (path(f"M{cx + 124},382 C{cx + 122},368 {cx + 150},364 {cx + 160},374 C{cx + 166},384 "
                 f"{cx + 152},396 {cx + 136},394 Z", skin, 4))
    return sleeve_up + cuff_up + fist, sleeve_out, tray + hand


def mascot(closed):
    chef_kind()
    w, h = 380, 480
    cx = w / 2
    skin = "#f6c9a2"
    head = (customers.face_base("Chef") + customers.nose("Chef") + customers.mouth("Chef", 4)
            + customers.white_eyes("Chef", False) + customers.pupils("Chef")
            + customers.lashes("Chef", False) + customers.eyebrows("Chef", 0)
            + customers.moustache("#5a3420", customers.MOUTH_Y - 8, 34))
    if closed:
        head += customers.closed_eyes("Chef")
    hat = (rect(customers.CX - 70, 76, 140, 30, "#ffffff", rx=8, sw=4.5)
           + path(smooth_d(blob_points(customers.CX, 40, 74, 46, 10, 0.1), True), "#ffffff", 4.5)
           + rect(customers.CX - 66, 50, 132, 46, "#ffffff", sw=0)
           + path(f"M{customers.CX - 70},{100} L{customers.CX + 70},{100}", "none", 3, "#d8d8d8")
           + path(f"M{customers.CX - 30},{60} L{customers.CX - 26},{92} M{customers.CX + 20},{58} L{customers.CX + 18},{92}",
                  "none", 3, "#e0e0e0"))
    head_g = group(head + group(hat, "translate(0 16)"), f"translate({cx - customers.CX} 36)")
    raised, held_sleeve, held = chef_arms(cx, skin)
    body = (ground_shadow(cx, 476, 120, 8, 0.25) + chef_coat(cx) + held_sleeve + raised
            + head_g + held)
    return document(w, h, body)


def play_button(label=True):
    """The title's play button; without its label it is the plain button that carries the
    loading progress in the browser until PLAY can be tapped."""
    w, h = 260, 110
    body = (rect(8, 12, w - 16, h - 22, "#2e8b3a", rx=40, sw=5)
            + rect(8, 6, w - 16, h - 26, "#5ccf4a", rx=38, sw=5)
            + rect(26, 14, w - 52, 22, "#ffffff", rx=11, sw=0, extra='fill-opacity="0.35"'))
    if label:
        body += (text(w / 2 + 22, 72, "PLAY", 56, "#ffffff", OUTLINE, 9)
                 + icons.at(icons.play, 54, 48, 46))
    return document(w, h, shadowed(body))


def jobs():
    yield Image("MainScreen_BG1.png", WIDE, H, shop_front())
    yield Image("MainScreen_BG2.png", WIDE, H, foreground())
    yield Image("title.png", 560, 260, logo())
    yield Image("Main_char_1.png", 380, 480, mascot(False))
    yield Image("Main_char_2.png", 380, 480, mascot(True))
    yield Image("MainPlay_BTN.png", 260, 110, play_button())
    yield Image("MainPlay_BTN_Plain.png", 260, 110, play_button(label=False))
