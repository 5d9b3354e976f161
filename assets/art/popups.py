"""Popups and their buttons: the dimming backdrop, the level start frame (also
used by the unlock announcement), the results frames, the pause frame, the
booster buttons, the stars and the small frames for the coin balance and target.

The frames leave room where the game puts its labels and buttons (design
points, y up, screen centre (512, 384)): a title ribbon around y 580, the coin
and target frames at y 480 / 400 (start) or 350 (results), the booster row at
y 300, the buttons at y 250 (results), 350 (pause) or 200 / 220 (start, unlock).
"""

import icons
from jobs import Image
from svgkit import (OUTLINE, circle, darker, document, group, highlight_ellipse, lighter,
                    linear_gradient, path, radial_gradient, rect, shadowed, star_points, text, fmt)

FRAME_W, FRAME_H = 600, 520


def backdrop():
    defs = radial_gradient("dim", [(0, "#000000", 0.5), (0.75, "#000000", 0.62), (1, "#000000", 0.75)],
                           r=0.75)
    return document(1024, 768, rect(0, 0, 1024, 768, "url(#dim)", sw=0), defs)


def board(w, h, title=None, ribbon_w=380):
    """A wooden board with a cream card and a red title ribbon across its top."""
    body = (rect(8, 24, w - 16, h - 36, "#9a5a30", rx=34, sw=5)
            + rect(20, 36, w - 40, h - 60, "#fff4dc", rx=26, sw=3.5)
            + rect(34, 48, w - 68, 16, "#ffffff", rx=8, sw=0, extra='fill-opacity="0.6"'))
    cx = w / 2
    half = ribbon_w / 2
    ribbon = (path(f"M{cx - half - 40},{34} L{cx - half},{34} L{cx - half},{94} L{cx - half - 40},{94} "
                   f"L{cx - half - 22},{64} Z", "#b82d24", 4)
              + path(f"M{cx + half + 40},{34} L{cx + half},{34} L{cx + half},{94} L{cx + half + 40},{94} "
                     f"L{cx + half + 22},{64} Z", "#b82d24", 4)
              + rect(cx - half, 24, ribbon_w, 80, "#e53935", rx=14, sw=4.5)
              + rect(cx - half + 10, 32, ribbon_w - 20, 12, "#ff8a80", rx=6, sw=0, extra='fill-opacity="0.6"'))
    label = text(cx, 82, title, 50, "#ffffff", OUTLINE, 8) if title else ""
    return shadowed(body, True) + ribbon + label


def start_frame():
    return document(FRAME_W, FRAME_H, board(FRAME_W, FRAME_H))


# An earned star covers its socket exactly: same centre, same points, upright, a little larger
# with a wider outline, so no edge of the socket shows around it.
SOCKET_R, SOCKET_LINE = 46, 4
STAR_R, STAR_LINE = 48, 5
STAR_INNER = 0.46


def star_socket(cx, cy, r):
    from svgkit import poly_d
    return path(poly_d(star_points(cx, cy, r, r * STAR_INNER)), "#e8d6b4", SOCKET_LINE, "#c9b48c")


def complete_frame():
    # stars at design (412..612, 450): 194 from the frame's top edge (design 644)
    sockets = "".join(star_socket(300 + dx, 194, SOCKET_R) for dx in (-100, 0, 100))
    return document(FRAME_W, FRAME_H, board(FRAME_W, FRAME_H, "LEVEL COMPLETE", 460) + sockets)


def game_over_frame():
    clock = icons.at(icons.clock, 88, 160, 70) + icons.at(icons.clock, 512, 160, 70)
    return document(FRAME_W, FRAME_H, board(FRAME_W, FRAME_H, "TIME'S UP!", 400) + clock)


def pause_frame():
    w, h = 600, 330
    # buttons at design y 350: 184 from the top of a frame centred on y 384 (top at 549)
    return document(w, h, board(w, h, "PAUSED", 300))


def unlock_frame():
    s = 220
    rays = ""
    import math
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11)
        rays += path(f"M110,110 L{fmt(110 + 108 * math.cos(a0))},{fmt(110 + 108 * math.sin(a0))} "
                     f"L{fmt(110 + 108 * math.cos(a1))},{fmt(110 + 108 * math.sin(a1))} Z", "#fff3a0", 0,
                     extra='fill-opacity="0.8"')
    body = (circle(110, 110, 106, "#ffc94a", 0) + rays
            + circle(110, 110, 84, "#fff8e6", 5) + circle(110, 110, 76, "none", 3, "#f0c66a"))
    return document(s, s, shadowed(body))


def value_frame(symbol, fill="#fff8e8"):
    """Coin balance or target: an icon at the left end and room for the number.

    The target's number is black on the start popup, white on the level-complete
    popup and red on the game-over popup, so its frame is a mid-dark teal on which
    all three stay legible. The coin balance is black on the popups but white (the
    label's default) on the level map, so its frame is a mid-tone gold for the same
    reason.
    """
    w, h = 230, 62
    body = (rect(24, 8, w - 30, h - 16, fill, rx=22, sw=4)
            + rect(34, 14, w - 50, 8, "#ffffff", rx=4, sw=0, extra='fill-opacity="0.7"')
            + icons.at(symbol, 32, h / 2, 54))
    return document(w, h, shadowed(body))


