"""Drawn parts of a portrait: face, eyes, mouths, hair, headwear and dress.

Every part draws on a 256 by 256 canvas with the head centred at (128, 112);
the portrait is cut to a circle of radius 122 by shaping the body along it.
"""

import math

import palette as P
from svg import Path, num, polar

C = 128.0
R = 122.0
HEAD_Y = 112.0


def shade(colour, t):
    return P.mix(colour, "#000000", t)


def tint(colour, t):
    return P.mix(colour, "#ffffff", t)


def body(g, colour, collar, trim, skin):
    """Shoulders shaped along the circle, with a neck and one of several collars."""
    left = polar(C, C, R, 146)
    right = polar(C, C, R, 34)
    # the neck first, so the garment sits over its base
    g.path(f"M{num(C - 17)} 138L{num(C - 18)} 178L{num(C + 18)} 178L{num(C + 17)} 138Z", fill=skin)
    g.path(f"M{num(C - 17)} 150Q{num(C)} 166 {num(C + 17)} 150L{num(C + 17)} 140L{num(C - 17)} 140Z",
           fill=shade(skin, 0.12))
    p = Path().M(*left)
    p.C(44, 186, 84, 174, C - 22, 170).L(C + 22, 170).C(172, 174, 212, 186, *right)
    _arc_to(p, C, C, R, 34, 146)
    g.path(str(p.Z()), fill=colour)
    if collar == 0:       # a V neck with a trim
        g.path(f"M{num(C - 24)} 170L{num(C)} 204L{num(C + 24)} 170L{num(C + 14)} 170L{num(C)} 190"
               f"L{num(C - 14)} 170Z", fill=skin)
        g.path(f"M{num(C - 26)} 169L{num(C)} 206L{num(C + 26)} 169", fill="none", stroke=trim,
               stroke_width=5, stroke_linejoin="round")
    elif collar == 1:     # a round neckline and a band of small lozenges
        g.path(f"M{num(C - 22)} 170Q{num(C)} 190 {num(C + 22)} 170Z", fill=skin)
        g.path(f"M{num(C - 26)} 169Q{num(C)} 196 {num(C + 26)} 169", fill="none", stroke=trim, stroke_width=5)
        for k in range(-2, 3):
            x = C + k * 26
            y = 214 - abs(k) * 6
            g.polygon([(x, y - 6), (x + 5, y), (x, y + 6), (x - 5, y)], fill=trim)
    elif collar == 2:     # a standing collar buttoned down the front
        g.path(f"M{num(C - 20)} 166L{num(C - 22)} 180Q{num(C)} 188 {num(C + 22)} 180L{num(C + 20)} 166Z",
               fill=shade(colour, 0.25))
        for k in range(3):
            g.circle(C, 196 + k * 14, 3.5, fill=trim)
    else:                 # a shawl crossed over the chest
        g.path(f"M{num(left[0] + 6)} {num(left[1] - 8)}C60 182 90 172 {num(C - 20)} 170L{num(C + 30)} 232"
               f"L{num(C + 10)} 246Z", fill=trim)
        g.path(f"M{num(right[0] - 6)} {num(right[1] - 8)}C196 182 166 172 {num(C + 20)} 170L{num(C - 14)} 222"
               f"L{num(C + 4)} 236Z", fill=shade(trim, 0.15))
        g.path(f"M{num(C - 20)} 170Q{num(C)} 184 {num(C + 20)} 170Z", fill=skin)


def _arc_to(p, cx, cy, r, a0, a1):
    """Continues a path along a circle from angle a0 to a1 (degrees, screen coordinates)."""
    steps = max(1, int(math.ceil(abs(a1 - a0) / 45.0)))
    da = (a1 - a0) / steps
    k = 4.0 / 3.0 * math.tan(math.radians(da) / 4.0)
    for i in range(steps):
        t0 = math.radians(a0 + i * da)
        t1 = math.radians(a0 + (i + 1) * da)
        x0, y0 = cx + r * math.cos(t0), cy + r * math.sin(t0)
        x1, y1 = cx + r * math.cos(t1), cy + r * math.sin(t1)
        p.C(x0 - k * r * math.sin(t0), y0 + k * r * math.cos(t0),
            x1 + k * r * math.sin(t1), y1 - k * r * math.cos(t1), x1, y1)
    return p


