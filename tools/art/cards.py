"""The 52 card faces: large corner indices, true pip layouts and drawn court figures."""

import math

import palette as P
import shapes
from svg import Svg, num

W, H = 250, 350
RADIUS = 16
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]

INDEX_SCALE = 0.92
INDEX_STROKE = 9.5      # in glyph units
INDEX_TOP = 14
INDEX_SUIT_Y = 98
INDEX_SUIT_SIZE = 36

PIP_SIZE = 48
XL, XM, XR = 84, 125, 166
YT, YB = 64, 286


def ink(suit):
    return P.CARD_RED if suit in shapes.RED_SUITS else P.CARD_BLACK


def _pip_positions(rank):
    """(x, y) of every pip; those below the middle are drawn upside down."""
    h = YB - YT
    mid = (YT + YB) / 2
    n = int(rank)
    cols = [(XL, YT), (XR, YT), (XL, YB), (XR, YB)]
    if n == 2:
        return [(XM, YT), (XM, YB)]
    if n == 3:
        return [(XM, YT), (XM, mid), (XM, YB)]
    if n == 4:
        return cols
    if n == 5:
        return cols + [(XM, mid)]
    if n == 6:
        return cols + [(XL, mid), (XR, mid)]
    if n == 7:
        return cols + [(XL, mid), (XR, mid), (XM, YT + h / 4)]
    if n == 8:
        return cols + [(XL, mid), (XR, mid), (XM, YT + h / 4), (XM, YB - h / 4)]
    rows = [YT, YT + h / 3, YB - h / 3, YB]
    side = [(x, y) for y in rows for x in (XL, XR)]
    if n == 9:
        return side + [(XM, mid)]
    return side + [(XM, YT + h / 6), (XM, YB - h / 6)]


def _card_base(svg):
    svg.rect(1, 1, W - 2, H - 2, rx=RADIUS, fill=svg.linear([(0, P.IVORY), (1, P.IVORY_SHADE)]),
             stroke=P.IVORY_EDGE, stroke_width=2)


def _index(svg, rank, suit, flip):
    colour = ink(suit)
    g = svg.group(transform=f"rotate(180 {W / 2} {H / 2})") if flip else svg
    width = shapes.glyph_width(rank) * INDEX_SCALE
    cx = 31
    x = cx - width / 2
    gg = g.group(transform=f"translate({num(x)} {INDEX_TOP}) scale({INDEX_SCALE})",
                 fill="none", stroke=colour, stroke_width=num(INDEX_STROKE),
                 stroke_linecap="round", stroke_linejoin="round")
    for d in shapes.glyph(rank):
        gg.path(d)
    g.path(shapes.suit_path(suit, cx, INDEX_SUIT_Y, INDEX_SUIT_SIZE), fill=colour)


def _pips(svg, rank, suit):
    colour = ink(suit)
    mid = (YT + YB) / 2
    for x, y in _pip_positions(rank):
        svg.path(shapes.suit_path(suit, x, y, PIP_SIZE, flip=y > mid + 1), fill=colour)


def _ace(svg, suit):
    colour = ink(suit)
    cx, cy = W / 2, H / 2
    # An eight-pointed tile star behind the pip, as on a tiled medallion.
    star = []
    for i in range(16):
        r = 74 if i % 2 == 0 else 52
        a = math.radians(-90 + i * 22.5)
        star.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    svg.polygon(star, fill="#f3e6c4", stroke=P.GOLD, stroke_width=2.5, stroke_linejoin="round")
    svg.circle(cx, cy, 46, fill="none", stroke=P.GOLD, stroke_width=1.5)
    svg.path(shapes.suit_path(suit, cx, cy, 78), fill=colour)


# Court garments by suit: robe, trim, second colour, headwear.
COURT_COLOURS = {
    "H": ("#b3262f", P.GOLD, P.TURQUOISE, "#7c1520"),
    "D": ("#d9822b", "#9e2233", P.LAPIS, "#a35a14"),
    "C": ("#1f7a55", P.GOLD, "#9e2233", "#115239"),
    "S": ("#1f3673", P.GOLD, P.TURQUOISE, "#14224d"),
}
SKIN = "#f1d1ae"
SKIN_LINE = "#a86d4a"
HAIR = "#22191a"

