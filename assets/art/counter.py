"""The counter scene: the shop wall, the counter with the item desk, the order
board, the patience and time bars, the top bar and the small props.

Sizes follow the scene layout (design points; y is up in the comments, down in
the SVG): the counter top ends at about y 258 so it hides the customer's lower
body, the desk slots are 100 x 83 apart from (60, 126), the order grid's cells
are 60 apart from (780, 310), and the two bars are white-ish so the game's
green / yellow / red tint shows on them.
"""

import math

import icons
from jobs import Image
from svgkit import (OUTLINE, circle, darker, document, ellipse, group, ground_shadow,
                    highlight_ellipse, lighter, linear_gradient, path, poly_d, polygon, rect,
                    shadowed, smooth_d, blob_points, star_points, text, fmt)

W, H = 1024, 768
# The wall, the counter and the top bar are drawn for the widest screens (2.53:1, 1946 points at
# the full height) and centred, so a narrower screen sees their middle; DX is where the 4:3
# screen's left edge falls in them. Repeating patterns keep their phase to DX.
WIDE = 1946
DX = (WIDE - W) // 2
COUNTER_TOP = H - 258     # svg y of the counter's back edge
COUNTER_FRONT = H - 178   # svg y where the front panel begins


def levels_background():
    defs = (linear_gradient("wall", [(0, "#ffe9b8"), (1, "#ffd68a")])
            + linear_gradient("sky", [(0, "#7fd0f5"), (1, "#c9efff")]))
    wall = rect(0, 0, WIDE, H, "url(#wall)", sw=0)
    stripes = "".join(rect(x, 0, 32, H, "#ffe1a0", sw=0, extra='fill-opacity="0.55"')
                      for x in range(2, WIDE, 64))
    # a window onto the street, behind the plate and left of the customer on every screen
    wx, wy, ww, wh = DX + 40, 150, 350, 230
    window = (rect(wx - 12, wy - 12, ww + 24, wh + 24, "#b86b3b", rx=14, sw=4)
              + rect(wx, wy, ww, wh, "url(#sky)", rx=6, sw=3)
              + path(smooth_d(blob_points(wx + 90, wy + 60, 46, 16, 12, 0.12), True), "#ffffff", 0)
              + path(smooth_d(blob_points(wx + 250, wy + 44, 36, 12, 12, 0.12), True), "#ffffff", 0)
              + rect(wx, wy + 150, ww, 80, "#9ccc65", sw=0)
              + "".join(rect(wx + 20 + i * 80, wy + 110, 50, 60, c, rx=4, sw=2.5)
                        for i, c in enumerate(["#ef9a9a", "#90caf9", "#ffe082", "#ce93d8"]))
              + rect(wx, wy + 190, ww, 40, "#b0bec5", sw=0)
              + rect(wx + ww / 2 - 5, wy, 10, wh, "#b86b3b", sw=3)
              + rect(wx, wy + wh / 2 - 5, ww, 10, "#b86b3b", sw=3)
              + path(f"M{wx + 30},{wy + 20} L{wx + 80},{wy + 70} M{wx + 50},{wy + 14} L{wx + 110},{wy + 74}",
                     "none", 0, extra='stroke="#ffffff" stroke-width="8" stroke-opacity="0.35"'))
    awning = ""
    for i in range(8):
        x = wx - 20 + i * (ww + 40) / 8
        color = "#e53935" if i % 2 == 0 else "#ffffff"
        awning += path(f"M{fmt(x)},{wy - 40} L{fmt(x + (ww + 40) / 8)},{wy - 40} L{fmt(x + (ww + 40) / 8)},{wy - 10} "
                       f"C{fmt(x + (ww + 40) / 8)},{wy + 6} {fmt(x)},{wy + 6} {fmt(x)},{wy - 10} Z", color, 3)
    plant = (rect(wx + 250, wy + wh - 40, 50, 44, "#e07a4a", rx=6, sw=3)
             + "".join(ellipse(wx + 275 + dx, wy + wh - 56 + dy, 12, 22, "#43a047", 3,
                               extra=f'transform="rotate({r} {wx + 275 + dx} {wy + wh - 56 + dy})"')
                       for dx, dy, r in [(-16, 0, -30), (0, -8, 0), (16, 0, 30)]))
    # pendant lamps
    lamps = ""
    for lx in (DX + 300, DX + 800, DX - 260, DX + 1290):
        lamps += (path(f"M{lx},0 L{lx},120", "none", 3)
                  + path(f"M{lx - 36},150 C{lx - 36},118 {lx + 36},118 {lx + 36},150 Z", "#2e7d6b", 3.5)
                  + ellipse(lx, 152, 14, 6, "#fff59d", 2.5)
                  + ellipse(lx, 200, 70, 40, "#fff8c0", 0, extra='fill-opacity="0.25" filter="url(#softer)"'))
    wainscot = rect(0, H - 330, WIDE, 330, "#c0603a", sw=0)
    tiles = "".join(rect(x, H - 330, 32, 16, "#ffffff" if (x // 32) % 2 else "#e53935", sw=0)
                    for x in range(2, WIDE, 32))
    return document(WIDE, H, wall + stripes + wainscot + tiles
                    + rect(0, H - 334, WIDE, 8, "#8d4a2b", sw=0)
                    + lamps + shadowed(awning + window) + plant, defs)


def slot_centre(n):
    c = (n + 1) // 2
    return 60 + 100 * (c - 1), H - (126 if n % 2 else 43)


def desk_panel():
    defs = (linear_gradient("top", [(0, "#fff6e6"), (1, "#f1ddbd")])
            + linear_gradient("front", [(0, "#d9513c"), (1, "#b83a2a")]))
    top = (path(f"M0,{COUNTER_TOP} L{WIDE},{COUNTER_TOP} L{WIDE},{COUNTER_FRONT} L0,{COUNTER_FRONT} Z",
                "url(#top)", 0)
           + rect(0, COUNTER_TOP - 4, WIDE, 8, "#caa77a", sw=0)
           + path(f"M0,{COUNTER_TOP - 4} L{WIDE},{COUNTER_TOP - 4}", "none", 3)
           + "".join(path(f"M{x},{COUNTER_TOP + 18} C{x + 60},{COUNTER_TOP + 30} {x + 120},{COUNTER_TOP + 20} {x + 200},{COUNTER_TOP + 40}",
                          "none", 0, extra='stroke="#e6cfa8" stroke-width="3"')
                     for x in range((DX - 373) % 260 - 260, WIDE, 260)))
    lip = (rect(-10, COUNTER_FRONT - 10, WIDE + 20, 22, "#ff8a65", rx=10, sw=3.5)
           + rect(0, COUNTER_FRONT - 6, WIDE, 5, "#ffc3a8", sw=0))
    front = rect(0, COUNTER_FRONT + 12, WIDE, H - COUNTER_FRONT, "url(#front)", sw=0)
    # the ingredient station: a recess behind the bins and the time shop, the whole width, since
    # the slots spread with the screen's width
    recess = (rect(-10, H - 172, WIDE + 20, 168, "#7a2e22", sw=3.5)
              + rect(0, H - 166, WIDE, 12, "#5e2219", sw=0))
    studs = "".join(circle(x, COUNTER_FRONT + 24, 3, "#ffd3c4", 0) for x in range(30 + DX % 60, WIDE, 60))
    return document(WIDE, H, top + front + studs + recess + lip, defs)


def order_panel():
    w, h = 270, 340
    board = (rect(4, 6, w - 8, h - 12, "#b97a46", rx=18, sw=4)
             + rect(10, 12, w - 20, h - 24, "#c98b54", rx=14, sw=0))
    paper = rect(16, 20, w - 32, h - 38, "#fffaf0", rx=8, sw=3)
    lines = "".join(path(f"M24,{y} L{w - 24},{y}", "none", 0, extra='stroke="#e6eef8" stroke-width="2"')
                    for y in range(34, h - 20, 20))
    cells = ""
    for col in range(4):
        for row in range(5):
            x = 45 + 60 * col
            y = 290 - 60 * row
            cells += rect(x - 27, y - 27, 54, 54, "#f3e6cf", rx=10, sw=2, line="#e2cfae",
                          extra='stroke-dasharray="5 4"')
    pins = "".join(circle(x, y, 6, "#e53935", 2.5) for x, y in [(26, 28), (w - 26, 28)])
    return document(w, h, shadowed(board + paper) + lines + cells + pins)


def order_scroll_tube():
    w, h = 34, 300
    return document(w, h, rect(2, 1, w - 4, h - 2, "#6a4a3a", rx=15, sw=3)
                    + rect(6, 4, w - 12, h - 8, "#4a3128", rx=11, sw=0)
                    + "".join(path(f"M6,{y} L11,{y}", "none", 0, extra='stroke="#8d6e5e" stroke-width="2"')
                              for y in range(30, h - 10, 29)))


def light_bar(w, h, vertical):
    """A white bar with a soft grey edge and gloss: the game tints it by multiplying."""
    r = (w if vertical else h) / 2
    gloss = (rect(4, 5, w * 0.32, h - 10, "#ffffff", rx=w * 0.16, sw=0) if vertical
             else rect(6, 3, w - 12, h * 0.3, "#ffffff", rx=h * 0.15, sw=0))
    return document(w, h, rect(1, 1, w - 2, h - 2, "#ececec", rx=r - 1, sw=2, line="#b9b9b9")
                    + gloss)


def time_panel():
    w, h = 420, 56
    # bar area: x 23..413, y 14.6..40.6 in this image
    return document(w, h, shadowed(rect(3, 4, w - 6, h - 8, "#7a4527", rx=24, sw=3.5)
                                   + rect(17, 11, 401, 33, "#f7ecd9", rx=15, sw=2.6)))


def up_panel():
    w, h = WIDE, 110
    defs = linear_gradient("band", [(0, "#e0493a"), (1, "#b93326")])
    scallops = "".join(path(f"M{x},{h - 22} C{x},{h - 2} {x + 64},{h - 2} {x + 64},{h - 22} Z",
                            "#ffffff" if (x // 64) % 2 == 0 else "#e53935", 3) for x in range(DX % 64 - 64, w, 64))
    band = rect(-4, -4, w + 8, h - 18, "url(#band)", sw=3.5)
    stripes = "".join(rect(x, 0, 32, h - 24, "#ffffff", sw=0, extra='fill-opacity="0.12"')
                      for x in range(0, w, 64))
    return document(w, h, scallops + band + stripes + rect(0, h - 30, w, 6, "#8e2219", sw=0))


def target_panel():
    w, h = 150, 50
    return document(w, h, shadowed(rect(3, 4, w - 6, h - 9, "#fff3d6", rx=20, sw=3.5)))


def time_icon():
    return document(56, 56, shadowed(icons.at(icons.clock, 28, 27, 52)))


def time_circle():
    s = 84
    segments = ""
    for i in range(8):
        a0 = math.radians(i * 45 + 6)
        a1 = math.radians(i * 45 + 39)
        r = 36
        segments += path(f"M{fmt(42 + r * math.cos(a0))},{fmt(42 + r * math.sin(a0))} "
                         f"A{r},{r} 0 0,1 {fmt(42 + r * math.cos(a1))},{fmt(42 + r * math.sin(a1))}",
                         "none", 0, extra='stroke="#ffffff" stroke-width="7" stroke-linecap="round"')
    return document(s, s, segments)


def coin_icon(size):
    return document(size, size, shadowed(icons.at(icons.coin, size / 2, size / 2 - 1, size - 6)))


def shop_frame():
    w, h = 100, 170
    body = (rect(4, 3, w - 8, h - 8, "#8a5230", rx=14, sw=3.5)
            + rect(12, 9, 76, 72, "#f6e3c4", rx=10, sw=2.6)
            + rect(12, 90, 76, 72, "#f6e3c4", rx=10, sw=2.6))
    return document(w, h, shadowed(body))


def price_tag(cx, cy, amount):
    return (rect(cx - 22, cy - 9, 44, 18, "#fff8e1", rx=9, sw=2.2)
            + icons.at(icons.coin, cx - 14, cy, 14)
            + text(cx + 6, cy + 5, amount, 13, "#5d3a1a", "#fff8e1", 0))


def shop_item(symbol):
    return document(70, 70, shadowed(icons.at(symbol, 35, 31, 54)) + price_tag(35, 59, "500"))


def ice_panel(w, h):
    crystals = ""
    for i, (fx, fy, s) in enumerate([(0.15, 0.4, 0.5), (0.5, 0.3, 0.4), (0.85, 0.55, 0.45),
                                      (0.32, 0.7, 0.3), (0.68, 0.2, 0.3)]):
        size = min(w, h) * s
        crystals += icons.at(icons.snowflake, w * fx, h * fy, size)
    drips = ""
    step = max(14, w / 12)
    x = step / 2
    while x < w - 6:
        drips += path(f"M{fmt(x - 5)},{h - 12} L{fmt(x)},{h - 2} L{fmt(x + 5)},{h - 12} Z", "#e8f8ff", 2,
                      "#7fb9d8")
        x += step
    body = rect(3, 3, w - 6, h - 14, "#bfeaff", rx=12, sw=3, line="#6fb1d6",
                extra='fill-opacity="0.72"')
    frost = rect(8, 8, w - 16, (h - 14) * 0.3, "#ffffff", rx=8, sw=0, extra='fill-opacity="0.45"')
    return document(w, h, body + frost + drips + group(crystals, extra='opacity="0.8"'))


def item_box():
    w, h = 90, 78
    return document(w, h, shadowed(rect(3, 3, w - 6, h - 8, "#d4dbe3", rx=12, sw=3.2)
                                   + rect(9, 9, w - 18, h - 22, "#aeb8c4", rx=8, sw=2.2, line="#7d8a98")
                                   + rect(9, 9, w - 18, 8, "#ffffff", rx=4, sw=0,
                                          extra='fill-opacity="0.35"')))


def locked_box():
    w, h = 90, 78
    planks = "".join(rect(5, 5 + i * 22, w - 10, 20, "#a86a3e" if i % 2 else "#b97b4b", rx=4, sw=2.4)
                     for i in range(3))
    return document(w, h, shadowed(rect(3, 3, w - 6, h - 8, "#8a5230", rx=12, sw=3.2) + planks
                                   + icons.at(icons.padlock, w / 2, h / 2 - 3, 46)))


def hint_arrow():
    return document(36, 56, group(icons.arrow_down("#8ee04a"), "translate(1 0) scale(0.34 0.56)"))


# The plate, placed at design (280, 280), carries every ingredient at its own spot: the spots
# reach from x 15 to 514 and from y 205 to 364 with the pictures on them, so the tray's surface
# runs from design x -6 to 534 and y 190 to 382, a rim of 12 around it. The canvas is centred on
# the placement; its right end past the tray stays clear.
PLATE_W, PLATE_H = 600, 240
PLATE_LEFT = 280 - PLATE_W / 2      # design x of the canvas's left edge
PLATE_TOP = 280 + PLATE_H / 2       # design y of the canvas's top edge
PLATE_SURFACE = (-6, 190, 534, 382)  # design x0, y0, x1, y1 of the tray's inner surface


def plate_point(x, y):
    """Design point -> plate canvas point (y down)."""
    return x - PLATE_LEFT, PLATE_TOP - y


def tray_d(x0, y0, x1, y1, r, lean):
    """A tray seen from slightly above: the back edge is `lean` narrower on each side."""
    return (f"M{fmt(x0 + lean + r)},{fmt(y0)} L{fmt(x1 - lean - r)},{fmt(y0)} "
            f"Q{fmt(x1 - lean)},{fmt(y0)} {fmt(x1 - lean + r * 0.2)},{fmt(y0 + r)} "
            f"L{fmt(x1 - r * 0.1)},{fmt(y1 - r)} Q{fmt(x1)},{fmt(y1)} {fmt(x1 - r)},{fmt(y1)} "
            f"L{fmt(x0 + r)},{fmt(y1)} Q{fmt(x0)},{fmt(y1)} {fmt(x0 + r * 0.1)},{fmt(y1 - r)} "
            f"L{fmt(x0 + lean - r * 0.2)},{fmt(y0 + r)} Q{fmt(x0 + lean)},{fmt(y0)} "
            f"{fmt(x0 + lean + r)},{fmt(y0)} Z")


def burger_plate():
    sx0, sy0 = plate_point(PLATE_SURFACE[0], PLATE_SURFACE[3])
    sx1, sy1 = plate_point(PLATE_SURFACE[2], PLATE_SURFACE[1])
    rim = 12
    lean = 6
    defs = linear_gradient("plate_face", [(0, "#fff3dc"), (1, "#f3dcb6")])
    tray = path(tray_d(sx0 - rim, sy0 - rim, sx1 + rim, sy1 + rim, 26, lean), "#e04a37", 4)
    lip = path(tray_d(sx0 - rim + 4, sy1 + rim - 14, sx1 + rim - 4, sy1 + rim - 2, 10, 0),
               "#b8352a", 0, extra='fill-opacity="0.55"')
    inner = path(tray_d(sx0, sy0, sx1, sy1, 18, lean), "url(#plate_face)", 3)
    pattern = "".join(circle(x, y, 3, "#edd0a4", 0)
                      for x in range(int(sx0) + 24, int(sx1) - 10, 40)
                      for y in range(int(sy0) + 20, int(sy1) - 8, 30))
    gloss = path(f"M{fmt(sx0 + lean + 20)},{fmt(sy0 - rim / 2)} L{fmt(sx1 - lean - 20)},{fmt(sy0 - rim / 2)}",
                 "none", 0, extra='stroke="#ff9c8c" stroke-width="3" stroke-linecap="round"')
    shadow = ground_shadow((sx0 + sx1) / 2, sy1 + rim, (sx1 - sx0) / 2, 7, 0.25)
    return document(PLATE_W, PLATE_H, shadow + tray + lip + gloss + inner + pattern, defs)


def round_button(size, color, symbol, symbol_size=0.5):
    c = size / 2
    body = (circle(c, c + 1, c - 5, darker(color, 0.3), 3.5)
            + circle(c, c - 2, c - 6, color, 3.5)
            + highlight_ellipse(c - size * 0.16, c - size * 0.2, size * 0.16, size * 0.08, 0.45, -30)
            + icons.at(symbol, c, c - 2, size * symbol_size))
    return shadowed(body)


def sign(color, symbol):
    return document(150, 150, round_button(150, color, symbol, 0.55))


def unlock_picture(symbol, background):
    body = (circle(75, 75, 66, background, 5)
            + circle(75, 75, 54, lighter(background, 0.3), 0, extra='fill-opacity="0.7"')
            + highlight_ellipse(52, 40, 24, 10, 0.4, -30)
            + icons.at(symbol, 75, 77, 92))
    return document(150, 150, shadowed(body))


def jobs():
    yield Image("Levels_BG1.png", WIDE, H, levels_background())
    yield Image("Desk_Panel.png", WIDE, H, desk_panel())
    yield Image("Order_Panel.png", 270, 340, order_panel())
    yield Image("Order_Scroll_UP.png", 34, 300, order_scroll_tube())
    yield Image("Order_Scroll.png", 20, 290, light_bar(20, 290, True))
    yield Image("Time_Panel.png", 420, 56, time_panel())
    yield Image("Time_Scroll.png", 390, 26, light_bar(390, 26, False))
    yield Image("Time_Icon.png", 56, 56, time_icon())
    yield Image("Time_Circle.png", 84, 84, time_circle())
    yield Image("Up_Panel.png", WIDE, 110, up_panel())
    yield Image("Target_Panel.png", 150, 50, target_panel())
    yield Image("Target_Icon.png", 44, 44, document(44, 44, shadowed(icons.at(icons.target, 22, 21, 40))))
    yield Image("Coin_Icon.png", 44, 44, coin_icon(44))
    yield Image("Coin.png", 40, 40, coin_icon(40))
    yield Image("SHOP_Frame.png", 100, 170, shop_frame())
    yield Image("SHOP_STOP.png", 70, 70, shop_item(icons.freeze))
    yield Image("SHOP_XTIME.png", 70, 70, shop_item(lambda: icons.clock(plus=True)))
    yield Image("Ice_Panel_1.png", 430, 70, ice_panel(430, 70))
    yield Image("Ice_Panel_2.png", 60, 320, ice_panel(60, 320))
    yield Image("Item_Box.png", 90, 78, item_box())
    yield Image("LOCKED_Box.png", 90, 78, locked_box())
    yield Image("Hint_Arrow.png", 36, 56, hint_arrow())
    yield Image("Burger_Plate.png", PLATE_W, PLATE_H, burger_plate())
    yield Image("Pause_BTN.png", 70, 70, document(70, 70, round_button(70, "#ff9800", icons.pause, 0.42)))
    yield Image("Wrong_Sign.png", 150, 150, sign("#e53935", icons.cross))
    yield Image("Right_Sign.png", 150, 150, sign("#43a047", icons.check))
    for number, symbol, colour in ((51, icons.freeze, "#bde9ff"),
                                   (52, lambda: icons.clock(plus=True), "#ffe0b2"),
                                   (53, icons.hint, "#fff59d"),
                                   (54, icons.magnet, "#e1f5fe"),
                                   (55, icons.heart, "#ffd6e0")):
        yield Image(f"Item_Desk_{number}.png", 150, 150, unlock_picture(symbol, colour))