def face_path(rx, jaw):
    """A head: round at the brow, narrowing to a soft chin; `jaw` 0 (narrow) to 1 (broad)."""
    top = HEAD_Y - 54
    chin = HEAD_Y + 52
    jw = 14 + jaw * 12
    p = Path()
    p.M(C - rx, HEAD_Y - 4)
    p.C(C - rx, HEAD_Y + 30, C - jw - 8, chin, C, chin)
    p.C(C + jw + 8, chin, C + rx, HEAD_Y + 30, C + rx, HEAD_Y - 4)
    p.C(C + rx, top + 14, C + rx * 0.56, top, C, top)
    p.C(C - rx * 0.56, top, C - rx, top + 14, C - rx, HEAD_Y - 4)
    return str(p.Z())


def head(g, skin, rx, jaw, ears=True):
    if ears:
        for side in (-1, 1):
            g.ellipse(C + side * (rx - 1), HEAD_Y + 6, 8, 12, fill=skin)
            g.ellipse(C + side * (rx - 1), HEAD_Y + 6, 4, 7, fill=shade(skin, 0.12))
    g.path(face_path(rx, jaw), fill=skin)


def eyes(g, style, hair, lashes=False):
    y = HEAD_Y + 4
    for side in (-1, 1):
        x = C + side * 18
        if style == 0:        # round and bright
            g.ellipse(x, y, 5.5, 6.5, fill=P.INK)
            g.circle(x + 1.8, y - 2.2, 1.8, fill="#ffffff")
        elif style == 1:      # almond, as in a miniature
            g.path(f"M{num(x - 9)} {num(y)}Q{num(x)} {num(y - 8)} {num(x + 9)} {num(y)}"
                   f"Q{num(x)} {num(y + 6)} {num(x - 9)} {num(y)}Z", fill="#fffaf2")
            g.circle(x + side * 0.5, y - 0.5, 4.2, fill=P.INK)
            g.circle(x + side * 0.5 + 1.3, y - 1.8, 1.2, fill="#ffffff")
            g.path(f"M{num(x - 10)} {num(y)}Q{num(x)} {num(y - 9)} {num(x + 10)} {num(y - 0.5)}",
                   fill="none", stroke=P.INK, stroke_width=2, stroke_linecap="round")
        elif style == 2:      # closed in a smile
            g.path(f"M{num(x - 8)} {num(y + 1)}Q{num(x)} {num(y - 8)} {num(x + 8)} {num(y + 1)}",
                   fill="none", stroke=P.INK, stroke_width=3.2, stroke_linecap="round")
        else:                 # calm, half lidded
            g.path(f"M{num(x - 8)} {num(y)}Q{num(x)} {num(y + 7)} {num(x + 8)} {num(y)}Z", fill=P.INK)
            g.path(f"M{num(x - 9)} {num(y)}L{num(x + 9)} {num(y)}", stroke=P.INK, stroke_width=2.4,
                   stroke_linecap="round")
        if lashes and style != 2:
            tx = x + side * 9
            g.path(f"M{num(tx - side * 2)} {num(y - 2)}L{num(tx + side * 3)} {num(y - 6)}", stroke=P.INK,
                   stroke_width=2, stroke_linecap="round")


def brows(g, style, hair):
    y = HEAD_Y - 12
    for side in (-1, 1):
        x = C + side * 18
        if style == 0:
            d = f"M{num(x - side * 9)} {num(y + 2)}Q{num(x)} {num(y - 6)} {num(x + side * 10)} {num(y)}"
            g.path(d, fill="none", stroke=hair, stroke_width=3.6, stroke_linecap="round")
        elif style == 1:
            d = f"M{num(x - side * 9)} {num(y)}L{num(x + side * 9)} {num(y - 2)}"
            g.path(d, fill="none", stroke=hair, stroke_width=4.5, stroke_linecap="round")
        else:
            d = f"M{num(x - side * 10)} {num(y + 3)}Q{num(x - side * 2)} {num(y - 5)} {num(x + side * 9)} {num(y - 3)}"
            g.path(d, fill="none", stroke=hair, stroke_width=2.6, stroke_linecap="round")