FX, FY, FW, FH = 56, 34, 138, 282       # the court frame
HALF = FH / 2


def _court(svg, rank, suit):
    robe, trim, second, dark = COURT_COLOURS[suit]
    colour = ink(suit)
    svg.rect(FX, FY, FW, FH, rx=6, fill="#f6ecd3", stroke=colour, stroke_width=2)
    for flip in (False, True):
        g = svg.group(transform=(f"translate({FX} {FY})" if not flip else
                                 f"rotate(180 {W / 2} {H / 2}) translate({FX} {FY})"))
        _court_half(g, rank, suit, robe, trim, second, dark, colour)
    # the seam between the two halves
    svg.line(FX + 4, H / 2, FX + FW - 4, H / 2, stroke=P.GOLD, stroke_width=2)
    svg.polygon([(W / 2, H / 2 - 7), (W / 2 + 7, H / 2), (W / 2, H / 2 + 7), (W / 2 - 7, H / 2)],
                fill=P.GOLD)
    svg.rect(FX, FY, FW, FH, rx=6, fill="none", stroke=colour, stroke_width=2)
    svg.rect(FX + 4, FY + 4, FW - 8, FH - 8, rx=3, fill="none", stroke=P.GOLD, stroke_width=1)


def _court_half(g, rank, suit, robe, trim, second, dark, colour):
    cx = FW / 2
    # A pointed Persian arch behind the figure.
    g.path(f"M14 {HALF}L14 62C14 40 40 26 {num(cx)} 8C98 26 124 40 124 62L124 {HALF}Z",
           fill=second, fill_opacity="0.16", stroke=second, stroke_opacity="0.5", stroke_width=1.5)
    _attribute(g, rank, suit, trim, second, colour)
    # Shoulders and robe.
    g.path(f"M1 {HALF}L1 124C4 110 24 102 50 99L88 99C114 102 134 110 137 124L137 {HALF}Z",
           fill=robe, stroke=dark, stroke_width=1.5)
    # Each rank wears its own cloth: the king brocade lozenges, the queen small
    # rosettes, the jack stripes; a sash runs across where the two halves meet.
    if rank == "K":
        for x, y in ((14, 118), (30, 112), (108, 112), (124, 118), (22, 128), (116, 128)):
            g.polygon([(x, y - 5), (x + 4, y), (x, y + 5), (x - 4, y)], fill=trim, fill_opacity="0.85")
        sash = second
    elif rank == "Q":
        for x, y in ((16, 118), (34, 112), (104, 112), (122, 118)):
            g.circle(x, y, 4.5, fill="none", stroke=trim, stroke_width=1.5)
            g.circle(x, y, 1.6, fill=trim)
        sash = trim
    else:
        for x in (12, 22, 32, 106, 116, 126):
            top = 104 + abs(x - 69) * 0.05 + (10 if x in (12, 126) else 0)
            g.line(x, top, x, HALF - 12, stroke=dark, stroke_width=3, stroke_opacity="0.55")
        sash = dark
    g.path(f"M1 {HALF - 12}C30 {HALF - 18} 108 {HALF - 18} 137 {HALF - 12}L137 {HALF}L1 {HALF}Z",
           fill=sash, fill_opacity="0.9")
    g.path(f"M1 {HALF - 12}C30 {HALF - 18} 108 {HALF - 18} 137 {HALF - 12}", fill="none",
           stroke=trim if sash != trim else dark, stroke_width=2)
    # The collar: a gold V with a jewel.
    g.path(f"M50 99L{num(cx)} 128L88 99", fill="none", stroke=trim, stroke_width=5,
           stroke_linejoin="round")
    g.circle(cx, 124, 4.5, fill=second, stroke=trim, stroke_width=1.5)
    # Neck and face.
    g.rect(cx - 9, 80, 18, 22, fill=SKIN)
    if rank == "Q":
        _queen_hair_back(g, cx, P.mix(second, "#ffffff", 0.72), P.mix(second, "#000000", 0.2))
    g.ellipse(cx, 66, 17, 21, fill=SKIN, stroke=SKIN_LINE, stroke_width=1.2)
    _face(g, cx, rank)
    if rank == "K":
        _king_head(g, cx, trim, second, colour)
    elif rank == "Q":
        _queen_head(g, cx, trim, second, colour)
    else:
        _jack_head(g, cx, robe, trim, second, dark, colour)
    # The suit beside the figure.
    g.path(shapes.suit_path(suit, 118, 86, 20), fill=colour)


