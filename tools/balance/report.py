"""Writes the balance report: an HTML page with the chart inline, a Markdown copy that shows the
same chart from its SVG file, and the figures as JSON."""

import html
import json
import os

from chart import chart_svg


def number(value):
    """A median as a person writes it: 141, 141.5."""
    return ("%.1f" % value).rstrip("0").rstrip(".") if value != int(value) else "%d" % value


def findings(summary, models):
    """The report's headline lines, as (text) in plain words."""
    rows = summary["rows"]
    lines = []
    if "steady" in models and rows:
        lost = [row["level"] for row in rows
                if "steady" in row["models"] and row["models"]["steady"]["win_rate"] < 1.0]
        span = "levels %d to %d" % (rows[0]["level"], rows[-1]["level"])
        if lost:
            lines.append("Not every level is won by the steady player without boosters: "
                         "lost on at least one seed on level(s) %s." % ", ".join(map(str, lost)))
        else:
            lines.append("Every level played (%s) is won without boosters by the steady "
                         "player, on every seed." % span)
    for model in models:
        first = summary["first_failures"][model]
        if first["first_loss"] is None:
            lines.append("%s: never loses a level." % model)
        else:
            mostly = first["first_mostly_lost"]
            lines.append("%s: first loses on level %d%s." % (
                model, first["first_loss"],
                "" if mostly is None else ", first loses on most seeds on level %d" % mostly))
    for model in models:
        step = summary["largest_steps"][model]
        if step is None:
            lines.append("%s: the score ÷ target never falls from one level to the next." % model)
        else:
            lines.append("%s: largest step in difficulty from level %d to %d, median score ÷ "
                         "target %.2f → %.2f (−%d %%)." % (model, step["from"], step["to"],
                                                           step["before"], step["after"],
                                                           round(100 * step["fall"])))
    for model in models:
        stars = summary["stars"][model]
        lines.append("%s: %s of %d stars (median stars of each level, added up)."
                     % (model, number(stars["stars"]), stars["of"]))
    if summary["errors"]:
        lines.append("%d run(s) failed and are left out of the figures (listed at the end)."
                     % len(summary["errors"]))
    return lines


def spikes(summary, model, count=8):
    return summary["steps"].get(model, [])[:count]


def table_header(models):
    head = ["Level", "Target", "Ingredients in play", "Customer kinds", "Mean order length"]
    for model in models:
        head += ["%s median score" % model, "%s wins" % model, "%s stars" % model]
    return head


def table_cells(row, models):
    cells = [str(row["level"]), str(row["target"]),
             "%d: %s" % (len(row["ingredients"]), " ".join(map(str, row["ingredients"]))),
             "%d: %s" % (len(row["kinds"]), ", ".join(row["kinds"])),
             "%.2f" % row["mean_order_length"]]
    for model in models:
        f = row["models"].get(model)
        if f is None:
            cells += ["", "", ""]
        else:
            cells += [number(f["median_score"]), "%d/%d" % (f["wins"], f["runs"]),
                      number(f["median_stars"])]
    return cells


def method_lines(meta, player_models):
    lines = ["Made %s with `%s`." % (meta["date"], meta["command"]),
             "Each level was played %d time(s) per model (game seeds %s), from the title screen "
             "with the levels up to it open, at a %s screen, by bots that see only the game's "
             "state records and act only by tapping where things are drawn. No bot buys a "
             "booster or a time item." % (len(meta["seeds"]), ", ".join(map(str, meta["seeds"])),
                                          meta["size"])]
    for model in player_models:
        lines.append("%s: %.2f s per tap (±%d %%), notices a coin %.1f s after it lands, "
                     "%d %% of ingredient taps hit a wrong ingredient."
                     % (model.name, model.tap_seconds, round(model.jitter * 100),
                        model.coin_notice, round(model.wrong_tap * 100)))
    lines.append("Score ÷ target is the level's score at the end divided by its target; the "
                 "chart's lines join the medians over the seeds, the bands span the lowest to "
                 "the highest run.")
    return lines