def nose(g, skin, style):
    y = HEAD_Y + 10
    colour = shade(skin, 0.28)
    if style == 0:
        g.path(f"M{num(C - 5)} {num(y + 14)}Q{num(C)} {num(y + 18)} {num(C + 5)} {num(y + 14)}", fill="none",
               stroke=colour, stroke_width=2.6, stroke_linecap="round")
    else:
        g.path(f"M{num(C + 1)} {num(y)}Q{num(C + 6)} {num(y + 12)} {num(C - 2)} {num(y + 16)}", fill="none",
               stroke=colour, stroke_width=2.4, stroke_linecap="round")


def mouth(g, style, lip):
    y = HEAD_Y + 36
    if style == 0:      # a smile
        g.path(f"M{num(C - 12)} {num(y - 2)}Q{num(C)} {num(y + 9)} {num(C + 12)} {num(y - 2)}", fill="none",
               stroke=lip, stroke_width=3.4, stroke_linecap="round")
    elif style == 1:    # laughing
        g.path(f"M{num(C - 14)} {num(y - 3)}Q{num(C)} {num(y - 1)} {num(C + 14)} {num(y - 3)}"
               f"Q{num(C + 12)} {num(y + 14)} {num(C)} {num(y + 14)}Q{num(C - 12)} {num(y + 14)} {num(C - 14)} {num(y - 3)}Z",
               fill="#7a2430")
        g.path(f"M{num(C - 12)} {num(y - 2)}Q{num(C)} {num(y)} {num(C + 12)} {num(y - 2)}L{num(C + 11)} {num(y + 2)}"
               f"Q{num(C)} {num(y + 4)} {num(C - 11)} {num(y + 2)}Z", fill="#ffffff")
        g.ellipse(C, y + 10, 6, 3, fill="#d4596a")
    elif style == 2:    # small and pleased
        g.path(f"M{num(C - 7)} {num(y)}Q{num(C)} {num(y + 6)} {num(C + 7)} {num(y)}", fill="none",
               stroke=lip, stroke_width=3.4, stroke_linecap="round")
    elif style == 3:    # a half smile
        g.path(f"M{num(C - 10)} {num(y + 1)}Q{num(C + 2)} {num(y + 6)} {num(C + 12)} {num(y - 4)}", fill="none",
               stroke=lip, stroke_width=3.4, stroke_linecap="round")
    else:               # painted lips
        g.path(f"M{num(C - 10)} {num(y)}Q{num(C - 5)} {num(y - 5)} {num(C)} {num(y - 2)}"
               f"Q{num(C + 5)} {num(y - 5)} {num(C + 10)} {num(y)}Q{num(C)} {num(y + 8)} {num(C - 10)} {num(y)}Z",
               fill=lip)


def cheeks(g):
    for side in (-1, 1):
        g.ellipse(C + side * 27, HEAD_Y + 24, 8, 5, fill="#ee8b86", fill_opacity="0.35")


def moustache(g, style, hair):
    y = HEAD_Y + 30
    if style == 0:      # curled ends
        g.path(f"M{num(C)} {num(y)}C{num(C - 8)} {num(y - 6)} {num(C - 20)} {num(y - 2)} {num(C - 22)} {num(y + 4)}"
               f"C{num(C - 24)} {num(y - 2)} {num(C - 28)} {num(y - 2)} {num(C - 28)} {num(y - 6)}"
               f"C{num(C - 24)} {num(y + 8)} {num(C - 8)} {num(y + 6)} {num(C)} {num(y + 3)}"
               f"C{num(C + 8)} {num(y + 6)} {num(C + 24)} {num(y + 8)} {num(C + 28)} {num(y - 6)}"
               f"C{num(C + 28)} {num(y - 2)} {num(C + 24)} {num(y - 2)} {num(C + 22)} {num(y + 4)}"
               f"C{num(C + 20)} {num(y - 2)} {num(C + 8)} {num(y - 6)} {num(C)} {num(y)}Z", fill=hair)
    else:               # a full one
        g.path(f"M{num(C)} {num(y - 2)}C{num(C - 10)} {num(y - 7)} {num(C - 20)} {num(y - 4)} {num(C - 21)} {num(y + 7)}"
               f"C{num(C - 12)} {num(y + 4)} {num(C - 4)} {num(y + 4)} {num(C)} {num(y + 4)}"
               f"C{num(C + 4)} {num(y + 4)} {num(C + 12)} {num(y + 4)} {num(C + 21)} {num(y + 7)}"
               f"C{num(C + 20)} {num(y - 4)} {num(C + 10)} {num(y - 7)} {num(C)} {num(y - 2)}Z", fill=hair)


