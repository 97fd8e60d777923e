"""Card backs, composed by id from a tile pattern, a palette, a ground, a frame and a medallion.

Ids 0 to 101 are the ordinary backs; 9000, 9001 and 9002 are the New-Year backs,
in gold with motifs no ordinary back uses. At the size of a grid tile a back is
told by its colours, its ground (deep or pale) and the outline of its medallion,
so no two ordinary backs share all three, and backs of near colours differ in
ground or medallion.
"""

import math
import random

import motifs
import palette as P
from svg import Path, Svg, num, star

W, H = 250, 350
FIELD = (10, 10, 230, 330)
BAND = 15
INNER = (FIELD[0] + BAND, FIELD[1] + BAND, FIELD[2] - 2 * BAND, FIELD[3] - 2 * BAND)

ORDINARY = list(range(0, 102))
FIRST_PALETTE = {0: 0, 1: 2}   # back 0: lapis and gold; back 1: crimson and gold
SPECIAL = [9000, 9001, 9002]
IDS = ORDINARY + SPECIAL


def _colours(index):
    name, field, dark, orn, light, line = P.COLLECTIBLE_PALETTES[index]
    return {"field": field, "dark": dark, "line": orn, "light": light, "edge": line}


def _rounded_ring(outer, inner, r_out, r_in):
    """A frame between two rounded rectangles, for an even-odd fill."""
    def rr(x, y, w, h, r):
        p = Path()
        p.M(x + r, y).L(x + w - r, y).Q(x + w, y, x + w, y + r).L(x + w, y + h - r)
        p.Q(x + w, y + h, x + w - r, y + h).L(x + r, y + h).Q(x, y + h, x, y + h - r)
        p.L(x, y + r).Q(x, y, x + r, y).Z()
        return str(p)
    return rr(*outer, r_out) + rr(*inner, r_in)