def _face(g, cx, rank):
    # almond eyes and arched brows, in the manner of a miniature
    for side in (-1, 1):
        ex = cx + side * 7
        g.path(f"M{num(ex - 4.5)} 65Q{num(ex)} 61.5 {num(ex + 4.5)} 65Q{num(ex)} 67.5 {num(ex - 4.5)} 65Z",
               fill="#fffaf0", stroke=HAIR, stroke_width=0.9)
        g.circle(ex + side * 0.3, 64.9, 1.7, fill=HAIR)
        g.path(f"M{num(ex - 5)} 60Q{num(ex)} 56.5 {num(ex + 5)} 59.5", fill="none", stroke=HAIR,
               stroke_width=1.6, stroke_linecap="round")
    g.path(f"M{num(cx)} 63L{num(cx - 1.8)} 72L{num(cx + 1)} 72.5", fill="none", stroke=SKIN_LINE,
           stroke_width=1.1, stroke_linecap="round", stroke_linejoin="round")
    if rank == "Q":
        g.path(f"M{num(cx - 3.5)} 77Q{num(cx)} 79.5 {num(cx + 3.5)} 77Q{num(cx)} 78 {num(cx - 3.5)} 77Z",
               fill="#b8323c", stroke="#b8323c", stroke_width=1.2)
        for side in (-1, 1):
            g.circle(cx + side * 10, 72, 3, fill="#e79a8e", fill_opacity="0.45")
    if rank == "K":
        # a full dark beard and a moustache
        g.path(f"M{num(cx - 17)} 64C{num(cx - 17)} 84 {num(cx - 10)} 96 {num(cx)} 100"
               f"C{num(cx + 10)} 96 {num(cx + 17)} 84 {num(cx + 17)} 64C{num(cx + 14)} 72 {num(cx + 10)} 78 "
               f"{num(cx + 5)} 78L{num(cx - 5)} 78C{num(cx - 10)} 78 {num(cx - 14)} 72 {num(cx - 17)} 64Z",
               fill=HAIR)
        g.path(f"M{num(cx - 9)} 77C{num(cx - 5)} 73 {num(cx - 2)} 74 {num(cx)} 75.5"
               f"C{num(cx + 2)} 74 {num(cx + 5)} 73 {num(cx + 9)} 77C{num(cx + 5)} 76 {num(cx + 2)} 77 "
               f"{num(cx)} 77.5C{num(cx - 2)} 77 {num(cx - 5)} 76 {num(cx - 9)} 77Z", fill=HAIR)
        g.path(f"M{num(cx - 3)} 80.5Q{num(cx)} 82 {num(cx + 3)} 80.5", fill="none", stroke="#b8323c",
               stroke_width=1.6, stroke_linecap="round")
    if rank == "J":
        # a curled moustache, no beard
        g.path(f"M{num(cx - 11)} 75C{num(cx - 7)} 79 {num(cx - 3)} 74 {num(cx)} 75.5"
               f"C{num(cx + 3)} 74 {num(cx + 7)} 79 {num(cx + 11)} 75C{num(cx + 7)} 78 {num(cx + 3)} 77.5 "
               f"{num(cx)} 77.5C{num(cx - 3)} 77.5 {num(cx - 7)} 78 {num(cx - 11)} 75Z", fill=HAIR)
        g.path(f"M{num(cx - 3)} 80.5Q{num(cx)} 82 {num(cx + 3)} 80.5", fill="none", stroke="#b8323c",
               stroke_width=1.6, stroke_linecap="round")


