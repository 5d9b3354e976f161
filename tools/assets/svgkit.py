"""Small helpers for writing the game's SVG art by hand in Python.

Every image of the game shares one look: flat bright fills, a dark warm outline,
a soft drop shadow and a light highlight on the upper left. The helpers here keep
those choices in one place so that every family of images draws with the same pen.
Coordinates are SVG coordinates (y grows downwards) in design points; the image is
rendered at 1x and 2x from the same view box.
"""

import math

OUTLINE = "#3b2416"
FONT = "Comic Neue"

# Filters are defined in user units, so a 2x render blurs twice as far and the
# shadow keeps its look at both resolutions.
def _drop_shadow(name, box, blur, drop, opacity):
    """A filter that puts a blurred dark copy of the shape `drop` points below it."""
    x, y, width, height = box
    return f"""<filter id="{name}" x="{x}" y="{y}" width="{width}" height="{height}" color-interpolation-filters="sRGB">
  <feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>
  <feOffset dx="0" dy="{drop}" result="blur"/>
  <feFlood flood-color="#000" flood-opacity="{opacity}"/>
  <feComposite in2="blur" operator="in"/>
  <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
</filter>
"""


STANDARD_DEFS = (
    "\n"
    + _drop_shadow("shadow", ("-25%", "-25%", "150%", "150%"), "2.2", "3", "0.32")
    + _drop_shadow("shadow_big", ("-20%", "-20%", "140%", "145%"), "5", "7", "0.35")
    + """<filter id="soft" x="-50%" y="-50%" width="200%" height="200%">
  <feGaussianBlur stdDeviation="3"/>
</filter>
<filter id="softer" x="-50%" y="-50%" width="200%" height="200%">
  <feGaussianBlur stdDeviation="8"/>
</filter>
"""
)


def document(width, height, body, defs="", view_box=None):
    """A complete SVG file of `width` x `height` design points."""
    view_box = view_box or f"0 0 {width} {height}"
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{width}" height="{height}" viewBox="{view_box}">'
        f"<defs>{STANDARD_DEFS}{defs}</defs>{body}</svg>"
    )


def fmt(value):
    """Numbers as short text, so SVG sources (and their hashes) stay stable."""
    if isinstance(value, float):
        text = f"{value:.2f}".rstrip("0").rstrip(".")
        return "0" if text in ("-0", "") else text
    return str(value)


def attrs(**kwargs):
    parts = []
    for key, value in kwargs.items():
        if value is None:
            continue
        parts.append(f'{key.rstrip("_").replace("_", "-")}="{fmt(value)}"')
    return " ".join(parts)


def _stroke_for(sw, line, extra):
    """The outline attributes, unless `extra` brings its own stroke."""
    if sw:
        if "stroke=" in extra:
            return (f'stroke-width="{fmt(sw)}" stroke-linejoin="round" stroke-linecap="round"')
        return stroke(sw, line)
    return "" if "stroke=" in extra else 'stroke="none"'


def stroke(width=3.0, color=OUTLINE):
    return f'stroke="{color}" stroke-width="{fmt(width)}" stroke-linejoin="round" stroke-linecap="round"'


def rect(x, y, w, h, fill, rx=0, sw=3.0, line=OUTLINE, extra=""):
    s = _stroke_for(sw, line, extra)
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(rx)}" '
            f'fill="{fill}" {s} {extra}/>')


def circle(cx, cy, r, fill, sw=3.0, line=OUTLINE, extra=""):
    s = _stroke_for(sw, line, extra)
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}" {s} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, sw=3.0, line=OUTLINE, extra=""):
    s = _stroke_for(sw, line, extra)
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="{fill}" '
            f'{s} {extra}/>')


def path(d, fill="none", sw=3.0, line=OUTLINE, extra=""):
    s = _stroke_for(sw, line, extra)
    return f'<path d="{d}" fill="{fill}" {s} {extra}/>'


def polygon(points, fill, sw=3.0, line=OUTLINE, extra=""):
    return path(poly_d(points), fill, sw, line, extra)


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True, tension=0.5):
    """A smooth path through `points` (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    out = [f"M{fmt(points[0][0])},{fmt(points[0][1])}"]
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        out.append(f"C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}")
    return " ".join(out) + (" Z" if closed else "")


def blob_points(cx, cy, rx, ry, count, wobble, phase=0.0):
    """Points round an ellipse with a regular wobble: lettuce edges, clouds, bushes."""
    pts = []
    for i in range(count):
        a = phase + 2 * math.pi * i / count
        k = 1 + (wobble if i % 2 == 0 else -wobble)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return pts


def star_points(cx, cy, outer, inner, spikes=5, rotation=-90.0):
    pts = []
    for i in range(spikes * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + 180.0 * i / spikes)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_d(cx, cy, size):
    """A heart of width about 2*size, centred on (cx, cy)."""
    s = size
    return (f"M{fmt(cx)},{fmt(cy + s * 0.95)} "
            f"C{fmt(cx - s * 0.2)},{fmt(cy + s * 0.75)} {fmt(cx - s * 1.05)},{fmt(cy + s * 0.25)} "
            f"{fmt(cx - s * 1.0)},{fmt(cy - s * 0.3)} "
            f"C{fmt(cx - s * 0.95)},{fmt(cy - s * 0.85)} {fmt(cx - s * 0.25)},{fmt(cy - s * 1.0)} "
            f"{fmt(cx)},{fmt(cy - s * 0.5)} "
            f"C{fmt(cx + s * 0.25)},{fmt(cy - s * 1.0)} {fmt(cx + s * 0.95)},{fmt(cy - s * 0.85)} "
            f"{fmt(cx + s * 1.0)},{fmt(cy - s * 0.3)} "
            f"C{fmt(cx + s * 1.05)},{fmt(cy + s * 0.25)} {fmt(cx + s * 0.2)},{fmt(cy + s * 0.75)} "
            f"{fmt(cx)},{fmt(cy + s * 0.95)} Z")


def text(x, y, content, size, fill="#ffffff", line=OUTLINE, sw=None, anchor="middle", extra=""):
    """Bold rounded lettering with an outline painted under the fill."""
    sw = size * 0.16 if sw is None else sw
    s = (f'stroke="{line}" stroke-width="{fmt(sw)}" stroke-linejoin="round" paint-order="stroke"'
         if sw else "")
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{FONT}" font-weight="bold" '
            f'font-size="{fmt(size)}" text-anchor="{anchor}" fill="{fill}" {s} {extra}>'
            f"{content}</text>")


def group(body, transform=None, extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {extra}>{body}</g>"


def shadowed(body, big=False):
    return f'<g filter="url(#{"shadow_big" if big else "shadow"})">{body}</g>'


def mix(a, b, t):
    """Blend two #rrggbb colours; t=0 gives a, t=1 gives b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def darker(color, amount=0.25):
    return mix(color, "#1a0d05", amount)


def lighter(color, amount=0.35):
    return mix(color, "#ffffff", amount)


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" '
            f'y2="{fmt(y2)}">{s}</linearGradient>')


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(op)}"/>'
                for o, c, op in stops)
    return f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}">{s}</radialGradient>'


def highlight_ellipse(cx, cy, rx, ry, opacity=0.45, rotate=0):
    t = f' transform="rotate({fmt(rotate)} {fmt(cx)} {fmt(cy)})"' if rotate else ""
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="#ffffff" '
            f'fill-opacity="{fmt(opacity)}"{t}/>')


def ground_shadow(cx, cy, rx, ry, opacity=0.28):
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="#000" '
            f'fill-opacity="{fmt(opacity)}" filter="url(#soft)"/>')
