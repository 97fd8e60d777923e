"""The table, the app's icon and emblem, and the art of the promotion banners."""

import math

import motifs
import palette as P
import shapes
from svg import Path, Svg, num, polar, star

FELT = 240


def felt():
    """A seamless tile: the deep teal table with a faint eight-pointed star lattice."""
    svg = Svg(FELT, FELT)
    svg.rect(0, 0, FELT, FELT, fill=P.TEAL)
    c = {"line": P.TEAL_LINE, "light": P.TEAL_LIGHT, "field": P.TEAL, "dark": P.TEAL_DEEP, "weight": 0.5}
    g = svg.group(opacity="0.4")
    motifs.field(g, motifs.khatam, 0, 0, FELT, FELT, 2, 2, c)
    return svg


def vignette():
    """Laid over the tiled table: darkens the edges so the middle of the table glows."""
    svg = Svg(1080, 1920)
    svg.rect(0, 0, 1080, 1920, fill=svg.radial([(0, ("#000000", 0)), (0.6, ("#000000", 0.08)),
                                                (1, ("#000000", 0.45))], cx=0.5, cy=0.5, r=0.75))
    return svg


def _emblem(g, cx, cy, s):
    """Two cards fanned over a gold tile star: the game's mark."""
    g.polygon(star(cx, cy, 190 * s, 146 * s, 8, rotation=-90 + 22.5), fill=P.LAPIS_DEEP, stroke=P.GOLD,
              stroke_width=num(8 * s), stroke_linejoin="round")
    g.polygon(star(cx, cy, 150 * s, 115 * s, 8, rotation=-90 + 22.5), fill="none", stroke=P.GOLD_LIGHT,
              stroke_width=num(3 * s), stroke_opacity="0.7")
    w, h = 150 * s, 210 * s
    back = g.group(transform=f"rotate(-14 {num(cx)} {num(cy + 60 * s)})")
    back.rect(cx - w * 0.86, cy - h / 2, w, h, rx=num(14 * s), fill=P.TEAL, stroke=P.IVORY, stroke_width=num(8 * s))
    cells = {"line": P.GOLD, "light": P.GOLD_LIGHT, "field": P.TEAL, "dark": P.TEAL_DEEP}
    motifs.field(back, motifs.khatam, cx - w * 0.86 + 14 * s, cy - h / 2 + 14 * s, w - 28 * s, h - 28 * s, 2, 3, cells)
    front = g.group(transform=f"rotate(12 {num(cx)} {num(cy + 60 * s)})")
    fx, fy = cx - w * 0.12, cy - h / 2
    front.rect(fx, fy, w, h, rx=num(14 * s), fill=P.IVORY, stroke=P.IVORY_EDGE, stroke_width=num(3 * s))
    gs = 0.85 * s
    glyph = front.group(transform=f"translate({num(fx + 16 * s)} {num(fy + 16 * s)}) scale({num(gs)})", fill="none",
                        stroke=P.CARD_RED, stroke_width="11", stroke_linecap="round", stroke_linejoin="round")
    for d in shapes.glyph("A"):
        glyph.path(d)
    front.path(shapes.suit_path("H", fx + 33 * s, fy + 90 * s, 30 * s), fill=P.CARD_RED)
    front.path(shapes.suit_path("H", fx + w * 0.56, fy + h * 0.6, 84 * s), fill=P.CARD_RED)


def app_icon():
    svg = Svg(512, 512)
    svg.rect(8, 8, 496, 496, rx=104, fill=svg.radial([(0, P.TEAL_LIGHT), (1, P.TEAL_DEEP)], cy=0.4, r=0.7))
    g = svg.group(opacity="0.35")
    c = {"line": P.TEAL_LINE, "light": P.TEAL_LIGHT, "field": P.TEAL, "dark": P.TEAL_DEEP}
    motifs.field(g, motifs.khatam, 56, 56, 400, 400, 3, 3, c)
    svg.rect(18, 18, 476, 476, rx=96, fill="none", stroke=P.GOLD, stroke_width=6)
    _emblem(svg, 256, 262, 1.0)
    return svg


def logo():
    svg = Svg(420, 420)
    _emblem(svg, 210, 214, 1.0)
    return svg


