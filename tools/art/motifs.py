"""Tile motifs: each draws one cell of a repeating pattern inside (x, y, w, h).

A motif stays within its cell (or pokes out only by a little, which the frame
drawn over a pattern hides), so that a field of cells needs no clipping; Qt's
SVG renderer has none to offer. `c` holds the colours: line, light, field, dark.
"""

import math

from svg import Path, num, star


def _arc(p, cx, cy, r, a0, a1, move=True):
    """Appends a circular arc from angle a0 to a1 (degrees) as cubic pieces."""
    steps = max(1, int(math.ceil(abs(a1 - a0) / 90.0)))
    da = (a1 - a0) / steps
    k = 4.0 / 3.0 * math.tan(math.radians(da) / 4.0)
    for i in range(steps):
        t0 = math.radians(a0 + i * da)
        t1 = math.radians(a0 + (i + 1) * da)
        x0, y0 = cx + r * math.cos(t0), cy + r * math.sin(t0)
        x1, y1 = cx + r * math.cos(t1), cy + r * math.sin(t1)
        if i == 0 and move:
            p.M(x0, y0)
        p.C(x0 - k * r * math.sin(t0), y0 + k * r * math.cos(t0),
            x1 + k * r * math.sin(t1), y1 - k * r * math.cos(t1), x1, y1)
    return p


def arc_path(cx, cy, r, a0, a1):
    return str(_arc(Path(), cx, cy, r, a0, a1))


def _lw(w, h, f=0.045):
    return num(max(0.8, min(w, h) * f))


def khatam(g, x, y, w, h, c, i, j):
    cx, cy = x + w / 2, y + h / 2
    m = min(w, h)
    lw = num(float(_lw(w, h)) * c.get("weight", 1.0))
    tips = star(cx, cy, m * 0.36, m * 0.25, 8, rotation=-90)
    g.polygon(tips, fill=c["light"], fill_opacity="0.22", stroke=c["line"], stroke_width=lw,
              stroke_linejoin="round")
    p = Path()
    for k in range(8):
        tx, ty = tips[2 * k]
        ang = -90 + k * 45
        if k % 2 == 1:   # diagonal tips run to the cell corners
            ex = x + (w if math.cos(math.radians(ang)) > 0 else 0)
            ey = y + (h if math.sin(math.radians(ang)) > 0 else 0)
        else:            # straight tips run to the middle of the edge
            ex = cx + round(math.cos(math.radians(ang))) * w / 2
            ey = cy + round(math.sin(math.radians(ang))) * h / 2
        p.M(tx, ty).L(ex, ey)
    g.path(str(p), fill="none", stroke=c["line"], stroke_width=lw, stroke_opacity="0.8")
    g.circle(cx, cy, m * 0.08 * c.get("weight", 1.0), fill=c["line"])


def lozenge(g, x, y, w, h, c, i, j):
    cx, cy = x + w / 2, y + h / 2
    g.polygon([(cx, y), (x + w, cy), (cx, y + h), (x, cy)], fill="none", stroke=c["line"],
              stroke_width=_lw(w, h), stroke_linejoin="round")
    r = min(w, h) * 0.16
    for k in range(4):
        a = math.radians(k * 90)
        px, py = cx + math.cos(a) * r, cy + math.sin(a) * r
        g.ellipse(px, py, r * 0.9 if k % 2 == 0 else r * 0.5, r * 0.5 if k % 2 == 0 else r * 0.9,
                  fill=c["light"], fill_opacity="0.7")
    g.circle(cx, cy, r * 0.45, fill=c["line"])
    for px, py in _corners(x, y, w, h, c, i, j):
        g.circle(px, py, min(w, h) * 0.06, fill=c["light"], fill_opacity="0.8")


def rosette(g, x, y, w, h, c, i, j):
    cx, cy = x + w / 2, y + h / 2
    m = min(w, h)
    p = Path()
    for k in range(8):
        a = math.radians(k * 45)
        tip = (cx + math.cos(a) * m * 0.42, cy + math.sin(a) * m * 0.42)
        side = m * 0.13
        l = (cx + math.cos(a - 0.6) * side, cy + math.sin(a - 0.6) * side)
        r = (cx + math.cos(a + 0.6) * side, cy + math.sin(a + 0.6) * side)
        p.M(cx, cy).Q(l[0] + math.cos(a) * m * 0.16, l[1] + math.sin(a) * m * 0.16, *tip)
        p.Q(r[0] + math.cos(a) * m * 0.16, r[1] + math.sin(a) * m * 0.16, cx, cy).Z()
    g.path(str(p), fill=c["light"], fill_opacity="0.35", stroke=c["line"], stroke_width=_lw(w, h, 0.03))
    g.circle(cx, cy, m * 0.1, fill=c["line"])
    g.circle(cx, cy, m * 0.46, fill="none", stroke=c["line"], stroke_width=_lw(w, h, 0.02),
             stroke_opacity="0.6")


