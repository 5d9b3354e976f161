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


def cloud(cx, cy, s):
    return path(smooth_d(blob_points(cx, cy, 60 * s, 22 * s, 14, 0.14), True), "#ffffff", 0,
                extra='fill-opacity="0.95"')


def shop_front():
    defs = (linear_gradient("sky", [(0, "#5ec6f2"), (1, "#c8f0ff")])
            + linear_gradient("brick", [(0, "#ffb36b"), (1, "#f08a4b")]))
    sky = rect(0, 0, W, H, "url(#sky)", sw=0)
    sun = circle(120, 110, 60, "#fff176", 0) + circle(120, 110, 80, "#fff59d", 0, extra='fill-opacity="0.4"')
    clouds = cloud(300, 90, 1.1) + cloud(820, 70, 0.9) + cloud(600, 150, 0.7)
    hills = (path("M0,520 C160,430 320,470 480,500 C640,440 840,420 1024,480 L1024,768 L0,768 Z", "#8bd16a", 0)
             + path("M0,560 C200,500 380,540 560,560 C760,510 900,520 1024,540 L1024,768 L0,768 Z",
                    "#6cbf4f", 0))
    # the burger shop: a wide building with a bun-shaped roof sign
    x0, x1, top, base = 80, 944, 230, 640
    wall = rect(x0, top, x1 - x0, base - top, "url(#brick)", rx=10, sw=5)
    bricks = "".join(rect(x, y, 36, 14, "#f59a5c", rx=3, sw=0, extra='fill-opacity="0.55"')
                     for y in range(top + 20, base - 20, 30) for x in range(x0 + 20 + (y // 30 % 2) * 20, x1 - 40, 72))
    roof = (path(f"M{x0 - 30},{top + 10} L{x0 + 40},{top - 60} L{x1 - 40},{top - 60} L{x1 + 30},{top + 10} Z",
                 "#c0392b", 5)
            + rect(x0 - 36, top, x1 - x0 + 72, 24, "#8e2219", rx=8, sw=5))
    sign = (path(f"M{W / 2 - 170},{top - 40} C{W / 2 - 170},{top - 170} {W / 2 + 170},{top - 170} "
                 f"{W / 2 + 170},{top - 40} Z", "#f0a33f", 5)
            + "".join(ellipse(W / 2 + dx, top - 110 + dy, 7, 4, "#fff3d6", 2)
                      for dx, dy in [(-90, 20), (-40, -10), (20, -18), (80, 0), (120, 36), (-120, 50)])
            + rect(W / 2 - 180, top - 46, 360, 22, "#4fae3a", rx=10, sw=4)
            + rect(W / 2 - 176, top - 28, 352, 20, "#6b3419", rx=10, sw=4))
    stripes = ""
    n = 14
    for i in range(n):
        x = x0 + i * (x1 - x0) / n
        col = "#ffffff" if i % 2 else "#e53935"
        wdt = (x1 - x0) / n
        stripes += path(f"M{fmt(x)},{top + 110} L{fmt(x + wdt)},{top + 110} L{fmt(x + wdt)},{top + 160} "
                        f"C{fmt(x + wdt)},{top + 186} {fmt(x)},{top + 186} {fmt(x)},{top + 160} Z", col, 4)
    windows = ""
    for wx in (130, 690):
        windows += (rect(wx, top + 210, 200, 150, "#b86b3b", rx=12, sw=5)
                    + rect(wx + 12, top + 222, 176, 126, "#bdeaff", rx=6, sw=3)
                    + path(f"M{wx + 30},{top + 240} L{wx + 80},{top + 290} M{wx + 60},{top + 236} L{wx + 120},{top + 296}",
                           "none", 0, extra='stroke="#ffffff" stroke-width="10" stroke-opacity="0.5"')
                    + rect(wx - 6, top + 356, 212, 16, "#8a5230", rx=6, sw=4))
    door = (rect(W / 2 - 80, top + 200, 160, base - top - 200, "#8a5230", rx=14, sw=5)
            + rect(W / 2 - 64, top + 220, 56, 110, "#bdeaff", rx=6, sw=3)
            + rect(W / 2 + 8, top + 220, 56, 110, "#bdeaff", rx=6, sw=3)
            + circle(W / 2 - 14, top + 360, 6, "#ffd54a", 3) + circle(W / 2 + 14, top + 360, 6, "#ffd54a", 3)
            + rect(W / 2 - 60, top + 140, 120, 46, "#fff8e1", rx=10, sw=4)
            + text(W / 2, top + 173, "OPEN", 30, "#43a047", "#fff8e1", 0))
    ground = (rect(0, base, W, H - base, "#d7c7b0", sw=0)
              + rect(0, base, W, 14, "#bfae96", sw=0)
              + "".join(path(f"M{x},{base + 14} L{x - 40},{H}", "none", 0,
                             extra='stroke="#c5b49c" stroke-width="3"') for x in range(60, W + 60, 120)))
    body = (sky + sun + clouds + hills + ground
            + shadowed(wall + bricks, True) + roof + shadowed(sign) + windows + door + stripes)
    return document(W, H, body, defs)


def bush(cx, cy, s, color="#4caf50"):
    return (path(smooth_d(blob_points(cx, cy, 70 * s, 40 * s, 12, 0.12), True), color, 4)
            + highlight_ellipse(cx - 20 * s, cy - 18 * s, 24 * s, 9 * s, 0.3, -10)
            + "".join(circle(cx + dx * s, cy + dy * s, 7 * s, c, 2.5)
                      for dx, dy, c in [(-30, -6, "#ff7aa2"), (10, -20, "#ffe14d"), (40, 4, "#ffffff")]))


def foreground():
    bunting = path("M0,30 C250,90 500,90 520,40 C560,100 820,100 1024,30", "none", 3)
    flags = ""
    for i in range(18):
        t = (i + 0.5) / 18
        x = t * W
        y = 30 + 50 * math.sin(math.pi * ((t * 2) % 1.0))
        col = ["#e53935", "#ffd54a", "#43a047", "#1e88e5"][i % 4]
        flags += path(f"M{fmt(x - 16)},{fmt(y - 4)} L{fmt(x + 16)},{fmt(y - 4)} L{fmt(x)},{fmt(y + 30)} Z", col, 3)
    lamp = (rect(960, 360, 14, 340, "#37474f", rx=4, sw=3.5)
            + path("M940,360 L994,360 L984,320 L950,320 Z", "#455a64", 3.5)
            + ellipse(967, 340, 14, 12, "#fff59d", 2.5))
    planters = (rect(40, 690, 240, 60, "#b86b3b", rx=10, sw=4) + bush(160, 680, 1.4)
                + rect(600, 700, 180, 50, "#b86b3b", rx=10, sw=4) + bush(690, 690, 1.1, "#5cb85c"))
    return document(W, H, bunting + flags + shadowed(lamp + planters))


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
                      for x, y in [(520, 30), (30, 170), (500, 150)])
    return document(w, h, shadowed(ribbon + big + small, True) + shadowed(burger) + sparkle, defs)


def chef_kind():
    """The mascot's head reuses the customers' face parts with his own colours."""
    customers.KINDS["Chef"] = dict(customers.KINDS["Man"], skin="#f6c9a2", hair="#5a3420",
                                   eyes="#2a4a6a", cheeks=True, head=(68, 76), jaw=0.92)
    customers.FACES["Chef"] = customers.face_base


def mascot(closed):
    chef_kind()
    w, h = 380, 480
    cx = w / 2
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
    coat = path(f"M{cx - 80},300 C{cx - 118},300 {cx - 132},330 {cx - 134},380 L{cx - 130},470 "
                f"L{cx + 130},470 L{cx + 134},380 C{cx + 132},330 {cx + 118},300 {cx + 80},300 Z", "#ffffff", 5)
    scarf = (path(f"M{cx - 44},292 L{cx + 44},292 L{cx + 30},318 L{cx - 30},318 Z", "#e53935", 4)
             + path(f"M{cx - 6},312 L{cx + 14},350 L{cx - 14},356 Z", "#e53935", 4))
    buttons = "".join(circle(cx + dx, y, 6, "#d84343", 3) for dx in (-26, 26) for y in (360, 400, 440))
    apron = rect(cx - 70, 410, 140, 70, "#ffcc80", rx=10, sw=4)
    arm_l = path(f"M{cx - 120},330 C{cx - 170},360 {cx - 176},300 {cx - 160},250 L{cx - 128},250 "
                 f"C{cx - 140},300 {cx - 132},320 {cx - 100},316 Z", "#ffffff", 4.5)
    thumb = (circle(cx - 144, 236, 22, "#f6c9a2", 4.5)
             + path(f"M{cx - 150},216 C{cx - 152},190 {cx - 134},188 {cx - 134},214", "#f6c9a2", 4.5))
    arm_r = path(f"M{cx + 116},330 C{cx + 160},350 {cx + 166},380 {cx + 140},390 L{cx + 110},380 Z",
                 "#ffffff", 4.5)
    tray = (ellipse(cx + 106, 372, 70, 15, "#cfd8dc", 4.5) + icons.at(icons.burger, cx + 106, 326, 100))
    hand_r = circle(cx + 140, 384, 18, "#f6c9a2", 4.5)
    body = (ground_shadow(cx, 470, 140, 10, 0.25) + shadowed(coat + apron + scarf + buttons + arm_r, True)
            + arm_l + thumb + head_g + tray + hand_r)
    return document(w, h, body)


def play_button():
    w, h = 260, 110
    body = (rect(8, 12, w - 16, h - 22, "#2e8b3a", rx=40, sw=5)
            + rect(8, 6, w - 16, h - 26, "#5ccf4a", rx=38, sw=5)
            + rect(26, 14, w - 52, 22, "#ffffff", rx=11, sw=0, extra='fill-opacity="0.35"')
            + text(w / 2 + 22, 72, "PLAY", 56, "#ffffff", OUTLINE, 9)
            + icons.at(icons.play, 54, 48, 46))
    return document(w, h, shadowed(body))


def jobs():
    yield Image("MainScreen_BG1.png", W, H, shop_front())
    yield Image("MainScreen_BG2.png", W, H, foreground())
    yield Image("title.png", 560, 260, logo())
    yield Image("Main_char_1.png", 380, 480, mascot(False))
    yield Image("Main_char_2.png", 380, 480, mascot(True))
    yield Image("MainPlay_BTN.png", 260, 110, play_button())
