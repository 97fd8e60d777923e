"""Achievement badges: an eight-pointed tile star with a drawn symbol, one per achievement id.

Counts (wins, sweeps, ranks) ride on a ribbon in the same stroked figures as the
card indices.
"""

import icons
import palette as P
import shapes
from svg import Svg, num, star

SIZE = 128
CX = CY = 62.0

# Ground colours by kind of achievement.
WINS = (P.LAPIS_LIGHT, P.LAPIS_DEEP)
FEATS = ("#b8323f", "#5a0f1c")
TABLE = (P.TURQUOISE, "#0b4a46")
COLLECTION = ("#7a3a78", "#2f1230")
TIME = ("#3b3a8a", "#12112f")
SPRING = ("#2f9a66", "#0d3f29")
SOCIAL = ("#c27a3e", "#5a2d10")


def _shield(g):
    g.path("M48 14L76 24L76 46C76 64 64 76 48 84C32 76 20 64 20 46L20 24Z")


def _shield_check(g):
    _shield(g)
    g.path("M34 48L44 58L62 38")


def _shield_star(g):
    _shield(g)
    g.polygon(star(48, 48, 16, 7, 5), fill=icons.GOLD, stroke="none")


def _mini_card(g, x, y, rank, suit, angle=0):
    """A small ivory card with its rank and suit, for the badges about particular cards."""
    cg = g.group(transform=f"rotate({angle} {num(x + 18)} {num(y + 26)})")
    cg.rect(x, y, 36, 52, rx=5, fill=P.IVORY, stroke=icons.GOLD, stroke_width=3)
    ink = P.CARD_RED if suit in shapes.RED_SUITS else P.CARD_BLACK
    w = shapes.glyph_width(rank) * 0.3
    gg = cg.group(transform=f"translate({num(x + 18 - w / 2)} {num(y + 6)}) scale(0.3)", fill="none",
                  stroke=ink, stroke_width="11", stroke_linecap="round", stroke_linejoin="round")
    for d in shapes.glyph(rank):
        gg.path(d)
    cg.path(shapes.suit_path(suit, x + 18, y + 38, 16), fill=ink, stroke="none")


def _ten_diamonds(g):
    _mini_card(g, 30, 22, "10", "D")


def _two_clubs(g):
    _mini_card(g, 30, 22, "2", "C")


def _both_cards(g):
    _mini_card(g, 16, 24, "10", "D", -12)
    _mini_card(g, 44, 22, "2", "C", 12)


def _four_jacks(g):
    for k, suit in enumerate("CDHS"):
        _mini_card(g, 12 + k * 12, 24, "J", suit, -18 + k * 12)


def _club(g):
    g.path(shapes.suit_path("C", 48, 46, 50), fill=P.IVORY, stroke="none")


def _scales(g):
    g.path("M48 18L48 76M32 78L64 78M22 30L74 30")
    g.path("M22 30L12 54L32 54ZM74 30L64 50L84 50Z")
    g.path("M12 54C14 62 30 62 32 54M64 50C66 58 82 58 84 50")


def _tulip(g):
    g.path("M30 22C28 46 36 56 48 56C60 56 68 46 66 22L57 34L48 18L39 34Z")
    g.path("M48 56L48 84")
    g.path("M48 76C40 66 32 64 24 66C28 74 38 78 48 76")
    g.path("M48 70C54 62 62 60 70 62")


def _owl(g):
    g.path("M24 30L34 38C40 34 56 34 62 38L72 30L72 56C72 72 62 82 48 82C34 82 24 72 24 56Z")
    g.circle(38, 50, 8)
    g.circle(58, 50, 8)
    g.circle(38, 50, 2.5, fill=icons.GOLD, stroke="none")
    g.circle(58, 50, 2.5, fill=icons.GOLD, stroke="none")
    g.path("M45 60L48 66L51 60")


def _sunrise(g):
    g.path("M16 68L80 68M26 78L70 78")
    g.path(icons.arc(48, 68, 18, 180, 360))
    for a in (200, 240, 270, 300, 340):
        x0, y0 = icons.polar(48, 68, 26, a)
        x1, y1 = icons.polar(48, 68, 36, a)
        g.path(f"M{num(x0)} {num(y0)}L{num(x1)} {num(y1)}")


def _sapling(g):
    g.path("M48 84L48 44")
    g.path("M48 56C36 56 26 48 26 34C40 34 48 42 48 56Z")
    g.path("M48 46C48 30 58 20 72 20C72 36 62 44 48 46Z")
    g.path("M30 84L66 84")


def _fish(g):
    g.path("M18 48C28 30 52 28 66 44L80 32L78 48L80 64L66 52C52 68 28 66 18 48Z")
    g.circle(32, 45, 3, fill=icons.GOLD, stroke="none")
    for x, y, r in ((60, 22, 4), (70, 14, 3)):
        g.circle(x, y, r, stroke_width=3)