def circles(g, x, y, w, h, c, i, j):
    r = min(w, h) / 2
    cx, cy = x + w / 2, y + h / 2
    g.circle(cx, cy, r, fill="none", stroke=c["line"], stroke_width=_lw(w, h, 0.035))
    p = Path()
    _arc(p, x, y, r, 0, 90)
    _arc(p, x + w, y, r, 90, 180)
    _arc(p, x + w, y + h, r, 180, 270)
    _arc(p, x, y + h, r, 270, 360)
    g.path(str(p), fill="none", stroke=c["line"], stroke_width=_lw(w, h, 0.035))
    g.circle(cx, cy, r * 0.18, fill=c["light"], fill_opacity="0.8")


def boteh(g, x, y, w, h, c, i, j):
    flip = (i + j) % 2 == 1

    def t(p):
        u, v = p
        if flip:
            u = 1 - u
        return (x + u * w, y + v * h)

    outer = Path(t)
    outer.M(0.5, 0.88).C(0.24, 0.88, 0.16, 0.62, 0.3, 0.46).C(0.42, 0.32, 0.58, 0.34, 0.64, 0.12)
    outer.C(0.76, 0.3, 0.86, 0.46, 0.82, 0.64).C(0.78, 0.8, 0.66, 0.88, 0.5, 0.88).Z()
    g.path(str(outer), fill=c["light"], fill_opacity="0.3", stroke=c["line"], stroke_width=_lw(w, h, 0.035))
    inner = Path(t)
    inner.M(0.52, 0.76).C(0.38, 0.76, 0.34, 0.62, 0.42, 0.54).C(0.5, 0.46, 0.6, 0.48, 0.64, 0.36)
    inner.C(0.72, 0.48, 0.74, 0.58, 0.7, 0.66).C(0.66, 0.74, 0.6, 0.76, 0.52, 0.76).Z()
    g.path(str(inner), fill="none", stroke=c["line"], stroke_width=_lw(w, h, 0.025))
    px, py = t((0.56, 0.64))
    g.circle(px, py, min(w, h) * 0.05, fill=c["line"])


def cypress(g, x, y, w, h, c, i, j):
    cx = x + w / 2
    if (i + j) % 2 == 0:
        p = Path()
        p.M(cx, y + h * 0.08).C(cx + w * 0.22, y + h * 0.35, cx + w * 0.2, y + h * 0.7, cx, y + h * 0.84)
        p.C(cx - w * 0.2, y + h * 0.7, cx - w * 0.22, y + h * 0.35, cx, y + h * 0.08).Z()
        g.path(str(p), fill=c["light"], fill_opacity="0.35", stroke=c["line"], stroke_width=_lw(w, h, 0.03))
        g.line(cx, y + h * 0.3, cx, y + h * 0.94, stroke=c["line"], stroke_width=_lw(w, h, 0.03))
    else:
        p = Path()
        p.M(cx - w * 0.2, y + h * 0.22).C(cx - w * 0.22, y + h * 0.5, cx - w * 0.12, y + h * 0.58, cx, y + h * 0.58)
        p.C(cx + w * 0.12, y + h * 0.58, cx + w * 0.22, y + h * 0.5, cx + w * 0.2, y + h * 0.22)
        p.L(cx + w * 0.1, y + h * 0.34).L(cx, y + h * 0.16).L(cx - w * 0.1, y + h * 0.34).Z()
        g.path(str(p), fill=c["line"], fill_opacity="0.85")
        g.path(f"M{num(cx)} {num(y + h * 0.58)}Q{num(cx - w * 0.04)} {num(y + h * 0.76)} {num(cx)} {num(y + h * 0.9)}",
               fill="none", stroke=c["line"], stroke_width=_lw(w, h, 0.03))
        g.path(f"M{num(cx - 0.01 * w)} {num(y + h * 0.8)}Q{num(cx - w * 0.22)} {num(y + h * 0.74)} {num(cx - w * 0.26)} {num(y + h * 0.62)}"
               f"Q{num(cx - w * 0.1)} {num(y + h * 0.66)} {num(cx - 0.01 * w)} {num(y + h * 0.8)}Z",
               fill=c["light"], fill_opacity="0.6")


def hexagram(g, x, y, w, h, c, i, j):
    cx, cy = x + w / 2, y + h / 2
    m = min(w, h)
    g.polygon(star(cx, cy, m * 0.42, m * 0.24, 6), fill=c["light"], fill_opacity="0.25",
              stroke=c["line"], stroke_width=_lw(w, h, 0.035), stroke_linejoin="round")
    g.polygon(star(cx, cy, m * 0.2, m * 0.12, 6, rotation=0), fill=c["line"])
    for px, py in _corners(x, y, w, h, c, i, j):
        g.circle(px, py, m * 0.07, fill=c["line"], fill_opacity="0.8")


