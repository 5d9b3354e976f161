"""The player models the bots play as.

Every tap takes the model's time per tap, counted from the hand's previous tap or from the
moment the thing to tap came into view, whichever is later, varied by up to `jitter` either way.
A coin is seen `coin_notice` seconds after it lands. A careless tap hits another open ingredient
than the one meant, with probability `wrong_tap`. No model buys boosters or time items.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class PlayerModel:
    name: str
    tap_seconds: float
    coin_notice: float
    wrong_tap: float
    jitter: float = 0.2
    colour: str = "#444444"   # its line in the chart


MODELS = (
    PlayerModel("casual", tap_seconds=0.6, coin_notice=1.0, wrong_tap=0.04, colour="#d9480f"),
    PlayerModel("steady", tap_seconds=0.35, coin_notice=0.0, wrong_tap=0.0, colour="#1971c2"),
    PlayerModel("expert", tap_seconds=0.2, coin_notice=0.0, wrong_tap=0.0, colour="#2f9e44"),
)

BY_NAME = {model.name: model for model in MODELS}