def beard(g, style, hair, rx):
    chin = HEAD_Y + 52
    if style == 0:      # full, following the jaw
        g.path(f"M{num(C - rx)} {num(HEAD_Y + 2)}C{num(C - rx)} {num(HEAD_Y + 46)} {num(C - 24)} {num(chin + 18)} {num(C)} {num(chin + 20)}"
               f"C{num(C + 24)} {num(chin + 18)} {num(C + rx)} {num(HEAD_Y + 46)} {num(C + rx)} {num(HEAD_Y + 2)}"
               f"C{num(C + rx - 6)} {num(HEAD_Y + 26)} {num(C + 22)} {num(HEAD_Y + 28)} {num(C + 14)} {num(HEAD_Y + 30)}"
               f"Q{num(C)} {num(HEAD_Y + 27)} {num(C - 14)} {num(HEAD_Y + 30)}"
               f"C{num(C - 22)} {num(HEAD_Y + 28)} {num(C - rx + 6)} {num(HEAD_Y + 26)} {num(C - rx)} {num(HEAD_Y + 2)}Z",
               fill=hair)
        g.path(f"M{num(C - 9)} {num(HEAD_Y + 38)}Q{num(C)} {num(HEAD_Y + 44)} {num(C + 9)} {num(HEAD_Y + 38)}",
               fill="none", stroke="#b04a4a", stroke_width=3, stroke_linecap="round")
    else:               # a short pointed one on the chin
        g.path(f"M{num(C - 14)} {num(chin - 8)}Q{num(C)} {num(chin - 2)} {num(C + 14)} {num(chin - 8)}"
               f"Q{num(C + 10)} {num(chin + 14)} {num(C)} {num(chin + 18)}Q{num(C - 10)} {num(chin + 14)} {num(C - 14)} {num(chin - 8)}Z",
               fill=hair)


def glasses(g):
    for side in (-1, 1):
        g.circle(C + side * 18, HEAD_Y + 4, 11, fill="#ffffff", fill_opacity="0.15", stroke="#3a2d24",
                 stroke_width=2.6)
    g.path(f"M{num(C - 7)} {num(HEAD_Y + 2)}Q{num(C)} {num(HEAD_Y - 2)} {num(C + 7)} {num(HEAD_Y + 2)}",
           fill="none", stroke="#3a2d24", stroke_width=2.4)


def earrings(g, rx, colour):
    for side in (-1, 1):
        x = C + side * (rx - 1)
        g.circle(x, HEAD_Y + 22, 3.5, fill=colour)
        g.path(f"M{num(x)} {num(HEAD_Y + 25)}L{num(x + 4)} {num(HEAD_Y + 31)}L{num(x)} {num(HEAD_Y + 37)}"
               f"L{num(x - 4)} {num(HEAD_Y + 31)}Z", fill=colour)


# --- hair -------------------------------------------------------------------------