def _banner_frame(svg, w, h, fill, edge):
    svg.rect(2, 2, w - 4, h - 4, rx=28, fill=fill, stroke=edge, stroke_width=4)
    svg.rect(14, 14, w - 28, h - 28, rx=20, fill="none", stroke=edge, stroke_width=1.5, stroke_opacity="0.7")


def promo_quenby():
    """Art for the first sibling game: a board of glazed tile gems."""
    w, h = 960, 360
    svg = Svg(w, h)
    _banner_frame(svg, w, h, svg.linear([(0, "#3b2a6b"), (1, "#1a1240")], 0, 0, 1, 1), P.GOLD)
    colours = ["#e2384d", P.TURQUOISE, P.SAFFRON, "#7fd06a", "#b987d6", P.LAPIS_LIGHT]
    for j in range(4):
        for i in range(11):
            x, y = 70 + i * 76, 62 + j * 76
            colour = colours[(i * 7 + j * 11 + (i * j) % 5) % len(colours)]
            shape = (i + 2 * j) % 3
            if shape == 0:
                pts = star(x, y, 30, 22, 8, rotation=-90 + 22.5)
            elif shape == 1:
                pts = [(x, y - 30), (x + 26, y), (x, y + 30), (x - 26, y)]
            else:
                pts = [polar(x, y, 28, a) for a in range(-90, 270, 60)]
            svg.polygon(pts, fill=colour, stroke=P.mix(colour, "#000000", 0.35), stroke_width=3)
            svg.ellipse(x - 8, y - 10, 8, 4, fill="#ffffff", fill_opacity="0.45")
    return svg


def promo_ostrel():
    """Art for the second sibling game: birds in flight over rolling dunes at dusk."""
    w, h = 960, 360
    svg = Svg(w, h)
    _banner_frame(svg, w, h, svg.linear([(0, "#f0a04b"), (0.55, "#c9566b"), (1, "#3b2a6b")], 0, 0, 0, 1), P.GOLD)
    svg.circle(700, 170, 70, fill="#ffd98a", fill_opacity="0.9")
    for k, (colour, base) in enumerate((("#8e3246", 250), ("#5e2b5c", 285), ("#2b2a6b", 318))):
        p = Path().M(16, base)
        steps = 12
        span = (w - 32) / steps
        for n in range(steps):
            x = 16 + n * span
            p.Q(x + span / 2, base - 34 + 22 * math.sin(x * 0.013 + k), x + span, base)
        p.L(w - 16, h - 18).Q(w - 16, h - 16, w - 30, h - 16).L(30, h - 16).Q(16, h - 16, 16, h - 30).Z()
        svg.path(str(p), fill=colour)
    for k, (x, y, s) in enumerate(((200, 110, 1.2), (280, 80, 0.9), (340, 130, 0.7), (420, 95, 0.6), (150, 160, 0.8))):
        svg.path(f"M{num(x - 30 * s)} {num(y)}Q{num(x - 14 * s)} {num(y - 16 * s)} {num(x)} {num(y)}"
                 f"Q{num(x + 14 * s)} {num(y - 16 * s)} {num(x + 30 * s)} {num(y)}", fill="none", stroke="#2b2a4b",
                 stroke_width=num(5 * s), stroke_linecap="round", stroke_linejoin="round")
    return svg


def ad_placeholder():
    """The ground of the house ad's placeholder; its label is drawn by the scene."""
    w, h = 720, 1080
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, rx=24, fill=P.LAPIS_DEEP)
    c = {"line": P.LAPIS_LIGHT, "light": P.LAPIS_LIGHT, "field": P.LAPIS, "dark": P.LAPIS_DEEP}
    g = svg.group(opacity="0.5")
    motifs.field(g, motifs.sparkle, 40, 40, w - 80, h - 80, 6, 9, c)
    svg.rect(12, 12, w - 24, h - 24, rx=18, fill="none", stroke=P.GOLD, stroke_width=4)
    return svg


ITEMS = {
    "table/felt.svg": felt,
    "table/vignette.svg": vignette,
    "app/icon.svg": app_icon,
    "app/logo.svg": logo,
    "promo/quenby.svg": promo_quenby,
    "promo/ostrel.svg": promo_ostrel,
    "promo/ad_placeholder.svg": ad_placeholder,
}


def files():
    return sorted(ITEMS)


def build():
    return {name: ITEMS[name]() for name in sorted(ITEMS)}