def _king_head(g, cx, trim, second, colour):
    # hair under the crown
    g.path(f"M{num(cx - 17)} 62C{num(cx - 18)} 52 {num(cx - 12)} 46 {num(cx)} 45"
           f"C{num(cx + 12)} 46 {num(cx + 18)} 52 {num(cx + 17)} 62C{num(cx + 13)} 54 {num(cx - 13)} 54 {num(cx - 17)} 62Z",
           fill=HAIR)
    # A tall stepped crown with three points and jewels.
    crown = (f"M{num(cx - 20)} 50L{num(cx - 22)} 24L{num(cx - 13)} 34L{num(cx - 7)} 14"
             f"L{num(cx)} 26L{num(cx + 7)} 14L{num(cx + 13)} 34L{num(cx + 22)} 24L{num(cx + 20)} 50Z")
    g.path(crown, fill=P.GOLD, stroke=P.GOLD_DARK, stroke_width=1.5, stroke_linejoin="round")
    g.rect(cx - 21, 44, 42, 8, rx=2, fill=P.GOLD_LIGHT, stroke=P.GOLD_DARK, stroke_width=1.2)
    for x in (cx - 13, cx, cx + 13):
        g.circle(x, 48, 2.6, fill=colour if x == cx else second)
    g.circle(cx, 33, 3.5, fill=colour)
    for x in (cx - 22, cx - 7, cx + 7, cx + 22):
        g.circle(x, 12 if abs(x - cx) < 10 else 22, 2.6, fill=P.GOLD_LIGHT, stroke=P.GOLD_DARK,
                 stroke_width=1)


def _queen_hair_back(g, cx, veil, veil_line):
    # Long dark hair under a veil that falls to the shoulders.
    g.path(f"M{num(cx - 30)} 106C{num(cx - 34)} 80 {num(cx - 30)} 44 {num(cx)} 40"
           f"C{num(cx + 30)} 44 {num(cx + 34)} 80 {num(cx + 30)} 106Z", fill=veil,
           stroke=veil_line, stroke_width=1.2)
    g.path(f"M{num(cx - 21)} 96C{num(cx - 25)} 76 {num(cx - 22)} 50 {num(cx)} 48"
           f"C{num(cx + 22)} 50 {num(cx + 25)} 76 {num(cx + 21)} 96Z", fill=HAIR)


def _queen_head(g, cx, trim, second, colour):
    g.path(f"M{num(cx - 17)} 64C{num(cx - 17)} 52 {num(cx - 10)} 46 {num(cx)} 46"
           f"C{num(cx + 10)} 46 {num(cx + 17)} 52 {num(cx + 17)} 64C{num(cx + 10)} 56 {num(cx + 4)} 52 {num(cx)} 51"
           f"C{num(cx - 4)} 52 {num(cx - 10)} 56 {num(cx - 17)} 64Z", fill=HAIR)
    # A slender tiara with a drop jewel.
    g.path(f"M{num(cx - 18)} 48C{num(cx - 10)} 38 {num(cx + 10)} 38 {num(cx + 18)} 48"
           f"L{num(cx + 14)} 49C{num(cx + 8)} 43 {num(cx - 8)} 43 {num(cx - 14)} 49Z",
           fill=P.GOLD, stroke=P.GOLD_DARK, stroke_width=1)
    g.path(f"M{num(cx)} 26L{num(cx + 6)} 37L{num(cx)} 43L{num(cx - 6)} 37Z", fill=P.GOLD,
           stroke=P.GOLD_DARK, stroke_width=1)
    g.circle(cx, 37, 2.6, fill=colour)
    for side in (-1, 1):
        g.circle(cx + side * 11, 41.5, 1.8, fill=second)
        # earrings
        g.circle(cx + side * 17.5, 76, 2.4, fill=P.GOLD, stroke=P.GOLD_DARK, stroke_width=0.8)
    # a string of pearls
    for i in range(7):
        x = cx - 12 + i * 4
        g.circle(x, 101 + abs(i - 3) * -0.9 + 2.7, 1.9, fill="#fffaf0", stroke="#c9b58c",
                 stroke_width=0.6)