def hair_back(g, style, hair, rx):
    """Hair that falls behind the head onto the shoulders."""
    if style == "long":
        g.path(f"M{num(C - rx - 10)} {num(HEAD_Y - 10)}C{num(C - rx - 14)} 60 {num(C - 30)} 46 {num(C)} 46"
               f"C{num(C + 30)} 46 {num(C + rx + 14)} 60 {num(C + rx + 10)} {num(HEAD_Y - 10)}"
               f"C{num(C + rx + 12)} 170 {num(C + rx + 18)} 196 {num(C + rx + 6)} 214"
               f"L{num(C + 22)} 196L{num(C - 22)} 196L{num(C - rx - 6)} 214"
               f"C{num(C - rx - 18)} 196 {num(C - rx - 12)} 170 {num(C - rx - 10)} {num(HEAD_Y - 10)}Z", fill=hair)
    elif style == "bob":
        g.path(f"M{num(C - rx - 10)} {num(HEAD_Y)}C{num(C - rx - 12)} 60 {num(C - 30)} 48 {num(C)} 48"
               f"C{num(C + 30)} 48 {num(C + rx + 12)} 60 {num(C + rx + 10)} {num(HEAD_Y)}"
               f"L{num(C + rx + 8)} {num(HEAD_Y + 46)}Q{num(C + rx - 6)} {num(HEAD_Y + 54)} {num(C + rx - 14)} {num(HEAD_Y + 44)}"
               f"L{num(C - rx + 14)} {num(HEAD_Y + 44)}Q{num(C - rx + 6)} {num(HEAD_Y + 54)} {num(C - rx - 8)} {num(HEAD_Y + 46)}Z",
               fill=hair)
    elif style == "braid":
        g.path(f"M{num(C - rx - 6)} {num(HEAD_Y)}C{num(C - rx - 10)} 60 {num(C - 30)} 48 {num(C)} 48"
               f"C{num(C + 30)} 48 {num(C + rx + 10)} 60 {num(C + rx + 6)} {num(HEAD_Y)}Z", fill=hair)
        for k in range(5):
            g.ellipse(C + rx + 2 - k * 2, HEAD_Y + 20 + k * 17, 10 - k * 0.8, 10, fill=hair)
            g.path(f"M{num(C + rx - 6 - k * 2)} {num(HEAD_Y + 22 + k * 17)}Q{num(C + rx + 2 - k * 2)} {num(HEAD_Y + 28 + k * 17)} "
                   f"{num(C + rx + 10 - k * 2)} {num(HEAD_Y + 22 + k * 17)}", fill="none",
                   stroke=shade(hair, 0.35), stroke_width=1.6)
    elif style == "bun":
        g.circle(C, 52, 22, fill=hair)
        g.path(f"M{num(C - 20)} 56Q{num(C)} 64 {num(C + 20)} 56", fill="none", stroke=shade(hair, 0.35),
               stroke_width=2)


def hair_front(g, style, hair, rx):
    top = HEAD_Y - 58
    if style in ("short", "long", "bob", "bun", "braid"):
        part = style in ("long", "bob")
        p = Path()
        p.M(C - rx - 2, HEAD_Y + 4)
        p.C(C - rx - 6, top + 8, C - 26, top - 2, C, top - 2)
        p.C(C + 26, top - 2, C + rx + 6, top + 8, C + rx + 2, HEAD_Y + 4)
        if part:
            p.C(C + rx - 4, HEAD_Y - 30, C + 20, HEAD_Y - 40, C - 6, HEAD_Y - 44)
            p.C(C - 18, HEAD_Y - 34, C - rx + 2, HEAD_Y - 26, C - rx - 2, HEAD_Y + 4)
        else:
            p.C(C + rx - 2, HEAD_Y - 20, C + rx - 10, HEAD_Y - 30, C + 26, HEAD_Y - 34)
            p.C(C + 8, HEAD_Y - 28, C - 16, HEAD_Y - 38, C - 30, HEAD_Y - 30)
            p.C(C - rx + 6, HEAD_Y - 24, C - rx + 2, HEAD_Y - 16, C - rx - 2, HEAD_Y + 4)
        g.path(str(p.Z()), fill=hair)
    elif style == "curly":
        for k in range(11):
            a = math.radians(180 + k * 18)
            x = C + math.cos(a) * (rx + 2)
            y = HEAD_Y - 14 + math.sin(a) * 46
            g.circle(x, y, 15, fill=hair)
        g.circle(C, HEAD_Y - 50, 20, fill=hair)
    elif style == "swept":
        p = Path()
        p.M(C - rx - 2, HEAD_Y - 2)
        p.C(C - rx - 8, top, C + 10, top - 14, C + rx + 4, top + 14)
        p.C(C + rx + 6, top + 26, C + rx + 4, HEAD_Y - 12, C + rx + 2, HEAD_Y)
        p.C(C + rx - 6, HEAD_Y - 26, C + 10, HEAD_Y - 30, C - 20, HEAD_Y - 36)
        p.C(C - rx + 4, HEAD_Y - 28, C - rx, HEAD_Y - 16, C - rx - 2, HEAD_Y - 2)
        g.path(str(p.Z()), fill=hair)
    elif style == "bald":
        for side in (-1, 1):
            g.path(f"M{num(C + side * (rx + 1))} {num(HEAD_Y + 6)}C{num(C + side * (rx + 4))} {num(HEAD_Y - 14)} "
                   f"{num(C + side * (rx - 4))} {num(HEAD_Y - 28)} {num(C + side * (rx - 12))} {num(HEAD_Y - 34)}"
                   f"L{num(C + side * (rx - 8))} {num(HEAD_Y - 10)}Z", fill=hair)
        g.ellipse(C - 14, HEAD_Y - 36, 10, 5, fill="#ffffff", fill_opacity="0.25")