def markdown(summary, meta, player_models):
    models = summary["models"]
    out = ["# Balance report", ""]
    out += ["- " + line for line in findings(summary, models)]
    out += ["", "![Score ÷ target by level](chart.svg)", ""]
    for model in models:
        top = spikes(summary, model)
        if top:
            out.append("Largest steps for %s: " % model + "; ".join(
                "%d→%d −%d %%" % (s["from"], s["to"], round(100 * s["fall"])) for s in top) + ".")
            out.append("")
    out += ["## Levels", ""]
    head = table_header(models)
    out.append("| " + " | ".join(head) + " |")
    out.append("|" + "|".join("---" for _ in head) + "|")
    for row in summary["rows"]:
        out.append("| " + " | ".join(table_cells(row, models)) + " |")
    out += ["", "## How it was made", ""]
    out += ["- " + line for line in method_lines(meta, player_models)]
    if summary["errors"]:
        out += ["", "## Failed runs", ""]
        out += ["- level %(level)d, %(model)s, seed %(seed)d: %(error)s" % e
                for e in summary["errors"]]
    return "\n".join(out) + "\n"


def html_page(summary, meta, player_models, svg):
    models = summary["models"]
    e = html.escape
    out = ["<!doctype html>", '<html lang="en"><head><meta charset="utf-8">',
           "<title>Balance report</title>",
           "<style>body{font-family:sans-serif;margin:2em;color:#212529;max-width:1100px}"
           "table{border-collapse:collapse;font-size:13px}"
           "th,td{border:1px solid #dee2e6;padding:3px 6px;text-align:right}"
           "th{background:#f1f3f5}td.text{text-align:left}"
           "td.lost{background:#ffe3e3}li{margin:0.2em 0}</style>",
           "</head><body>", "<h1>Balance report</h1>", "<ul>"]
    out += ["<li>%s</li>" % e(line) for line in findings(summary, models)]
    out += ["</ul>", "<figure>", svg, "<figcaption>Score ÷ target by level: the median over "
            "the seeds for each player model, with the spread from the lowest to the highest "
            "run.</figcaption></figure>"]
    for model in models:
        top = spikes(summary, model)
        if top:
            out.append("<p>Largest steps for %s: %s.</p>" % (e(model), e("; ".join(
                "%d→%d −%d %%" % (s["from"], s["to"], round(100 * s["fall"])) for s in top))))
    out += ["<h2>Levels</h2>", "<table><thead><tr>"]
    out += ["<th>%s</th>" % e(h) for h in table_header(models)]
    out.append("</tr></thead><tbody>")
    for row in summary["rows"]:
        cells = table_cells(row, models)
        out.append("<tr>")
        for index, cell in enumerate(cells):
            cls = "text" if index in (2, 3) else ""
            if index >= 5 and (index - 5) % 3 == 1:
                wins, runs = map(int, cell.split("/")) if cell else (0, 0)
                if runs and wins < runs:
                    cls = "lost"
            out.append('<td class="%s">%s</td>' % (cls, e(cell)) if cls else "<td>%s</td>" % e(cell))
        out.append("</tr>")
    out += ["</tbody></table>", "<h2>How it was made</h2>", "<ul>"]
    out += ["<li>%s</li>" % e(line) for line in method_lines(meta, player_models)]
    out.append("</ul>")
    if summary["errors"]:
        out += ["<h2>Failed runs</h2>", "<ul>"]
        out += ["<li>%s</li>" % e("level %(level)d, %(model)s, seed %(seed)d: %(error)s" % x)
                for x in summary["errors"]]
        out.append("</ul>")
    out.append("</body></html>")
    return "\n".join(out) + "\n"


def write_report(out_dir, runs, summary, meta, player_models):
    os.makedirs(out_dir, exist_ok=True)
    colours = {model.name: model.colour for model in player_models}
    svg = chart_svg(summary, colours)
    files = {
        "chart.svg": svg,
        "report.md": markdown(summary, meta, player_models),
        "report.html": html_page(summary, meta, player_models, svg),
        "figures.json": json.dumps({"meta": meta, "summary": summary}, indent=1) + "\n",
        "runs.json": json.dumps(runs, indent=None) + "\n",
    }
    for name, text in files.items():
        path = os.path.join(out_dir, name)
        with open(path + ".tmp", "w") as f:
            f.write(text)
        os.replace(path + ".tmp", path)
    return [os.path.join(out_dir, name) for name in files]