def _jack_head(g, cx, robe, trim, second, dark, colour):
    # A wrapped turban: a round body with folds and a plume on a jewel.
    g.path(f"M{num(cx - 21)} 56C{num(cx - 26)} 36 {num(cx - 14)} 22 {num(cx)} 22"
           f"C{num(cx + 14)} 22 {num(cx + 26)} 36 {num(cx + 21)} 56"
           f"C{num(cx + 10)} 50 {num(cx - 10)} 50 {num(cx - 21)} 56Z", fill=IVORY_TURBAN,
           stroke="#bba77e", stroke_width=1.3)
    for i, y in enumerate((32, 40, 48)):
        g.path(f"M{num(cx - 20 + i)} {y + 4}C{num(cx - 8)} {y - 4} {num(cx + 8)} {y - 6} {num(cx + 20 - i)} {y - 2}",
               fill="none", stroke=robe, stroke_width=3, stroke_opacity="0.85")
    g.path(f"M{num(cx + 2)} 30C{num(cx - 6)} 16 {num(cx - 2)} 4 {num(cx + 10)} 2"
           f"C{num(cx + 4)} 10 {num(cx + 8)} 20 {num(cx + 2)} 30Z", fill=second, stroke=dark,
           stroke_width=1)
    g.path(f"M{num(cx + 3)} 28C{num(cx)} 18 {num(cx + 2)} 10 {num(cx + 8)} 5", fill="none",
           stroke=P.GOLD_LIGHT, stroke_width=1)
    g.circle(cx + 1, 33, 4.2, fill=colour, stroke=P.GOLD, stroke_width=2)


IVORY_TURBAN = "#f4ead2"


def _attribute(g, rank, suit, trim, second, colour):
    """What each court holds: a sceptre, a tulip or a sword, on the figure's left."""
    if rank == "K":
        g.line(26, HALF - 4, 26, 40, stroke=P.GOLD_DARK, stroke_width=5, stroke_linecap="round")
        g.line(26, HALF - 4, 26, 40, stroke=P.GOLD, stroke_width=3, stroke_linecap="round")
        g.circle(26, 36, 7, fill=P.GOLD, stroke=P.GOLD_DARK, stroke_width=1.2)
        g.circle(26, 36, 3, fill=colour)
    elif rank == "Q":
        g.path(f"M28 {HALF - 6}C26 84 30 66 28 52", fill="none", stroke="#2f7a45", stroke_width=2.5)
        g.path("M28 74C20 70 18 64 20 60C24 64 27 68 28 74Z", fill="#2f7a45")
        g.path("M28 54C20 52 17 42 19 32C23 38 25 36 28 30C31 36 33 38 37 32C39 42 36 52 28 54Z",
               fill=colour, stroke="#7c1520", stroke_width=1)
    else:
        # a curved blade rising from the shoulder
        g.path(f"M24 {HALF - 8}L24 60C24 46 28 36 36 28C32 40 30 50 30 60L30 {HALF - 8}Z",
               fill="#dfe3ea", stroke="#6b7382", stroke_width=1.2)
        g.rect(16, 96, 22, 5, rx=2, fill=P.GOLD, stroke=P.GOLD_DARK, stroke_width=1)


def card_svg(rank, suit):
    svg = Svg(W, H)
    _card_base(svg)
    if rank == "A":
        _ace(svg, suit)
    elif rank in ("J", "Q", "K"):
        _court(svg, rank, suit)
    else:
        _pips(svg, rank, suit)
    _index(svg, rank, suit, False)
    _index(svg, rank, suit, True)
    return svg


def files():
    return [f"cards/{r}{s}.svg" for s in shapes.SUITS for r in RANKS]


def build():
    result = {}
    for s in shapes.SUITS:
        for r in RANKS:
            result[f"cards/{r}{s}.svg"] = card_svg(r, s)
    return result
