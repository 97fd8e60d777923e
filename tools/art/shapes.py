"""Suit pips and the stroked letterforms of the card indices.

Pips are filled paths in a box from -50 to 50 on both axes, centred on the
origin. Index glyphs are centre lines in a 40 by 64 box, drawn with a thick
round stroke so that no font is needed and they stay crisp when small.
"""

from svg import Path

SUITS = "CDHS"          # clubs, diamonds, hearts, spades: the order of the card types
RED_SUITS = "DH"


def suit_path(suit, cx=0.0, cy=0.0, size=100.0, flip=False):
    s = size / 100.0

    def t(p):
        x, y = p
        if flip:
            x, y = -x, -y
        return (cx + x * s, cy + y * s)

    p = Path(t)
    if suit == "H":
        p.M(0, 46).C(-14, 30, -50, 10, -50, -14).C(-50, -34, -37, -46, -23, -46)
        p.C(-11, -46, -3, -39, 0, -29).C(3, -39, 11, -46, 23, -46)
        p.C(37, -46, 50, -34, 50, -14).C(50, 10, 14, 30, 0, 46).Z()
    elif suit == "D":
        p.M(0, -50).Q(17, -23, 38, 0).Q(17, 23, 0, 50).Q(-17, 23, -38, 0).Q(-17, -23, 0, -50).Z()
    elif suit == "S":
        p.M(0, -50).C(-9, -33, -50, -14, -50, 9).C(-50, 26, -38, 35, -25, 35)
        p.C(-15, 35, -8, 31, -4, 24).C(-5, 34, -9, 42, -18, 49).L(18, 49)
        p.C(9, 42, 5, 34, 4, 24).C(8, 31, 15, 35, 25, 35)
        p.C(38, 35, 50, 26, 50, 9).C(50, -14, 9, -33, 0, -50).Z()
    elif suit == "C":
        p.circle(0, -25, 22.5)
        p.circle(-24, 9, 22.5)
        p.circle(24, 9, 22.5)
        p.circle(0, 2, 13)
        # The stem winds the same way as the circles so that the fill joins them.
        p.M(-4, 12).L(4, 12).C(4, 30, 10, 41, 18, 49).L(-18, 49).C(-10, 41, -4, 30, -4, 12).Z()
    else:
        raise ValueError(suit)
    return str(p)


# Centre lines of the index glyphs in a 40 x 64 box (y grows downwards).
_GLYPHS = {
    "A": ["M1 64L20 0L39 64", "M8 42L32 42"],
    "2": ["M3 15C3 6 10 0 20 0C30 0 37 6 37 16C37 28 26 37 3 64L39 64"],
    "3": ["M4 8C8 3 13 0 20 0C30 0 36 6 36 15C36 24 29 30 17 30",
          "M17 30C31 30 38 37 38 47C38 58 30 64 20 64C12 64 6 61 2 56"],
    "4": ["M29 64L29 0L1 44L40 44"],
    "5": ["M35 1L8 1L5 29C9 26 14 24 20 24C31 24 38 32 38 43C38 56 30 64 19 64C12 64 6 61 2 56"],
    "6": ["M34 5C30 1 26 0 21 0C9 0 3 14 3 35C3 54 10 64 21 64C31 64 38 56 38 46"
          "C38 35 31 28 21 28C12 28 5 34 3 42"],
    "7": ["M1 1L39 1L14 64"],
    "8": ["M20 30C11 30 5 25 5 16C5 7 11 1 20 1C29 1 35 7 35 16C35 25 29 30 20 30"
          "C10 30 3 37 3 47C3 57 10 63 20 63C30 63 37 57 37 47C37 37 30 30 20 30Z"],
    "9": ["M6 59C10 63 14 64 19 64C31 64 37 50 37 29C37 10 30 0 19 0C9 0 2 8 2 18"
          "C2 29 9 36 19 36C28 36 35 30 37 22"],
    "10": ["M0 11L10 1L10 64", "M31 0C23 0 19 11 19 32C19 53 23 64 31 64C39 64 43 53 43 32"
           "C43 11 39 0 31 0Z"],
    "1": ["M4 11L15 1L15 64"],
    "0": ["M18 1C7 1 2 14 2 32C2 50 7 63 18 63C29 63 34 50 34 32C34 14 29 1 18 1Z"],
    "J": ["M31 0L31 46C31 58 25 64 17 64C9 64 4 59 2 52"],
    "Q": ["M20 1C8 1 2 14 2 32C2 50 8 63 20 63C32 63 38 50 38 32C38 14 32 1 20 1Z",
          "M24 47L38 65"],
    "K": ["M5 0L5 64", "M37 0L7 38", "M17 26L38 64"],
}

GLYPH_HEIGHT = 64.0


_WIDTHS = {"10": 43.0, "1": 19.0, "0": 36.0}


def glyph_width(rank):
    return _WIDTHS.get(rank, 40.0)


def glyph(rank):
    return _GLYPHS[rank]
