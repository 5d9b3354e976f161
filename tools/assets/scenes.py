"""Scene pages for the contact sheet: the images placed as the game places them.

Positions are design points with y up (origin bottom-left) on a 1024 x 768
screen; rotation is in degrees, clockwise positive; an anchor is the point of
the image (0..1, y up) that sits on the position.
"""

import base64
import functools
import math
import pathlib

import pngread


@functools.lru_cache(maxsize=None)
def data_uri(path):
    """The PNG inline: the renderer only reads files below the page's own folder."""
    return "data:image/png;base64," + base64.b64encode(pathlib.Path(path).read_bytes()).decode()

WIDTH, HEIGHT = 1024, 768
FONT = "Comic Neue"

# The map's layout (button centres, trees, fountain) is the one the map art is drawn for.
from level_map import FOUNTAIN, LEVELS as LEVEL_POSITIONS, SPRITE_TREES as TREES  # noqa: E402

# The Girl's rig at the counter: (image suffix, anchor, position, rotation, flipped).
PLATE_SPOTS = [(167, 304), (184, 270), (241, 262), (245, 348), (322, 346), (387, 326),
               (400, 292), (380, 257), (342, 238), (281, 228), (326, 301), (255, 306),
               (300, 266), (230, 233), (48, 322), (482, 327), (76, 262), (457, 256)]
# Where the plate's holder stands on a 4:3 screen and its scale: the tray (300 points left and
# 268 right of its anchor) between x 8 and 8 points short of the arms (125 left of x 550).
PLATE_FIT_4_3 = ((8 + 300 * (409 / 568), 280), 409 / 568)

RIGS = {
    # kind: bag, shoulders (right, left), chest anchor y, eyebrow y, idle hands, impatient hands
    "Girl": ((550, 362), ((605, 367), (494, 367)), 0.9, 410, ((629, 300), (470, 300)),
             ((649, 310), (450, 310))),
    "Boy": ((550, 355), ((591, 387), (511, 387)), 0.95, 410, ((610, 328), (492, 328)),
            ((630, 340), (472, 340))),
    "Man": (None, ((595, 377), (504, 377)), 0.9, 410, ((614, 324), (486, 324)),
            ((635, 324), (465, 324))),
    "Man2": (None, ((595, 377), (504, 377)), 0.95, 410, ((614, 324), (486, 324)),
             ((635, 324), (465, 324))),
    "Man3": (None, ((595, 377), (504, 377)), 0.95, 410, ((614, 324), (486, 324)),
             ((635, 324), (465, 324))),
    "Woman": (None, ((595, 384), (504, 384)), 0.9, 410, ((617, 327), (483, 327)),
              ((635, 337), (465, 337))),
    "Woman2": (None, ((595, 384), (504, 384)), 0.8, 420, ((617, 327), (483, 327)),
               ((635, 337), (465, 337))),
}


class Stage:
    """Collects placed images as SVG, the way the engine would draw them."""

    def __init__(self, assets):
        self.assets = pathlib.Path(assets)
        self.parts = []

    def image(self, name, x, y, anchor=(0.5, 0.5), rotation=0.0, flip=False, scale=(1, 1),
              tint=None, opacity=1.0):
        path = self.assets / "2x" / name
        if not path.exists():
            self.parts.append(f'<rect x="{x - 20}" y="{HEIGHT - y - 20}" width="40" height="40" '
                              f'fill="#ff00ff"/><text x="{x}" y="{HEIGHT - y}" font-size="9">'
                              f'{name}</text>')
            return
        w, h = pngread.size(self.assets / "1x" / name)
        sx = -scale[0] if flip else scale[0]
        body = (f'<image x="{-anchor[0] * w:.2f}" y="{-(1 - anchor[1]) * h:.2f}" width="{w}" '
                f'height="{h}" xlink:href="{data_uri(str(path))}" opacity="{opacity}"/>')
        if tint:
            fid = f"tint{len(self.parts)}"
            r, g, b = (c / 255 for c in tint)
            body = (f'<filter id="{fid}"><feColorMatrix type="matrix" values="{r} 0 0 0 0 0 {g} 0 0 0 '
                    f'0 0 {b} 0 0 0 0 0 1 0"/></filter><g filter="url(#{fid})">{body}</g>')
        self.parts.append(f'<g transform="translate({x} {HEIGHT - y}) rotate({rotation}) '
                          f'scale({sx} {scale[1]})">{body}</g>')

    def label(self, text, x, y, size=30, color="#000"):
        self.parts.append(f'<text x="{x}" y="{HEIGHT - y + size * 0.35:.1f}" font-family="{FONT}" '
                          f'font-weight="bold" font-size="{size}" text-anchor="middle" '
                          f'fill="{color}">{text}</text>')

    def raw(self, svg):
        self.parts.append(svg)

    def svg(self, caption=None):
        cap = ""
        if caption:
            cap = (f'<rect x="0" y="0" width="{WIDTH}" height="18" fill="#000" fill-opacity="0.55"/>'
                   f'<text x="6" y="13" font-family="DejaVu Sans" font-size="12" fill="#fff">'
                   f'{caption}</text>')
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">'
                f'<rect width="100%" height="100%" fill="#000"/>' + "".join(self.parts) + cap
                + "</svg>")


