"""One level played from the title screen by a bot that acts as a player model.

The bot looks at the game only through the `state` records a running game writes, and acts
only by tapping where things are drawn: the coins and desk ingredients at the points the record
gives, the buttons of the title and the popups at the design points the screens lay them out
at. It sees an order once the desk opens for it (the order has finished popping up), starts on
the ingredients in the order the panel shows them, and taps each coin it has noticed before
going on with the burger, since coins fade and the desk stays closed for a while after a serve.
"""

import random
import tempfile
from dataclasses import dataclass

from progress_file import write_progress
from session import GameEnded, Session

KIND_NAMES = ("Girl", "Boy", "Man", "Woman", "Man2", "Man3", "Woman2")

# Design points of the buttons the bot presses on the way into a level.
TITLE_PLAY_BUTTON = (820, 180)   # on the title, once it has slid in
UNLOCK_OK_BUTTON = (512, 220)    # on the announcement of what a level brings new
START_PLAY_BUTTON = (512, 200)   # on the level start popup
TITLE_SETTLED_SECONDS = 2.6
POPUP_GROWN_SECONDS = 0.6        # popups grow in for 0.5 s before a player presses them
POPUP_RETRY_SECONDS = 3.0

POLL_FRAMES = 3                  # how often the bot looks while nothing is due
LEVEL_LIMIT_SECONDS = 400        # a level that has not ended by then is reported as stuck
MAP_MARGIN = 120                 # a level button this far inside the edges can be tapped


class BotError(Exception):
    """The bot could not get where it wanted: the screen was not what it expected."""


def frames(seconds):
    return max(0, int(round(seconds * 60.0)))


@dataclass
class Plan:
    kind: str          # "coin" or "item"
    target: int        # coin slot 0..2 or ingredient number
    due: int           # frame of the tap
    appeared: int = 0  # for a coin: the frame it was first seen, to tell it from a later one
    wrong: bool = False