def pill_button(w, h, color, label, symbol=None, size=40):
    body = (rect(6, 10, w - 12, h - 18, darker(color, 0.3), rx=(h - 18) / 2, sw=4.5)
            + rect(6, 5, w - 12, h - 20, color, rx=(h - 20) / 2, sw=4.5)
            + rect(20, 12, w - 40, (h - 20) * 0.3, "#ffffff", rx=(h - 20) * 0.15, sw=0,
                   extra='fill-opacity="0.35"'))
    tx = w / 2 + (14 if symbol else 0)
    body += text(tx, h / 2 + size * 0.3, label, size, "#ffffff", OUTLINE, size * 0.16)
    if symbol:
        body += icons.at(symbol, w / 2 - len(label) * size * 0.32 - 6, h / 2 - 3, size * 0.85)
    return document(w, h, shadowed(body))


def round_button(size, color, symbol, scale=0.5):
    c = size / 2
    body = (circle(c, c + 2, c - 6, darker(color, 0.3), 4)
            + circle(c, c - 2, c - 7, color, 4)
            + highlight_ellipse(c - size * 0.16, c - size * 0.22, size * 0.17, size * 0.08, 0.45, -30)
            + icons.at(symbol, c, c - 2, size * scale))
    return document(size, size, shadowed(body))


def booster(symbol, color, price, bought):
    s = 90
    body = (rect(6, 6, s - 12, s - 14, darker(color, 0.25), rx=18, sw=4)
            + rect(6, 3, s - 12, s - 16, color, rx=18, sw=4)
            + highlight_ellipse(30, 16, 18, 6, 0.45, -10)
            + icons.at(symbol, 45, 36, 48))
    if bought:
        body += (circle(70, 66, 16, "#43a047", 3.5) + icons.at(icons.check, 70, 66, 20))
    else:
        body += (rect(14, 62, 62, 22, "#fff8e1", rx=11, sw=3)
                 + icons.at(icons.coin, 26, 73, 17)
                 + text(52, 79, price, 16, "#5d3a1a", "#fff8e1", 0))
    out = shadowed(body)
    if bought:
        out = f'<g opacity="0.75">{out}</g>'
    return document(s, s, out)


def big_star(fill):
    from svgkit import poly_d
    s = 100
    c = s / 2
    body = (path(poly_d(star_points(c, c, STAR_R, STAR_R * STAR_INNER)), fill, STAR_LINE)
            + path(poly_d(star_points(c, c + 2, STAR_R * 0.62, STAR_R * 0.62 * STAR_INNER)),
                   lighter(fill, 0.4), 0, extra='fill-opacity="0.6"')
            + highlight_ellipse(c - 12, c - 14, 8, 4, 0.7, -35))
    return document(s, s, shadowed(body))


def jobs():
    yield Image("GameOver_Bg.png", 1024, 768, backdrop())
    yield Image("START_Frame.png", FRAME_W, FRAME_H, start_frame())
    yield Image("LC_Frame.png", FRAME_W, FRAME_H, complete_frame())
    yield Image("GameOver_Frame.png", FRAME_W, FRAME_H, game_over_frame())
    yield Image("Pause_Frame.png", 600, 330, pause_frame())
    yield Image("Unlock_Frame.png", 220, 220, unlock_frame())
    yield Image("START_coin_Frame.png", 230, 62, value_frame(icons.coin, "#c98a2e"))
    yield Image("START_target_Frame.png", 230, 62, value_frame(icons.target, "#3b8fb5"))
    yield Image("Play_Popup.png", 200, 80, pill_button(200, 80, "#43b649", "PLAY", icons.play, 40))
    yield Image("OK_BTN.png", 160, 70, pill_button(160, 70, "#43b649", "OK", None, 40))
    yield Image("Home_BTN.png", 100, 100, round_button(100, "#29a0e0", icons.house, 0.52))
    yield Image("Restart_BTN.png", 100, 100, round_button(100, "#ff9800", icons.restart, 0.5))
    yield Image("Play_BTN.png", 100, 100, round_button(100, "#43b649", icons.play, 0.46))
    yield Image("Next_BTN.png", 100, 100, round_button(100, "#43b649", icons.next_arrow, 0.5))
    # The sound switch of the title and the pause popup, as the M key.
    yield Image("Sound_On_BTN.png", 100, 100, round_button(100, "#7e57c2", icons.sound_on, 0.5))
    yield Image("Sound_Off_BTN.png", 100, 100, round_button(100, "#7e57c2", icons.sound_off, 0.5))
    for name, symbol, color, price in (("Hint", icons.hint, "#7e57c2", "1000"),
                                       ("Magnet", icons.magnet, "#29a0e0", "800"),
                                       ("Heart", icons.heart, "#ff80ab", "1500")):
        yield Image(f"{name}_BTN.png", 90, 90, booster(symbol, color, price, False))
        yield Image(f"{name}_BTN_Use.png", 90, 90, booster(symbol, color, price, True))
    for i in (1, 2, 3):
        yield Image(f"LC_Star_{i}.png", 100, 100, big_star("#ffd23f"))