# From a hand's anchor down to where its fingertips touch the counter, in design points.
FINGERTIPS_BELOW_ANCHOR = 46 * 0.9 - 4


def fingertips(x, y, rotation):
    """Where the fingertips of a hand anchored at (x, y) and turned by `rotation` are."""
    r = math.radians(rotation)
    return x - FINGERTIPS_BELOW_ANCHOR * math.sin(r), y - FINGERTIPS_BELOW_ANCHOR * math.cos(r)


def hand_shadows(stage, idle, hands, hand):
    """The contact shadows on the counter's edge, as the game keeps them: under the fingertips
    of the hands resting there, fainter under hands lifted off it."""
    for side, sign in ((0, 1), (1, -1)):
        edge = fingertips(*idle[side], sign * 10)[1]
        x, y = fingertips(*hands[side], sign * hand)
        stage.image("Hand_Shadow.png", x, edge, opacity=110 / 255 if y > edge + 1 else 1.0)


def customer(stage, kind, mood="neutral"):
    """One rig, in the order its nodes are added (later draws on top)."""
    bag, shoulders, chest_anchor, brow_y, idle, impatient = RIGS[kind]
    raised = mood == "impatient"
    mouth = {"displeased": 2, "impatient": 3, "smiling": 4}.get(mood, 1)
    hands = impatient if raised else idle
    arm = 40 if raised else 20
    hand = 30 if raised else 10
    if bag:
        stage.image(f"{kind}_bag.png", *bag)
    stage.image(f"{kind}_shoulder.png", *shoulders[0], (0.5, 0.9), -arm)
    stage.image(f"{kind}_shoulder.png", *shoulders[1], (0.5, 0.9), arm, flip=True)
    stage.image(f"{kind}_chest.png", 550, 410, (0.5, chest_anchor))
    hand_shadows(stage, idle, hands, hand)
    stage.image(f"{kind}_hand.png", *hands[0], (0.5, 0.9), hand)
    stage.image(f"{kind}_hand.png", *hands[1], (0.5, 0.9), -hand, flip=True)
    head = (0.5, 0.0)
    stage.image(f"{kind}_face.png", 550, 410, head)
    stage.image(f"{kind}_nose.png", 550, 410, head)
    stage.image(f"{kind}_mouth_{mouth}.png", 550, 410, head)
    angry = 2 if raised else 1
    stage.image(f"{kind}_White_Eyes_{angry}.png", 550, 410, head)
    stage.image(f"{kind}_Eyes.png", 550, 410, head)
    stage.image(f"{kind}_Eyelash_{angry}.png", 550, 410, head)
    stage.image(f"{kind}_Eyebrow.png", 550, brow_y, head)
    if mood == "blink":
        stage.image(f"{kind}_Close_Eyes.png", 550, 410, head)
    if kind == "Girl":
        stage.image("Girl_hair.png", 550, 410, head)