# --- headwear ---------------------------------------------------------------------

def turban(g, colour, jewel, plume):
    base = shade(colour, 0.18)
    g.path(f"M{num(C - 56)} 92C{num(C - 66)} 40 {num(C - 28)} 18 {num(C)} 18C{num(C + 28)} 18 {num(C + 66)} 40 "
           f"{num(C + 56)} 92C{num(C + 30)} 80 {num(C - 30)} 80 {num(C - 56)} 92Z", fill=colour)
    for k, y in enumerate((44, 60, 76)):
        g.path(f"M{num(C - 54 + k * 2)} {y + 10}C{num(C - 20)} {y - 8} {num(C + 20)} {y - 12} {num(C + 56 - k * 3)} {y - 4}",
               fill="none", stroke=base, stroke_width=5, stroke_linecap="round")
    if plume:
        g.path(f"M{num(C + 2)} 40C{num(C - 8)} 22 {num(C - 2)} 4 {num(C + 14)} 0C{num(C + 6)} 12 {num(C + 12)} 26 {num(C + 2)} 40Z",
               fill=plume)
    if jewel:
        g.circle(C, 46, 8, fill=P.GOLD)
        g.circle(C, 46, 4.5, fill=jewel)


def felt_cap(g, colour):
    g.path(f"M{num(C - 46)} 76C{num(C - 44)} 40 {num(C - 30)} 14 {num(C)} 12C{num(C + 30)} 14 {num(C + 44)} 40 "
           f"{num(C + 46)} 76C{num(C + 20)} 68 {num(C - 20)} 68 {num(C - 46)} 76Z", fill=colour)
    g.path(f"M{num(C - 46)} 76C{num(C - 20)} 66 {num(C + 20)} 66 {num(C + 46)} 76L{num(C + 46)} 84"
           f"C{num(C + 20)} 76 {num(C - 20)} 76 {num(C - 46)} 84Z", fill=shade(colour, 0.3))


def skull_cap(g, colour, trim):
    g.path(f"M{num(C - 44)} 78C{num(C - 42)} 46 {num(C - 22)} 36 {num(C)} 36C{num(C + 22)} 36 {num(C + 42)} 46 "
           f"{num(C + 44)} 78C{num(C + 20)} 70 {num(C - 20)} 70 {num(C - 44)} 78Z", fill=colour)
    for k in range(-2, 3):
        x = C + k * 16
        y = 60 - (2 - abs(k)) * 3
        g.polygon([(x, y - 7), (x + 5, y), (x, y + 7), (x - 5, y)], fill=trim)