def _icon(name):
    return lambda g: icons.ICONS[name](g)


# id: (preference key, symbol, ground, ribbon text or None)
ACHIEVEMENTS = {
    1: ("AchOnlineFirstWin", _icon("trophy"), WINS, None),
    2: ("AchFalwlessOnlinetWin", _shield_check, FEATS, None),
    3: ("AchSuperFalwlessOnlinetWin", _shield_star, FEATS, "45"),
    4: ("AchFiveOnlineWinKey", _icon("trophy"), WINS, "5"),
    5: ("AchTwentyFiveOnlineWinKey", _icon("trophy"), WINS, "25"),
    6: ("AchHundredOnlineWinsKey", _icon("trophy"), WINS, "100"),
    7: ("AchFiveHundredOnlineWinsKey", _icon("crown"), WINS, "500"),
    8: ("AchThousandOnlineWinsKey", _icon("crown"), WINS, "1000"),
    9: ("AchRate", _icon("rate"), COLLECTION, None),
    10: ("AchFirstSoor", _icon("sweep"), TABLE, None),
    11: ("AchFivetSoor", _icon("sweep"), TABLE, "5"),
    12: ("AchFourJacks", _four_jacks, TABLE, None),
    13: ("Ach10Loo", _ten_diamonds, FEATS, None),
    14: ("Ach2Loo", _two_clubs, FEATS, None),
    15: ("AchBothLoo", _both_cards, FEATS, None),
    16: ("AchOriginals", _sapling, SPRING, None),
    17: ("AchFirstCardBack", _icon("card_back"), COLLECTION, None),
    18: ("AchTwentyFiveCardBack", _icon("card_back"), COLLECTION, "25"),
    19: ("Ach13Clubs", _club, TABLE, "13"),
    20: ("AchCloseWin", _scales, FEATS, None),
    21: ("AchNowrooz98", _tulip, SPRING, None),
    22: ("AchOwl", _owl, TIME, None),
    23: ("AchEarly", _sunrise, TIME, None),
    24: ("AchFirstAvatarUnlocked", _icon("avatar"), COLLECTION, None),
    25: ("AchRename", _icon("edit"), COLLECTION, None),
    27: ("AchFriendMatch", _icon("friends"), SOCIAL, None),
    29: ("AchTop100", _icon("leaderboard"), SOCIAL, "100"),
    30: ("AchTop20", _icon("leaderboard"), SOCIAL, "20"),
    31: ("AchNowrooz99", _fish, SPRING, None),
}


def _ribbon(svg, text):
    y = 98
    svg.polygon([(20, y - 12), (104, y - 12), (96, y), (104, y + 12), (20, y + 12), (28, y)],
                fill=P.CRIMSON, stroke=icons.GOLD, stroke_width=2.5, stroke_linejoin="round")
    scale = 0.25
    gap = 3.5
    widths = [shapes.glyph_width(ch) * scale for ch in text]
    total = sum(widths) + gap * (len(text) - 1)
    x = CX - total / 2
    for ch, w in zip(text, widths):
        g = svg.group(transform=f"translate({num(x)} {num(y - 8)}) scale({scale})", fill="none",
                      stroke=P.IVORY, stroke_width="12", stroke_linecap="round", stroke_linejoin="round")
        for d in shapes.glyph(ch):
            g.path(d)
        x += w + gap


def badge_svg(ident):
    _, symbol, (light, dark), ribbon = ACHIEVEMENTS[ident]
    svg = Svg(SIZE, SIZE)
    # the two squares of the tile star, with a gold edge
    ground = svg.radial([(0, light), (1, dark)], cx=0.5, cy=0.4, r=0.65)
    svg.polygon(star(CX, CY, 60, 46, 8, rotation=-90 + 22.5), fill=ground, stroke=P.GOLD, stroke_width=3,
                stroke_linejoin="round")
    svg.circle(CX, CY, 40, fill=dark, fill_opacity="0.45", stroke=P.GOLD_LIGHT, stroke_width=1.5)
    scale = 0.62 if ribbon is None else 0.56
    offset = 0 if ribbon is None else -6
    g = svg.group(transform=f"translate({num(CX - 48 * scale)} {num(CY - 48 * scale + offset)}) scale({scale})")
    symbol(icons._line_group(g))
    if ribbon:
        _ribbon(svg, ribbon)
    return svg


def files():
    return [f"achievements/ach_{i}.svg" for i in sorted(ACHIEVEMENTS)]


def build():
    return {f"achievements/ach_{i}.svg": badge_svg(i) for i in sorted(ACHIEVEMENTS)}