def stepcross(g, x, y, w, h, c, i, j):
    cx, cy = x + w / 2, y + h / 2
    a, b = w * 0.12, h * 0.12
    cross = [(cx - a, y + h * 0.12), (cx + a, y + h * 0.12), (cx + a, cy - b), (x + w * 0.88, cy - b),
             (x + w * 0.88, cy + b), (cx + a, cy + b), (cx + a, y + h * 0.88), (cx - a, y + h * 0.88),
             (cx - a, cy + b), (x + w * 0.12, cy + b), (x + w * 0.12, cy - b), (cx - a, cy - b)]
    g.polygon(cross, fill=c["light"], fill_opacity="0.3", stroke=c["line"], stroke_width=_lw(w, h, 0.035))
    g.rect(cx - a * 0.5, cy - b * 0.5, a, b, fill=c["line"])
    for px, py in _corners(x, y, w, h, c, i, j):
        g.rect(px - a * 0.7, py - b * 0.7, a * 1.4, b * 1.4, fill=c["line"], fill_opacity="0.75")


def chevron(g, x, y, w, h, c, i, j):
    for k, v in enumerate((0.22, 0.5, 0.78)):
        amp = h * 0.14
        pts = [(x, y + v * h + amp), (x + w * 0.25, y + v * h - amp), (x + w * 0.5, y + v * h + amp),
               (x + w * 0.75, y + v * h - amp), (x + w, y + v * h + amp)]
        g.polyline(pts, fill="none", stroke=c["line"] if k != 1 else c["light"],
                   stroke_width=_lw(w, h, 0.05 if k == 1 else 0.03), stroke_linejoin="round",
                   stroke_opacity="0.9")


def scales(g, x, y, w, h, c, i, j):
    r = w / 2
    cx = x + w / 2
    g.path(arc_path(cx, y + h, r, 180, 360), fill=c["light"], fill_opacity="0.18", stroke=c["line"],
           stroke_width=_lw(w, h, 0.035))
    g.path(arc_path(cx, y + h, r * 0.62, 180, 360), fill="none", stroke=c["line"],
           stroke_width=_lw(w, h, 0.025), stroke_opacity="0.7")
    g.circle(cx, y + h - r * 0.3, min(w, h) * 0.06, fill=c["line"])


def starcross(g, x, y, w, h, c, i, j):
    cx, cy = x + w / 2, y + h / 2
    m = min(w, h)
    if (i + j) % 2 == 0:
        g.polygon(star(cx, cy, m * 0.46, m * 0.34, 8, rotation=-90 + 22.5), fill=c["light"],
                  fill_opacity="0.35", stroke=c["line"], stroke_width=_lw(w, h, 0.03))
        g.polygon(star(cx, cy, m * 0.22, m * 0.1, 8), fill=c["line"])
    else:
        s = m * 0.14
        g.polygon([(cx - s, y + h * 0.1), (cx + s, y + h * 0.1), (cx + s, cy - s), (x + w * 0.9, cy - s),
                   (x + w * 0.9, cy + s), (cx + s, cy + s), (cx + s, y + h * 0.9), (cx - s, y + h * 0.9),
                   (cx - s, cy + s), (x + w * 0.1, cy + s), (x + w * 0.1, cy - s), (cx - s, cy - s)],
                  fill=c["dark"], fill_opacity="0.35", stroke=c["line"],
                  stroke_width=_lw(w, h, 0.03), stroke_opacity="0.8")
        g.circle(cx, cy, s * 0.6, fill=c["light"], fill_opacity="0.8")


def sparkle(g, x, y, w, h, c, i, j):
    cx, cy = x + w / 2, y + h / 2
    m = min(w, h)
    g.polygon(star(cx, cy, m * 0.34, m * 0.08, 4), fill=c["light"], fill_opacity="0.85")
    g.polygon(star(cx, cy, m * 0.18, m * 0.05, 4, rotation=-45), fill=c["line"], fill_opacity="0.8")
    for px, py in _corners(x, y, w, h, c, i, j):
        g.circle(px, py, m * 0.05, fill=c["line"])
    g.circle(x + w / 2, y, m * 0.025, fill=c["light"], fill_opacity="0.6")


FAMILIES = [khatam, lozenge, rosette, circles, boteh, cypress, hexagram, stepcross, chevron, scales,
            starcross, sparkle]


def field(g, family, x, y, w, h, cols, rows, colours):
    """Fills (x, y, w, h) with cols by rows cells of one motif.

    Each shape stays its own element: Qt's renderer draws many small paths much
    faster than a few large ones.
    """
    cw, ch = w / cols, h / rows
    c = dict(colours, cols=cols, rows=rows)
    for j in range(rows):
        for i in range(cols):
            family(g, x + i * cw, y + j * ch, cw, ch, c, i, j)


def _corners(x, y, w, h, c, i, j):
    """The cell corners a motif should mark: each shared corner once only."""
    out = [(x, y)]
    last_col, last_row = i == c.get("cols", 1) - 1, j == c.get("rows", 1) - 1
    if last_col:
        out.append((x + w, y))
    if last_row:
        out.append((x, y + h))
    if last_col and last_row:
        out.append((x + w, y + h))
    return out
