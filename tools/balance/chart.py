"""The report's chart: score ÷ target by level, one line per player model, as SVG.

Each model's line joins its median over the seeds; a shaded band runs from the lowest to the
highest run. A dashed line marks the target (1.0): below it a level is lost. Every median point
carries its figures as data attributes and a tooltip, so the picture can be checked and read.
"""

import math
from xml.sax.saxutils import escape

WIDTH, HEIGHT = 1000, 440
LEFT, RIGHT, TOP, BOTTOM = 60, 130, 30, 50


def nice_ceiling(value):
    return max(1.5, math.ceil(value * 2.0) / 2.0)


class Plot:
    """Where a level and a ratio fall on the chart."""

    def __init__(self, levels, top):
        self.levels = levels
        self.top = top
        self.first, self.last = (levels[0], levels[-1]) if levels else (1, 1)
        self.width, self.height = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM

    def x_of(self, level):
        if self.last == self.first:
            return LEFT + self.width / 2.0
        return LEFT + self.width * (level - self.first) / (self.last - self.first)

    def y_of(self, value):
        return TOP + self.height * (1.0 - value / self.top)


def grid_and_axes(plot):
    out = []
    step = 0.5
    value = 0.0
    while value <= plot.top + 1e-9:
        y = plot.y_of(value)
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#e9ecef"/>'
                   % (LEFT, y, WIDTH - RIGHT, y))
        out.append('<text x="%d" y="%.1f" text-anchor="end" fill="#495057">%.1f</text>'
                   % (LEFT - 6, y + 4, value))
        value += step
    tick_every = 5 if plot.last - plot.first > 12 else 1
    for level in plot.levels:
        if level == plot.first or level % tick_every == 0:
            x = plot.x_of(level)
            out.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#adb5bd"/>'
                       % (x, HEIGHT - BOTTOM, x, HEIGHT - BOTTOM + 5))
            out.append('<text x="%.1f" y="%d" text-anchor="middle" fill="#495057">%d</text>'
                       % (x, HEIGHT - BOTTOM + 18, level))
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#495057"/>'
               % (LEFT, HEIGHT - BOTTOM, WIDTH - RIGHT, HEIGHT - BOTTOM))
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#495057"/>'
               % (LEFT, TOP, LEFT, HEIGHT - BOTTOM))
    out.append('<text x="%.1f" y="%d" text-anchor="middle" fill="#212529">level</text>'
               % (LEFT + plot.width / 2.0, HEIGHT - 12))
    out.append('<text x="16" y="%.1f" text-anchor="middle" fill="#212529" '
               'transform="rotate(-90 16 %.1f)">score ÷ target</text>'
               % (TOP + plot.height / 2.0, TOP + plot.height / 2.0))
    target_y = plot.y_of(1.0)
    out.append('<line class="target" x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#c92a2a" '
               'stroke-dasharray="6 4"/>' % (LEFT, target_y, WIDTH - RIGHT, target_y))
    out.append('<text x="%d" y="%.1f" fill="#c92a2a">target</text>'
               % (WIDTH - RIGHT + 6, target_y + 4))
    return out


def median_point(plot, r, model, colour):
    """One level's median of a model, with its figures as data attributes and a tooltip."""
    f = r["models"][model]
    return ('<circle class="median" cx="%.1f" cy="%.1f" r="3" fill="%s" data-level="%d" '
            'data-model="%s" data-ratio="%.4f" data-min="%.4f" data-max="%.4f">'
            '<title>level %d, %s: median %s / %d (%.2f), runs %.2f to %.2f, won %d of %d'
            '</title></circle>'
            % (plot.x_of(r["level"]), plot.y_of(f["median_ratio"]), colour, r["level"],
               escape(model), f["median_ratio"], f["min_ratio"], f["max_ratio"], r["level"],
               escape(model), f["median_score"], r["target"], f["median_ratio"], f["min_ratio"],
               f["max_ratio"], f["wins"], f["runs"]))


def model_lines(plot, seen, model, index, colour):
    """A model's band, median line and points, and its legend entry."""
    def points(rows, key):
        return ["%.1f,%.1f" % (plot.x_of(r["level"]), plot.y_of(r["models"][model][key]))
                for r in rows]

    band = points(seen, "max_ratio") + points(list(reversed(seen)), "min_ratio")
    out = ['<g class="model" data-model="%s">' % escape(model),
           '<polygon class="spread" points="%s" fill="%s" fill-opacity="0.15" '
           'stroke="none"/>' % (" ".join(band), colour),
           '<polyline points="%s" fill="none" stroke="%s" stroke-width="2"/>'
           % (" ".join(points(seen, "median_ratio")), colour)]
    out += [median_point(plot, r, model, colour) for r in seen]
    out.append('</g>')
    legend_y = TOP + 20 + 22 * index
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3"/>'
               % (WIDTH - RIGHT + 6, legend_y, WIDTH - RIGHT + 30, legend_y, colour))
    out.append('<text x="%d" y="%d" fill="#212529">%s</text>'
               % (WIDTH - RIGHT + 36, legend_y + 4, escape(model)))
    return out


def chart_svg(summary, colours):
    rows = summary["rows"]
    models = summary["models"]
    top = nice_ceiling(max([row["models"][m]["max_ratio"]
                            for row in rows for m in models if m in row["models"]] + [1.0]))
    plot = Plot([row["level"] for row in rows], top)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
           'viewBox="0 0 %d %d" font-family="sans-serif" font-size="12" role="img" '
           'aria-label="Score divided by target for every level and player model">'
           % (WIDTH, HEIGHT, WIDTH, HEIGHT),
           '<rect x="0" y="0" width="%d" height="%d" fill="#ffffff"/>' % (WIDTH, HEIGHT)]
    out += grid_and_axes(plot)
    for index, model in enumerate(models):
        seen = [row for row in rows if model in row["models"]]
        if seen:
            out += model_lines(plot, seen, model, index, colours.get(model, "#444444"))
    out.append('</svg>')
    return "\n".join(out) + "\n"
