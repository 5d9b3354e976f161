"""The report's figures, computed from the runs alone.

A run is the dict `bot.play_level` returns. Difficulty is read as a model's median score divided
by the level's target: 1.0 is a win by a hair, below 1.0 a loss. A step up in difficulty is a fall
of that ratio from one level to the next, measured as a share of where it was (a fall from 2.0 to
1.5 is a step of 25 %), so steps compare alike at every height.
"""

import statistics

from bot import KIND_NAMES


def ratio(run):
    return run["score"] / run["target"]


def model_figures(runs):
    """Median, spread and win rate of one model's runs of one level."""
    scores = sorted(run["score"] for run in runs)
    ratios = sorted(ratio(run) for run in runs)
    return {
        "runs": len(runs),
        "scores": scores,
        "median_score": statistics.median(scores),
        "median_ratio": statistics.median(ratios),
        "min_ratio": ratios[0],
        "max_ratio": ratios[-1],
        "wins": sum(run["result"] == "complete" for run in runs),
        "win_rate": sum(run["result"] == "complete" for run in runs) / len(runs),
        "median_stars": statistics.median(run["stars"] for run in runs),
        "timed_out": sum(run["timed_out"] for run in runs),
        "wrong_taps": sum(run["wrong_taps"] for run in runs),
    }


def level_rows(runs, models):
    """One row per level that has runs: what the level offers and how each model did."""
    good = [run for run in runs if "error" not in run]
    rows = []
    for level in sorted({run["level"] for run in good}):
        of_level = [run for run in good if run["level"] == level]
        lengths = [n for run in of_level for n in run["order_lengths"]]
        kinds = {kind for run in of_level for kind in run["kinds"]}
        row = {
            "level": level,
            "target": of_level[0]["target"],
            "ingredients": sorted({n for run in of_level for n in run["ingredients"]}),
            "kinds": [k for k in KIND_NAMES if k in kinds],
            "mean_order_length": statistics.fmean(lengths) if lengths else 0.0,
            "models": {},
        }
        for model in models:
            mine = [run for run in of_level if run["model"] == model]
            if mine:
                row["models"][model] = model_figures(mine)
        rows.append(row)
    return rows


def first_failures(rows, models):
    """Per model: the first level lost on any seed, and the first lost on most seeds."""
    out = {}
    for model in models:
        seen = [row for row in rows if model in row["models"]]
        any_loss = [row["level"] for row in seen if row["models"][model]["win_rate"] < 1.0]
        most_lost = [row["level"] for row in seen if row["models"][model]["win_rate"] < 0.5]
        out[model] = {"first_loss": any_loss[0] if any_loss else None,
                      "first_mostly_lost": most_lost[0] if most_lost else None}
    return out


def difficulty_steps(rows, model):
    """Falls of the median score ÷ target between neighbouring levels, the largest share first."""
    steps = []
    for before, after in zip(rows, rows[1:]):
        if after["level"] != before["level"] + 1:
            continue
        if model not in before["models"] or model not in after["models"]:
            continue
        was = before["models"][model]["median_ratio"]
        now = after["models"][model]["median_ratio"]
        if now < was:
            steps.append({"from": before["level"], "to": after["level"], "before": was,
                          "after": now, "fall": 1.0 - now / was})
    return sorted(steps, key=lambda step: (-step["fall"], step["from"]))


def stars_by_model(rows, models):
    """Per model: the median stars of every level added up, out of three per level."""
    out = {}
    for model in models:
        seen = [row["models"][model] for row in rows if model in row["models"]]
        out[model] = {"stars": sum(f["median_stars"] for f in seen), "of": 3 * len(seen)}
    return out


def summarise(runs, models):
    rows = level_rows(runs, models)
    steps = {model: difficulty_steps(rows, model) for model in models}
    return {
        "models": list(models),
        "levels": [row["level"] for row in rows],
        "rows": rows,
        "first_failures": first_failures(rows, models),
        "largest_steps": {model: (steps[model][0] if steps[model] else None)
                          for model in models},
        "steps": steps,
        "stars": stars_by_model(rows, models),
        "errors": [{k: run[k] for k in ("level", "model", "seed", "error")}
                   for run in runs if "error" in run],
    }