def gameplay(assets, kind="Girl", mood="neutral", order=(1, 4, 5, 9, 13), plate=(1, 5, 13),
             patience=0.7, clock=0.55, frozen=False, coins=True):
    s = Stage(assets)
    s.image("Levels_BG1.png", 512, 384)
    customer(s, kind, mood)
    s.image("Desk_Panel.png", 512, 384)
    s.image("Order_Panel.png", 870, 430)
    s.image("Order_Scroll_UP.png", 706, 428)
    colour = (0, 255, 0) if patience > 0.5 else (255, 255, 0) if patience > 0.2 else (255, 0, 0)
    s.image("Order_Scroll.png", 706, 283, (0.5, 0), scale=(1, patience), tint=colour)
    s.image("Up_Panel.png", 512, 768, (0.5, 1))
    s.image("Time_Panel.png", 312, 668, (0.5, 0.4))
    colour = (0, 255, 0) if clock > 0.5 else (255, 255, 0) if clock > 0.2 else (255, 0, 0)
    s.image("Time_Scroll.png", 125, 674, (0, 0.5), scale=(clock, 1), tint=colour)
    if clock <= 0.1:
        s.image("Time_Circle.png", 125, 675, rotation=30, tint=(255, 0, 0))
    s.image("Time_Icon.png", 125, 668, (0.5, 0.4))
    s.image("SHOP_Frame.png", 967, 91)
    s.image("SHOP_STOP.png", 966, 132)
    s.image("SHOP_XTIME.png", 966, 50, opacity=0.2)
    s.image("Target_Panel.png", 612, 668, (0.5, 0.4))
    s.image("Target_Icon.png", 555, 668, (0.5, 0.4))
    s.image("Target_Panel.png", 812, 668, (0.5, 0.4))
    s.image("Coin_Icon.png", 755, 668, (0.5, 0.4))
    s.raw("")
    for n in range(1, 19):
        c = (n + 1) // 2
        x, y = 60 + 100 * (c - 1), 126 if n % 2 else 43
        s.image("Item_Box.png", x, y)
        s.image(f"Item_Desk_{n}.png", x, y)
    for n in range(1, 19):
        c = (n + 1) // 2
        x, y = 60 + 100 * (c - 1), 126 if n % 2 else 43
        if n in order and n not in plate:
            s.image("Hint_Arrow.png", x, y, (0.5, 0))
    for i, n in enumerate(sorted(order)):
        s.image(f"Order_Step_{n}.png", 780 + 60 * (i % 4), 310 + 60 * (i // 4))
    # The plate with its burger as the scene fits it on a 4:3 screen: moved left and shrunk as
    # one so that it keeps clear of the customer's arms (Play_Screen_1::plate_fit).
    (px, py), k = PLATE_FIT_4_3
    s.image("Burger_Plate.png", px, py, scale=(k, k))
    for n in sorted(plate):
        sx, sy = PLATE_SPOTS[n - 1]
        s.image(f"Big_Burger_{n}.png", px + (sx - 280) * k, py + (sy - 280) * k, scale=(k, k))
    for n in (15, 16, 17, 18):
        c = (n + 1) // 2
        s.image("LOCKED_Box.png", 60 + 100 * (c - 1), 126 if n % 2 else 43)
    s.image("Pause_BTN.png", 50, 660)
    if coins:
        s.image("Coin.png", 640, 260)
        s.image("Coin.png", 600, 235)
        s.image("Coin.png", 600, 255)
    s.label("00:33", 328, 668)
    s.label("40/150", 628, 668)
    s.label("1250", 825, 668)
    if frozen:
        s.image("Ice_Panel_2.png", 707, 413)
        s.image("Ice_Panel_1.png", 322, 675)
    return s.svg(f"gameplay: {kind}, {mood}")


def title(assets, eyes=1):
    s = Stage(assets)
    s.image("MainScreen_BG1.png", 512, 384)
    s.image("MainScreen_BG2.png", 512, 384)
    s.image(f"Main_char_{eyes}.png", 346, 328)
    s.image("MainPlay_BTN.png", 820, 180)
    s.image("title.png", 679, 529)
    return s.svg("title screen")


def level_map(assets, screen, unlocked=12, frame=1):
    s = Stage(assets)
    left = 1024 * (screen - 1)
    s.image(f"map_0{screen}_0{frame}.png", 0, 0, (0, 0))

    def onscreen(x):
        return -120 < x - left < 1144

    if onscreen(FOUNTAIN[0]):
        s.image(f"fountain_0{frame}.png", FOUNTAIN[0] - left, FOUNTAIN[1])
    for x, y in TREES:
        if onscreen(x):
            s.image("Tree_1.png", x - left, y, (0.5, 0.1), -2.5)
    for n, (x, y) in enumerate(LEVEL_POSITIONS, start=1):
        if onscreen(x):
            s.image(f"Level_Box_{n}.png" if n <= unlocked else "Lock_Box.png", x - left, y)
    s.image("Home_BTN.png", 70, 70)
    s.image("START_coin_Frame.png", 512, 650)
    s.label("1250", 530, 645)
    return s.svg(f"level map screen {screen}, frame {frame}")


def popup_start(assets):
    s = Stage(assets)
    s.raw(gameplay_layer(assets))
    s.image("GameOver_Bg.png", 512, 384)
    s.image("START_Frame.png", 512, 384)
    s.image("START_coin_Frame.png", 512, 480)
    s.image("START_target_Frame.png", 512, 400)
    s.label("LEVEL :- 12", 512, 580, 50, "#fff")
    s.label("1250", 532, 475, 40)
    s.label("150", 532, 395, 40)
    s.image("Hint_BTN.png", 412, 300)
    s.image("Magnet_BTN_Use.png", 512, 300)
    s.image("Heart_BTN.png", 612, 300)
    s.image("Play_Popup.png", 512, 200)
    return s.svg("start popup (magnet bought)")


def popup_results(assets, won=True):
    s = Stage(assets)
    s.raw(gameplay_layer(assets))
    s.image("GameOver_Bg.png", 512, 384)
    if won:
        s.image("LC_Frame.png", 512, 384)
        for i in (1, 2):
            s.image(f"LC_Star_{i}.png", 312 + 100 * i, 450)
        coins, score, score_text, score_colour, next_button = (
            (362, 350), (662, 350), "160 / 150", "#fff", "Next_BTN.png")
    else:
        s.image("GameOver_Frame.png", 512, 384)
        coins, score, score_text, score_colour, next_button = (
            (512, 450), (512, 350), "90/150", "#f00", "Restart_BTN.png")
    # Each figure's text stands a little right of and below its frame's centre.
    s.image("START_coin_Frame.png", *coins)
    s.image("START_target_Frame.png", *score)
    s.label("1250", coins[0] + 20, coins[1] - 5, 40)
    s.label(score_text, score[0] + 20, score[1] - 5, 40, score_colour)
    s.image("Home_BTN.png", 412, 250)
    s.image(next_button, 612, 250)
    return s.svg("level complete (2 stars)" if won else "game over")


def popup_pause_unlock(assets, unlock_picture=None):
    s = Stage(assets)
    s.raw(gameplay_layer(assets))
    s.image("GameOver_Bg.png", 512, 384)
    if unlock_picture is None:
        s.image("Pause_Frame.png", 512, 384)
        s.image("Home_BTN.png", 312, 350)
        s.image("Restart_BTN.png", 512, 350)
        s.image("Play_BTN.png", 712, 350)
        return s.svg("pause popup")
    s.image("START_Frame.png", 512, 384)
    s.image("Unlock_Frame.png", 512, 400)
    s.image(f"Item_Desk_{unlock_picture}.png", 512, 400)
    s.label("UNLOCK", 512, 580, 50, "#fff")
    s.image("OK_BTN.png", 512, 220)
    return s.svg(f"unlock popup (picture {unlock_picture})")


def gameplay_layer(assets):
    """The counter scene without its outer <svg>, as a backdrop for the popups."""
    text = gameplay(assets, coins=False)
    start = text.index('<rect width="100%"')
    end = text.rindex("<rect x=\"0\" y=\"0\"")
    return text[start:end]


def customers_lineup(assets, mood):
    """All seven rigs side by side, each shifted from the counter centre."""
    s = Stage(assets)
    s.raw('<rect width="100%" height="100%" fill="#cfe8f5"/>')
    parts = []
    for i, kind in enumerate(RIGS):
        sub = Stage(assets)
        customer(sub, kind, mood)
        dx = -550 + 75 + 146 * i
        parts.append(f'<g transform="translate({dx} 40) scale(1)">{"".join(sub.parts)}</g>')
    s.raw("".join(parts))
    s.raw('<rect x="0" y="500" width="1024" height="268" fill="#8d5a36" fill-opacity="0.35"/>')
    return s.svg(f"all customers, {mood} (counter edge at the band)")


def all_scenes(assets):
    yield "title", title(assets)
    yield "title-blink", title(assets, 2)
    yield "map-1", level_map(assets, 1)
    yield "map-3", level_map(assets, 3, unlocked=40, frame=2)
    yield "map-5", level_map(assets, 5, unlocked=70)
    for kind in RIGS:
        yield f"gameplay-{kind}", gameplay(assets, kind)
    yield "gameplay-Girl-impatient", gameplay(assets, "Girl", "impatient", patience=0.15,
                                              clock=0.08, frozen=True)
    yield "gameplay-Man-smiling", gameplay(assets, "Man", "smiling", order=(1, 2, 3, 7),
                                           plate=(1, 2, 3, 7), patience=0.4)
    for mood in ("neutral", "displeased", "impatient", "smiling", "blink"):
        yield f"customers-{mood}", customers_lineup(assets, mood)
    yield "popup-start", popup_start(assets)
    yield "popup-complete", popup_results(assets, True)
    yield "popup-gameover", popup_results(assets, False)
    yield "popup-pause", popup_pause_unlock(assets)
    yield "popup-unlock", popup_pause_unlock(assets, 104)