def scarf_back(g, colour, rx):
    g.path(f"M{num(C - rx - 16)} {num(HEAD_Y)}C{num(C - rx - 18)} 50 {num(C - 32)} 36 {num(C)} 36"
           f"C{num(C + 32)} 36 {num(C + rx + 18)} 50 {num(C + rx + 16)} {num(HEAD_Y)}"
           f"C{num(C + rx + 16)} 160 {num(C + 60)} 190 {num(C + 70)} 206L{num(C - 70)} 206"
           f"C{num(C - 60)} 190 {num(C - rx - 16)} 160 {num(C - rx - 16)} {num(HEAD_Y)}Z", fill=colour)


def scarf_front(g, colour, trim, rx, hair):
    # a little hair under the scarf's edge, and the edge itself
    g.path(f"M{num(C - rx + 2)} {num(HEAD_Y - 18)}C{num(C - 30)} {num(HEAD_Y - 44)} {num(C + 30)} {num(HEAD_Y - 44)} "
           f"{num(C + rx - 2)} {num(HEAD_Y - 18)}C{num(C + 20)} {num(HEAD_Y - 34)} {num(C - 20)} {num(HEAD_Y - 34)} "
           f"{num(C - rx + 2)} {num(HEAD_Y - 18)}Z", fill=hair)
    g.path(f"M{num(C - rx - 4)} {num(HEAD_Y - 8)}C{num(C - rx - 6)} 52 {num(C - 30)} 44 {num(C)} 44"
           f"C{num(C + 30)} 44 {num(C + rx + 6)} 52 {num(C + rx + 4)} {num(HEAD_Y - 8)}"
           f"C{num(C + rx - 6)} {num(HEAD_Y - 30)} {num(C + 30)} {num(HEAD_Y - 44)} {num(C)} {num(HEAD_Y - 44)}"
           f"C{num(C - 30)} {num(HEAD_Y - 44)} {num(C - rx + 6)} {num(HEAD_Y - 30)} {num(C - rx - 4)} {num(HEAD_Y - 8)}Z",
           fill=colour)
    g.path(f"M{num(C - rx + 4)} {num(HEAD_Y - 22)}C{num(C - 28)} {num(HEAD_Y - 46)} {num(C + 28)} {num(HEAD_Y - 46)} "
           f"{num(C + rx - 4)} {num(HEAD_Y - 22)}", fill="none", stroke=trim, stroke_width=3, stroke_dasharray="1 7",
           stroke_linecap="round")


def crown(g, colour_a, colour_b):
    pts = [(C - 44, 70), (C - 50, 26), (C - 26, 46), (C - 14, 14), (C, 38), (C + 14, 14), (C + 26, 46),
           (C + 50, 26), (C + 44, 70)]
    g.polygon(pts, fill=P.GOLD, stroke=P.GOLD_DARK, stroke_width=2, stroke_linejoin="round")
    g.rect(C - 46, 62, 92, 14, rx=4, fill=P.GOLD_LIGHT, stroke=P.GOLD_DARK, stroke_width=2)
    for k, x in enumerate((C - 26, C, C + 26)):
        g.circle(x, 69, 4.5, fill=colour_a if k == 1 else colour_b)
    for x, y in ((C - 50, 24), (C - 14, 12), (C + 14, 12), (C + 50, 24)):
        g.circle(x, y, 4, fill=P.GOLD_LIGHT, stroke=P.GOLD_DARK, stroke_width=1.5)
    g.circle(C, 50, 6, fill=colour_a)


def flower_crown(g, colours):
    for k in range(9):
        a = math.radians(200 + k * 17.5)
        x = C + math.cos(a) * 52
        y = HEAD_Y - 18 + math.sin(a) * 48
        g.ellipse(x, y + 6, 9, 5, fill="#3f8f4f", transform=f"rotate({num(math.degrees(a) + 90)} {num(x)} {num(y + 6)})")
    for k in range(7):
        a = math.radians(205 + k * 21.5)
        x = C + math.cos(a) * 50
        y = HEAD_Y - 18 + math.sin(a) * 46
        colour = colours[k % len(colours)]
        for q in range(5):
            px, py = polar(x, y, 6, q * 72 - 90)
            g.circle(px, py, 5.2, fill=colour)
        g.circle(x, y, 3.6, fill=P.GOLD_LIGHT)