class LevelBot:
    def __init__(self, session, model, rng):
        self.game = session
        self.model = model
        self.rng = rng
        self.scale_x = session.visible_width / 1024.0
        # What the bot has seen and done.
        self.coins = {}              # slot -> frame the coin was first seen
        self.order_open = False
        self.order_seen_at = 0
        self.order_lengths = []
        self.kinds = set()
        self.ingredients = []
        self.served = 0
        self.timed_out = 0
        self.taps = 0
        self.wrong_taps = 0
        self.coins_collected = 0
        self.ready_at = 0            # frame of the hand's last tap
        self.plan = None

    def design(self, point):
        return point[0] * self.scale_x, point[1]

    # --- Getting into the level --------------------------------------------------------------

    def wait_for(self, condition, seconds, what):
        state = self.game.state()
        for _ in range(frames(seconds) // POLL_FRAMES + 1):
            if condition(state):
                return state
            self.game.wait_frames(POLL_FRAMES)
            state = self.game.state()
        raise BotError("waited %.1f s for %s; last state: %r" % (seconds, what, state))

    def enter_level(self, level):
        game = self.game
        game.wait_frames(frames(TITLE_SETTLED_SECONDS))
        self.wait_for(lambda s: s["scene"] == "HelloWorld", 1, "the title")
        game.tap(*self.design(TITLE_PLAY_BUTTON))
        self.wait_for(lambda s: s["scene"] == "Level_Screen", 3, "the level map")
        game.wait_frames(frames(0.6))   # the map has faded in
        state = game.state()
        width = game.visible_width
        for _ in range(20):
            buttons = state["Level_Buttons"]
            x, y = buttons[2 * (level - 1)], buttons[2 * (level - 1) + 1]
            if MAP_MARGIN <= x <= width - MAP_MARGIN:
                break
            # Drag the map to bring the button towards the middle, well above the buttons.
            shift = max(-(width - 2 * MAP_MARGIN), min(width - 2 * MAP_MARGIN, width / 2 - x))
            game.drag(width / 2 - shift / 2, 700, width / 2 + shift / 2, 700, frames(1.0))
            state = self.wait_until_still()
        else:
            raise BotError("level %d's button did not come into view" % level)
        game.tap(x, y)
        self.wait_for(lambda s: s["scene"] == "Play_Screen_1", 3, "the level")

    def wait_until_still(self):
        """Waits for the map to stop gliding after a drag."""
        last = None
        for _ in range(60):
            self.game.wait_frames(6)
            state = self.game.state()
            if state["Scroll_Offset"] == last:
                return state
            last = state["Scroll_Offset"]
        raise BotError("the map kept moving")

    # --- Playing -----------------------------------------------------------------------------

    def play(self):
        """Plays until a result popup is up; returns that moment's state record."""
        game = self.game
        state = game.state()
        limit = game.frame + frames(LEVEL_LIMIT_SECONDS)
        popup, popup_since, popup_pressed = "", 0, None
        while True:
            if state["scene"] != "Play_Screen_1":
                raise BotError("left the level: %r" % state)
            if state["result"]:
                return state
            if game.frame > limit:
                raise BotError("the level did not end: %r" % state)
            now = game.frame
            if state["popup"] != popup:
                popup, popup_since, popup_pressed = state["popup"], now, None
            if popup in ("unlock", "start") and state["paused"]:
                button = UNLOCK_OK_BUTTON if popup == "unlock" else START_PLAY_BUTTON
                grown = now - popup_since >= frames(POPUP_GROWN_SECONDS)
                if grown and (popup_pressed is None
                              or now - popup_pressed >= frames(POPUP_RETRY_SECONDS)):
                    game.tap(*self.design(button))
                    popup_pressed = game.frame
                else:
                    game.wait_frames(POLL_FRAMES)
            elif not state["paused"]:
                self.look(state)
                self.act(state)
            else:
                game.wait_frames(POLL_FRAMES)
            state = game.state()

    def look(self, state):
        now = self.game.frame
        if not self.ingredients:
            desk = state["desk_slots"]
            self.ingredients = [n for n in range(1, 19) if desk[2 * (n - 1)] >= 0]
        coin_slots = state["coin_slots"]
        for slot in range(3):
            if coin_slots[2 * slot] >= 0:
                self.coins.setdefault(slot, now)
            else:
                self.coins.pop(slot, None)
        is_open = bool(state["Touch_Enabled"] and state["order"])
        if is_open and not self.order_open:
            self.order_seen_at = now
            self.order_lengths.append(len(state["order"]))
            self.kinds.add(KIND_NAMES[state["Customer_Kind"]])
        elif self.order_open and not is_open:
            # A served burger closes the desk with the whole order still on the plate; a
            # customer who runs out of patience takes the plate away as the desk closes.
            if set(state["order"]) <= set(state["plate"]):
                self.served += 1
            else:
                self.timed_out += 1
        self.order_open = is_open

    def still_possible(self, plan, state):
        if plan.kind == "coin":
            return self.coins.get(plan.target) == plan.appeared
        if not self.order_open:
            return False
        return plan.wrong or plan.target not in state["plate"]

    def choose(self, state):
        now = self.game.frame
        choices = []
        notice = frames(self.model.coin_notice)
        for slot, appeared in self.coins.items():
            start = max(appeared + notice, self.ready_at)
            if start <= now:
                choices.append((start, 0, "coin", slot, appeared))
        if self.order_open:
            missing = [n for n in sorted(state["order"]) if n not in state["plate"]]
            start = max(self.order_seen_at, self.ready_at)
            if missing and start <= now:
                choices.append((start, 1, "item", missing[0], 0))
        if not choices:
            return None
        start, _, kind, target, appeared = min(choices)
        wrong = False
        if kind == "item" and self.rng.random() < self.model.wrong_tap:
            others = [n for n in self.ingredients if n not in state["order"]]
            if others:
                target, wrong = self.rng.choice(others), True
        spread = self.model.jitter
        seconds = self.model.tap_seconds * self.rng.uniform(1.0 - spread, 1.0 + spread)
        return Plan(kind, target, max(now, start + frames(seconds)), appeared, wrong)

    def next_sighting(self):
        """The frame at which a coin already on the counter will have been noticed."""
        notice = frames(self.model.coin_notice)
        times = [max(appeared + notice, self.ready_at) for appeared in self.coins.values()]
        later = [t for t in times if t > self.game.frame]
        return min(later) if later else None

    def act(self, state):
        game = self.game
        if self.plan is not None and not self.still_possible(self.plan, state):
            self.plan = None
        if self.plan is None:
            self.plan = self.choose(state)
        plan = self.plan
        if plan is not None and game.frame >= plan.due:
            if plan.kind == "coin":
                slots = state["coin_slots"]
                game.tap(slots[2 * plan.target], slots[2 * plan.target + 1])
                self.coins_collected += 1
                self.coins.pop(plan.target, None)
            else:
                desk = state["desk_slots"]
                game.tap(desk[2 * (plan.target - 1)], desk[2 * (plan.target - 1) + 1])
                self.wrong_taps += plan.wrong
            self.taps += 1
            self.ready_at = game.frame
            self.plan = None
            return
        wake = game.frame + POLL_FRAMES
        for due in (plan.due if plan else None, self.next_sighting()):
            if due is not None:
                wake = min(wake, due)
        game.wait_frames(max(1, wake - game.frame))

    def summary(self):
        return {
            "served": self.served,
            "timed_out": self.timed_out,
            "taps": self.taps,
            "wrong_taps": self.wrong_taps,
            "coins_collected": self.coins_collected,
            "order_lengths": self.order_lengths,
            "kinds": [k for k in KIND_NAMES if k in self.kinds],
            "ingredients": self.ingredients,
        }


def play_level(binary, level, model, seed, *, assets=None, size=(1024, 768)):
    """Plays `level` once as `model` with the game seeded by `seed`; returns what happened."""
    run = {"level": level, "model": model.name, "seed": seed}
    rng = random.Random("%s/%d/%d" % (model.name, level, seed))
    with tempfile.TemporaryDirectory(prefix="balance-") as data:
        write_progress(data, open_levels=level)
        session = Session(binary, data, assets=assets, seed=seed, size=size)
        try:
            bot = LevelBot(session, model, rng)
            bot.enter_level(level)
            final = bot.play()
            run.update(bot.summary())
            run.update({
                "target": final["target"],
                "score": final["Score"],
                "result": final["result"],
                "stars": final["stars"],
                "coins": final["COIN_TEMP"],
                "final_state": final,
            })
            if session.errors:
                raise BotError("the game refused script lines: %r" % session.errors[:3])
        except (BotError, GameEnded, KeyError, IndexError) as error:
            run["error"] = "%s: %s" % (type(error).__name__, error)
        finally:
            code = session.close()
        if code != 0 and "error" not in run:
            run["error"] = "the game exited with %d: %s" % (code, session.error_output())
    return run