def _along_frame(step):
    """Points along the middle of the frame band, evenly spaced on each side."""
    x, y, w, h = FIELD
    m = BAND / 2
    x0, y0, x1, y1 = x + m, y + m, x + w - m, y + h - m
    out = []
    for a, b in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
        n = max(1, round(math.hypot(b[0] - a[0], b[1] - a[1]) / step))
        for k in range(1, n):
            t = k / n
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[1] == b[1]))
    return out, [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def _frame(svg, style, c, metal=None):
    metal = metal or c["line"]
    svg.path(_rounded_ring(FIELD, INNER, 9, 3), fill=c["dark"], fill_rule="evenodd")
    x, y, w, h = FIELD
    svg.rect(x + 2.5, y + 2.5, w - 5, h - 5, rx=7, fill="none", stroke=metal, stroke_width=1.5)
    ix, iy, iw, ih = INNER
    svg.rect(ix, iy, iw, ih, rx=3, fill="none", stroke=metal, stroke_width=2)
    pts, corners = _along_frame(12 if style != 2 else 10)
    if style == 1:
        for px, py, _ in pts:
            svg.circle(px, py, 2.2, fill=c["light"])
    elif style == 2:
        m = BAND / 2
        p = Path()
        x0, y0, x1, y1 = x + m, y + m, x + w - m, y + h - m
        for (ax, ay), (bx, by) in (((x0, y0), (x1, y0)), ((x1, y1), (x0, y1))):
            n = round(abs(bx - ax) / 10)
            for k in range(n + 1):
                px = ax + (bx - ax) * k / n
                (p.M if k == 0 else p.L)(px, ay + (3 if k % 2 else -3))
        for (ax, ay), (bx, by) in (((x1, y0), (x1, y1)), ((x0, y1), (x0, y0))):
            n = round(abs(by - ay) / 10)
            for k in range(n + 1):
                py = ay + (by - ay) * k / n
                (p.M if k == 0 else p.L)(ax + (3 if k % 2 else -3), py)
        svg.path(str(p), fill="none", stroke=c["light"], stroke_width=1.5, stroke_linejoin="round")
    elif style == 3:
        for px, py, horizontal in pts:
            a, b = (4.5, 3) if horizontal else (3, 4.5)
            svg.polygon([(px - a, py), (px, py - b), (px + a, py), (px, py + b)], fill=c["light"])
    else:
        m = BAND / 2
        svg.rect(x + m, y + m, w - 2 * m, h - 2 * m, rx=4, fill="none", stroke=c["light"],
                 stroke_width=1, stroke_opacity="0.8")
    for px, py in corners:
        svg.polygon(star(px, py, 6.5, 3, 8), fill=metal)
        svg.circle(px, py, 1.8, fill=c["dark"])


def _lobed(cx, cy, rx, ry, lobes, depth, n=96):
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        f = 1 + depth * math.cos(lobes * a)
        pts.append((cx + rx * f * math.sin(a), cy - ry * f * math.cos(a)))
    return pts


def _small_rosette(g, cx, cy, r, fill, centre):
    p = Path()
    for k in range(8):
        a = math.radians(k * 45)
        tip = (cx + math.cos(a) * r, cy + math.sin(a) * r)
        l = (cx + math.cos(a - 0.45) * r * 0.55, cy + math.sin(a - 0.45) * r * 0.55)
        rr = (cx + math.cos(a + 0.45) * r * 0.55, cy + math.sin(a + 0.45) * r * 0.55)
        p.M(cx, cy).Q(l[0], l[1], *tip).Q(rr[0], rr[1], cx, cy).Z()
    g.path(str(p), fill=fill)
    g.circle(cx, cy, r * 0.28, fill=centre)


def _medallion(svg, style, c):
    cx, cy = W / 2, H / 2
    if style == 0:
        return
    if style == 1:
        svg.polygon(star(cx, cy, 54, 42, 16), fill=c["dark"], stroke=c["line"], stroke_width=2,
                    stroke_linejoin="round")
        svg.circle(cx, cy, 34, fill=c["field"], stroke=c["line"], stroke_width=1.5)
        _small_rosette(svg, cx, cy, 26, c["light"], c["dark"])
    elif style == 2:
        svg.polygon(_lobed(cx, cy, 50, 80, 14, 0.05), fill=c["dark"], stroke=c["line"], stroke_width=2)
        svg.polygon(_lobed(cx, cy, 36, 62, 10, 0.05), fill="none", stroke=c["light"], stroke_width=1,
                    stroke_opacity="0.8")
        for sy in (-1, 1):
            tip = cy + sy * 98
            svg.polygon([(cx, tip), (cx + 9, cy + sy * 86), (cx, cy + sy * 78), (cx - 9, cy + sy * 86)],
                        fill=c["line"])
        _small_rosette(svg, cx, cy, 24, c["light"], c["dark"])
        # quarter medallions in the corners of the field, as on a carpet
        ix, iy, iw, ih = INNER
        for (qx, qy, a0) in ((ix, iy, 0), (ix + iw, iy, 90), (ix + iw, iy + ih, 180), (ix, iy + ih, 270)):
            p = Path().M(qx, qy)
            for k in range(13):
                a = math.radians(a0 + k * 7.5)
                r = 40 * (1 + 0.06 * math.cos(8 * a))
                p.L(qx + r * math.cos(a), qy + r * math.sin(a))
            p.Z()
            svg.path(str(p), fill=c["dark"], stroke=c["line"], stroke_width=1.5)
    elif style == 4:
        # a tall lozenge with a lozenge inside, points reaching into the frame
        outer = [(cx, cy - 112), (cx + 66, cy), (cx, cy + 112), (cx - 66, cy)]
        svg.polygon(outer, fill=c["dark"], stroke=c["line"], stroke_width=2.5, stroke_linejoin="round")
        svg.polygon([(cx, cy - 88), (cx + 50, cy), (cx, cy + 88), (cx - 50, cy)], fill="none",
                    stroke=c["light"], stroke_width=1.2, stroke_opacity="0.85")
        for sy in (-1, 1):
            svg.circle(cx, cy + sy * 60, 6, fill=c["line"])
        svg.circle(cx, cy, 24, fill=c["field"], stroke=c["line"], stroke_width=1.5)
        _small_rosette(svg, cx, cy, 19, c["light"], c["dark"])
    else:
        # a square panel with stepped corners holding an eight-point star
        a, k = 58, 12
        svg.polygon([(cx - a + k, cy - a), (cx + a - k, cy - a), (cx + a - k, cy - a + k), (cx + a, cy - a + k),
                     (cx + a, cy + a - k), (cx + a - k, cy + a - k), (cx + a - k, cy + a), (cx - a + k, cy + a),
                     (cx - a + k, cy + a - k), (cx - a, cy + a - k), (cx - a, cy - a + k), (cx - a + k, cy - a + k)],
                    fill=c["dark"], stroke=c["line"], stroke_width=2, stroke_linejoin="round")
        svg.polygon(star(cx, cy, 44, 32, 8, rotation=-90 + 22.5), fill="none", stroke=c["light"],
                    stroke_width=1.2)
        svg.circle(cx, cy, 20, fill=c["line"])
        _small_rosette(svg, cx, cy, 15, c["dark"], c["light"])


def _base(svg):
    svg.rect(1, 1, W - 2, H - 2, rx=16, fill=P.IVORY, stroke=P.IVORY_EDGE, stroke_width=2)


MEDALLIONS = 5   # none, sixteen-point star, lobed cartouche, stepped square, lozenge
GROUNDS = 2      # deep, pale


def _hex(colour):
    return [int(colour[i:i + 2], 16) for i in (1, 3, 5)]


def _ground_colour(palette, ground):
    field = P.COLLECTIBLE_PALETTES[palette][1]
    return field if ground == 0 else P.mix(field, "#ffffff", 0.72)


def _likeness(a, b):
    """How far apart two looks (palette, ground, medallion, family) are at a glance."""
    ca, cb = _hex(_ground_colour(a[0], a[1])), _hex(_ground_colour(b[0], b[1]))
    colour = sum(abs(x - y) for x, y in zip(ca, cb)) / 120.0
    return colour + 1.5 * (a[2] != b[2]) + 0.4 * (a[3] != b[3])


def _assign_looks():
    """Gives every ordinary id its own palette, ground and medallion, each id
    taking the unused look farthest from every look given before it."""
    free = [(p, g, m) for p in range(len(P.COLLECTIBLE_PALETTES)) for g in range(GROUNDS)
            for m in range(MEDALLIONS)]
    random.Random(4099).shuffle(free)
    looks = {}
    for ident in ORDINARY:
        family = ident % len(motifs.FAMILIES)
        if ident in FIRST_PALETTE:
            # the two backs every player owns from the start: the classic deep grounds
            pick = (FIRST_PALETTE[ident], 0, 1 if ident == 0 else 3)
        else:
            def score(look):
                return min((_likeness(look + (family,), other) for other in looks.values()),
                           default=0.0)
            pick = max(free, key=score)
        free.remove(pick)
        looks[ident] = pick + (family,)
    return looks


LOOKS = _assign_looks()


def ordinary(ident):
    rng = random.Random(7919 * ident + 17)
    pal, ground, medallion, family = LOOKS[ident]
    c = _colours(pal)
    metal = c["line"]
    # the medallion keeps the palette's deep ground and its metal on either ground
    medallion_colours = dict(c)
    if ground == 1:
        # pale ground: the tile lines in the palette's ground colour, as on glazed white tiles
        c = {"field": _ground_colour(pal, 1), "dark": c["dark"], "line": c["field"],
             "light": c["dark"], "edge": c["edge"]}
    svg = Svg(W, H)
    _base(svg)
    x, y, w, h = FIELD
    svg.rect(x, y, w, h, rx=9, fill=svg.radial([(0, P.mix(c["field"], "#ffffff", 0.12)), (1, c["field"])],
                                                r=0.75))
    cols = rng.choice((4, 5, 5, 6))
    rows = round(cols * INNER[3] / INNER[2])
    motifs.field(svg, motifs.FAMILIES[family], *INNER, cols, rows, c)
    _frame(svg, rng.randrange(4), c, metal=metal)
    _medallion(svg, medallion, dict(medallion_colours, field=c["field"]))
    return svg


def _gold(svg):
    return svg.linear([(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_DARK)], 0, 0, 1, 1)


def special(ident):
    svg = Svg(W, H)
    _base(svg)
    x, y, w, h = FIELD
    cx, cy = W / 2, H / 2
    if ident == 9000:
        # The sun: a gold field of tile stars, a lapis frame and a radiant sun.
        c = {"field": P.GOLD, "dark": P.LAPIS_DEEP, "line": P.LAPIS, "light": P.IVORY, "edge": P.LAPIS_DEEP}
        svg.rect(x, y, w, h, rx=9, fill=_gold(svg))
        motifs.field(svg, motifs.khatam, *INNER, 5, 7, c)
        _frame(svg, 1, c, metal=P.GOLD_LIGHT)
        rays = []
        for k in range(48):
            r = 72 if k % 2 == 0 else 44
            a = math.radians(k * 7.5)
            rays.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        svg.polygon(rays, fill=P.LAPIS_DEEP, stroke=P.GOLD_LIGHT, stroke_width=1.5)
        svg.circle(cx, cy, 38, fill=_gold(svg), stroke=P.GOLD_DARK, stroke_width=2)
        _small_rosette(svg, cx, cy, 28, P.CRIMSON, P.GOLD_LIGHT)
    elif ident == 9001:
        # Spring: crimson and gold, a lobed medallion holding three tulips.
        c = {"field": P.CRIMSON, "dark": "#5a0f1c", "line": P.GOLD, "light": P.GOLD_LIGHT, "edge": "#3f0a14"}
        svg.rect(x, y, w, h, rx=9, fill=svg.radial([(0, "#c43246"), (1, "#7c1520")], r=0.8))
        motifs.field(svg, motifs.cypress, *INNER, 5, 7, c)
        _frame(svg, 3, c, metal=P.GOLD_LIGHT)
        svg.polygon(_lobed(cx, cy, 58, 86, 16, 0.05), fill=_gold(svg), stroke=P.GOLD_DARK, stroke_width=2)
        svg.polygon(_lobed(cx, cy, 46, 72, 12, 0.05), fill=P.IVORY, stroke=P.CRIMSON, stroke_width=1.5)
        for dx, tilt, height in ((-18, -14, 40), (0, 0, 50), (18, 14, 40)):
            bx, by = cx + dx, cy - height + 30
            svg.path(f"M{num(cx)} {num(cy + 52)}Q{num(cx + dx * 0.3)} {num(cy + 10)} {num(bx)} {num(by + 10)}",
                     fill="none", stroke=P.EMERALD, stroke_width=3)
            g = svg.group(transform=f"rotate({tilt} {num(bx)} {num(by)})")
            g.path(f"M{num(bx - 11)} {num(by - 14)}C{num(bx - 12)} {num(by + 4)} {num(bx - 6)} {num(by + 10)} {num(bx)} {num(by + 10)}"
                   f"C{num(bx + 6)} {num(by + 10)} {num(bx + 12)} {num(by + 4)} {num(bx + 11)} {num(by - 14)}"
                   f"L{num(bx + 5)} {num(by - 6)}L{num(bx)} {num(by - 18)}L{num(bx - 5)} {num(by - 6)}Z",
                   fill=P.CRIMSON, stroke="#6c1423", stroke_width=1)
        svg.path(f"M{num(cx - 26)} {num(cy + 40)}Q{num(cx - 10)} {num(cy + 30)} {num(cx - 2)} {num(cy + 46)}"
                 f"Q{num(cx - 14)} {num(cy + 50)} {num(cx - 26)} {num(cy + 40)}Z", fill=P.EMERALD)
        svg.path(f"M{num(cx + 26)} {num(cy + 40)}Q{num(cx + 10)} {num(cy + 30)} {num(cx + 2)} {num(cy + 46)}"
                 f"Q{num(cx + 14)} {num(cy + 50)} {num(cx + 26)} {num(cy + 40)}Z", fill=P.EMERALD)
    else:
        # Night: indigo with gold stars, a crescent holding a star.
        c = {"field": P.INDIGO, "dark": "#0d0c2a", "line": P.GOLD, "light": P.GOLD_LIGHT, "edge": "#0d0c2a"}
        svg.rect(x, y, w, h, rx=9, fill=svg.radial([(0, "#3b3a8a"), (1, "#141336")], r=0.8))
        motifs.field(svg, motifs.sparkle, *INNER, 5, 7, c)
        _frame(svg, 2, c, metal=P.GOLD_LIGHT)
        svg.circle(cx, cy, 62, fill="#0d0c2a", stroke=_gold(svg), stroke_width=4)
        svg.circle(cx, cy, 55, fill="none", stroke=P.GOLD, stroke_width=1, stroke_opacity="0.7")
        moon = Path()
        motifs._arc(moon, cx - 4, cy, 40, 40, 320)
        motifs._arc(moon, cx + 14, cy, 28.6, 296.1, 63.9, move=False)
        moon.Z()
        svg.path(str(moon), fill=_gold(svg))
        svg.polygon(star(cx + 20, cy, 14, 5.6, 5), fill=P.GOLD_LIGHT)
    return svg


def back_svg(ident):
    return special(ident) if ident in SPECIAL else ordinary(ident)


def files():
    return [f"cards/back_{i}.svg" for i in IDS]


def build():
    return {f"cards/back_{i}.svg": back_svg(i) for i in IDS}
