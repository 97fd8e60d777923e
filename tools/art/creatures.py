"""The portraits that are earned or come as gifts: animals, birds and a few rare figures.

Each draws on the 256 canvas inside the circle of radius 122 (see faces.py).
"""

import math

import faces as F
import palette as P
from svg import Path, num, polar, star

C = F.C
R = F.R


def chest(g, fill, y_top, spread=30, r=R):
    """A rounded body that ends on the circle, so that the portrait needs no clipping."""
    left = polar(C, C, r, 180 - spread)
    right = polar(C, C, r, spread)
    p = Path().M(*left)
    p.C(left[0] + 8, y_top + 10, C - 46, y_top, C, y_top)
    p.C(C + 46, y_top, right[0] - 8, y_top + 10, *right)
    F._arc_to(p, C, C, r, spread, 180 - spread)
    g.path(str(p.Z()), fill=fill)


def _lobed(cx, cy, r, lobes, depth, rot=0.0, n=120):
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        f = 1 + depth * abs(math.cos(lobes * (a + rot) / 2))
        pts.append((cx + r * f * math.cos(a), cy + r * f * math.sin(a)))
    return pts


def _eye(g, x, y, r, iris, pupil_slit=False):
    g.circle(x, y, r, fill=iris)
    if pupil_slit:
        g.ellipse(x, y, r * 0.28, r * 0.8, fill=P.INK)
    else:
        g.circle(x, y, r * 0.55, fill=P.INK)
    g.circle(x + r * 0.35, y - r * 0.4, r * 0.25, fill="#ffffff")


def persian_cat(g):
    fur, shade_ = "#f5ede0", "#e3d3bc"
    chest(g, fur, 178, spread=34)
    g.polygon(_lobed(C, 204, 40, 14, 0.08), fill=shade_, fill_opacity="0.6")
    # ears
    for side in (-1, 1):
        g.polygon([(C + side * 30, 70), (C + side * 62, 40), (C + side * 64, 88)], fill=fur)
        g.polygon([(C + side * 36, 72), (C + side * 58, 50), (C + side * 58, 82)], fill="#eeb3b0")
    g.polygon(_lobed(C, 124, 66, 18, 0.1), fill=fur)
    g.ellipse(C, 134, 50, 44, fill="#fbf6ee")
    for side in (-1, 1):
        _eye(g, C + side * 24, 118, 12, "#d9892b", pupil_slit=True)
    g.path(f"M{num(C - 7)} 138L{num(C + 7)} 138L{num(C)} 146Z", fill="#e58a93")
    g.path(f"M{num(C)} 146Q{num(C - 2)} 156 {num(C - 11)} 156M{num(C)} 146Q{num(C + 2)} 156 {num(C + 11)} 156",
           fill="none", stroke="#9a7a6a", stroke_width=2.4, stroke_linecap="round")
    for side in (-1, 1):
        for k in range(3):
            g.line(C + side * 18, 146 + k * 5, C + side * 56, 138 + k * 9, stroke="#bca58c", stroke_width=1.6,
                   stroke_linecap="round")
    # a star for the one who rated the game
    g.polygon(star(C + 62, 196, 20, 9, 5), fill=P.GOLD, stroke=P.GOLD_DARK, stroke_width=2, stroke_linejoin="round")


def peacock(g):
    cx, cy = C, 150
    # the fan of tail feathers
    for k in range(13):
        a = 180 + k * 15
        x, y = polar(cx, cy, 84, a)
        g.line(cx, cy, x, y, stroke="#2c7a4a", stroke_width=2)
        rot = f"rotate({num(a + 90)} {num(x)} {num(y)})"
        g.ellipse(x, y, 13, 18, fill="#2f9a5a", transform=rot)
        g.ellipse(x, y, 9, 12, fill=P.GOLD, transform=rot)
        g.ellipse(x, y + 0, 6, 8, fill="#1b4fa0", transform=rot)
        g.circle(x, y, 3, fill="#0f2450")
    for k in range(12):
        x, y = polar(cx, cy, 56, 187.5 + k * 15)
        rot = f"rotate({num(187.5 + k * 15 + 90)} {num(x)} {num(y)})"
        g.ellipse(x, y, 9, 13, fill="#3fae6a", transform=rot)
        g.ellipse(x, y, 5, 7, fill="#1b4fa0", transform=rot)
    chest(g, "#1e5fb0", 200, spread=40)
    # neck and head
    g.path(f"M{num(C - 26)} 232C{num(C - 30)} 190 {num(C - 16)} 150 {num(C - 14)} 118"
           f"C{num(C - 14)} 92 {num(C + 18)} 88 {num(C + 18)} 112C{num(C + 18)} 140 {num(C + 10)} 180 {num(C + 28)} 232Z",
           fill="#1f6fc4")
    g.path(f"M{num(C - 10)} 200C{num(C - 8)} 170 {num(C + 2)} 150 {num(C + 4)} 130"
           f"C{num(C + 10)} 150 {num(C + 10)} 180 {num(C + 14)} 200Z", fill="#3b8ee0", fill_opacity="0.6")
    g.path(f"M{num(C + 16)} 106L{num(C + 34)} 112L{num(C + 16)} 118Z", fill="#d9a13a")
    g.path(f"M{num(C - 4)} 104Q{num(C + 6)} 96 {num(C + 14)} 106Q{num(C + 6)} 112 {num(C - 4)} 104Z", fill="#ffffff")
    g.circle(C + 6, 105, 3.2, fill=P.INK)
    for k, dx in enumerate((-10, -2, 6)):
        x, y = C + dx, 66 - (k == 1) * 6
        g.line(C + 2, 94, x, y, stroke="#1f6fc4", stroke_width=2)
        g.circle(x, y, 4.5, fill="#1f6fc4")


def lion(g):
    mane = "#c77a26"
    g.polygon(_lobed(C, 128, 88, 22, 0.1), fill="#9c5517")
    g.polygon(_lobed(C, 128, 78, 22, 0.1, rot=0.14), fill=mane)
    chest(g, "#e2a54d", 214, spread=46, r=R - 6)
    for side in (-1, 1):
        g.circle(C + side * 40, 92, 15, fill="#e8b45f")
        g.circle(C + side * 40, 92, 8, fill="#b86f33")
    g.ellipse(C, 132, 48, 52, fill="#eab862")
    g.ellipse(C, 158, 28, 22, fill="#f7dfae")
    for side in (-1, 1):
        g.path(f"M{num(C + side * 30)} 118Q{num(C + side * 20)} 108 {num(C + side * 10)} 118"
               f"Q{num(C + side * 20)} 124 {num(C + side * 30)} 118Z", fill="#fff4da")
        g.circle(C + side * 19, 117.5, 4.5, fill="#5a3110")
        g.path(f"M{num(C + side * 32)} 108Q{num(C + side * 20)} 100 {num(C + side * 8)} 108", fill="none",
               stroke="#8a4d18", stroke_width=3, stroke_linecap="round")
    g.path(f"M{num(C - 11)} 144L{num(C + 11)} 144L{num(C)} 156Z", fill="#5a3110")
    g.path(f"M{num(C)} 156L{num(C)} 163M{num(C)} 163Q{num(C - 8)} 172 {num(C - 16)} 166M{num(C)} 163Q{num(C + 8)} 172 {num(C + 16)} 166",
           fill="none", stroke="#5a3110", stroke_width=2.6, stroke_linecap="round")
    for side in (-1, 1):
        for k in range(3):
            g.circle(C + side * (14 + k * 6), 152 + (k % 2) * 4, 1.6, fill="#8a4d18")
    F.crown(g.group(transform=f"translate({num(C * 0.45)} 14) scale(0.55)"), P.CRIMSON, P.TURQUOISE)


def falcon(g):
    chest(g, "#8a6a4a", 190, spread=38)
    # folded wings on both sides
    for side in (-1, 1):
        g.path(f"M{num(C + side * 20)} 150C{num(C + side * 66)} 160 {num(C + side * 74)} 196 {num(C + side * 64)} 226"
               f"L{num(C + side * 36)} 236Z", fill="#5c4330")
        for k in range(3):
            y = 180 + k * 18
            g.path(f"M{num(C + side * (46 + k * 6))} {y}Q{num(C + side * (62 + k * 4))} {y + 10} {num(C + side * (68 + k * 3))} {y + 22}",
                   fill="none", stroke="#3e2c1f", stroke_width=2)
    g.path(f"M{num(C - 36)} 232C{num(C - 44)} 170 {num(C - 42)} 130 {num(C)} 126"
           f"C{num(C + 42)} 130 {num(C + 44)} 170 {num(C + 36)} 232Z", fill="#f1e4cc")
    for k in range(14):
        x = C - 24 + (k % 4) * 16 + (k // 4 % 2) * 8
        y = 160 + (k // 4) * 18
        g.path(f"M{num(x - 4)} {y}Q{num(x)} {y + 6} {num(x + 4)} {y}", fill="none", stroke="#7a5a3a", stroke_width=2.4,
               stroke_linecap="round")
    # head
    g.ellipse(C, 104, 44, 42, fill="#6b4f38")
    g.path(f"M{num(C - 34)} 112C{num(C - 30)} 146 {num(C - 10)} 150 {num(C)} 150C{num(C + 10)} 150 {num(C + 30)} 146 {num(C + 34)} 112"
           f"C{num(C + 20)} 120 {num(C - 20)} 120 {num(C - 34)} 112Z", fill="#f1e4cc")
    for side in (-1, 1):
        g.path(f"M{num(C + side * 30)} 100L{num(C + side * 28)} 134L{num(C + side * 20)} 124Z", fill="#2e2219")
        g.circle(C + side * 17, 100, 10, fill="#f3c03b")
        g.circle(C + side * 17, 100, 6, fill=P.INK)
        g.circle(C + side * 19, 98, 2, fill="#ffffff")
    g.path(f"M{num(C - 9)} 108L{num(C + 9)} 108C{num(C + 10)} 122 {num(C + 4)} 132 {num(C)} 136"
           f"C{num(C - 4)} 132 {num(C - 10)} 122 {num(C - 9)} 108Z", fill="#f3c03b")
    g.path(f"M{num(C - 5)} 118C{num(C - 4)} 128 {num(C + 4)} 128 {num(C + 5)} 118L{num(C)} 134Z", fill="#3e3a44")


def sage(g):
    skin = P.SKIN_TONES[2]
    F.body(g, "#f4ead2", 2, P.GOLD, skin)
    F.head(g, skin, 44, 0.4)
    # a long white beard that falls onto the robe
    g.path(f"M{num(C - 44)} 110C{num(C - 46)} 170 {num(C - 26)} 214 {num(C)} 226C{num(C + 26)} 214 {num(C + 46)} 170 {num(C + 44)} 110"
           f"C{num(C + 36)} 138 {num(C + 22)} 140 {num(C + 14)} 142Q{num(C)} 138 {num(C - 14)} 142"
           f"C{num(C - 22)} 140 {num(C - 36)} 138 {num(C - 44)} 110Z", fill="#f4f1ea")
    for dx in (-20, -6, 8, 22):
        g.path(f"M{num(C + dx)} 160Q{num(C + dx * 0.8)} 186 {num(C + dx * 0.4)} 206", fill="none",
               stroke="#d9d2c6", stroke_width=2)
    F.eyes(g, 3, "#ffffff")
    F.brows(g, 1, "#e8e4dc")
    F.nose(g, skin, 1)
    F.moustache(g, 1, "#ece8e0")
    F.glasses(g)
    F.turban(g, "#ffffff", P.TURQUOISE, None)


def goldfish(g):
    # water, bubbles and a small sprig of green
    for k, (x, y, r) in enumerate(((70, 70, 6), (84, 50, 4), (62, 40, 3), (190, 190, 5), (180, 76, 3))):
        g.circle(x, y, r, fill="none", stroke="#d6f1ec", stroke_width=2)
    g.path("M60 232C66 200 58 180 70 160C76 184 70 206 76 232Z", fill="#3f9a5a")
    g.path("M84 236C86 206 96 196 100 180C104 200 94 214 96 236Z", fill="#57b06c")
    # tail
    g.path("M168 128C196 92 220 84 226 100C214 112 210 122 212 132C214 142 216 156 226 170C212 180 190 166 168 134Z",
           fill="#f08a2a")
    g.path("M172 128C196 104 210 100 214 106M172 132C196 140 208 154 214 162", fill="none", stroke="#c25f12",
           stroke_width=2.4)
    # body
    g.path("M64 130C70 96 110 78 144 90C160 96 170 112 172 130C170 148 160 162 144 168C110 180 70 162 64 130Z",
           fill="#f4a03a")
    g.path("M84 152C104 166 136 168 160 150C150 166 128 176 104 170C94 166 88 160 84 152Z", fill="#f8c36a")
    for k in range(3):
        x = 110 + k * 16
        g.path(f"M{x} 104Q{x + 8} 130 {x} 156", fill="none", stroke="#e07f22", stroke_width=2, stroke_opacity="0.8")
    # fins
    g.path("M116 92C120 70 140 62 150 66C144 76 140 86 142 94Z", fill="#f08a2a")
    g.path("M110 166C112 184 124 196 136 196C132 186 130 176 132 166Z", fill="#f08a2a")
    g.circle(86, 122, 9, fill="#ffffff")
    g.circle(84, 122, 5.5, fill=P.INK)
    g.circle(82.5, 120, 1.8, fill="#ffffff")
    g.path("M66 136Q72 140 76 136", fill="none", stroke="#b0521a", stroke_width=2.4, stroke_linecap="round")


def spring_maiden(g):
    skin = P.SKIN_TONES[1]
    F.hair_back(g, "long", "#2a1c16", 44)
    F.body(g, "#2aa39b", 1, P.GOLD, skin)
    F.head(g, skin, 44, 0.3)
    F.cheeks(g)
    F.eyes(g, 1, "#2a1c16", lashes=True)
    F.brows(g, 0, "#2a1c16")
    F.nose(g, skin, 0)
    F.mouth(g, 4, "#b4454f")
    F.hair_front(g, "long", "#2a1c16", 44)
    F.flower_crown(g, ["#e5566d", "#ffffff", "#e9a53a", "#f2b8c6"])
    F.earrings(g, 44, P.GOLD)
    # a gold necklace with a drop
    g.path(f"M{num(C - 18)} 172Q{num(C)} 186 {num(C + 18)} 172", fill="none", stroke=P.GOLD, stroke_width=2.5)
    g.circle(C, 184, 4.5, fill=P.CRIMSON, stroke=P.GOLD, stroke_width=2)


def hoopoe(g):
    chest(g, "#c98a5a", 200, spread=36)
    # the crest: a fan of barred feathers
    for k in range(7):
        a = 200 + k * 16
        x, y = polar(126, 102, 56, a)
        rot = f"rotate({num(a + 90)} {num(x)} {num(y)})"
        g.ellipse(x, y, 8, 23, fill="#e49a5c", transform=rot)
        tx, ty = polar(126, 102, 72, a)
        g.ellipse(tx, ty, 6.5, 8, fill=P.INK, transform=f"rotate({num(a + 90)} {num(tx)} {num(ty)})")
        wx, wy = polar(126, 102, 65, a)
        g.ellipse(wx, wy, 6.8, 3.2, fill="#ffffff", transform=f"rotate({num(a + 90)} {num(wx)} {num(wy)})")
    # body and barred wing
    g.path("M70 236C60 190 80 150 118 140C150 134 176 156 184 190C190 214 186 228 182 236Z", fill="#e6a872")
    g.path("M128 176C160 168 192 180 206 200L178 226L134 234Z", fill=P.INK)
    for k in range(4):
        x = 146 + k * 13
        g.path(f"M{x} {180 + k * 2}L{x + 6} {226 - k * 5}", stroke="#ffffff", stroke_width=6)
    # head and the long curved bill
    g.circle(126, 110, 34, fill="#e9ad78")
    g.path("M98 116C80 122 54 134 36 150C58 140 80 132 100 126Z", fill="#3a302a")
    g.circle(118, 104, 6, fill=P.INK)
    g.circle(116.5, 102.5, 1.8, fill="#ffffff")


def moon_king(g):
    skin = P.SKIN_TONES[2]
    F.body(g, P.LAPIS, 0, P.GOLD, skin)
    # a gold collar of jewels over the robe
    g.path(f"M{num(C - 64)} 196Q{num(C)} 232 {num(C + 64)} 196", fill="none", stroke=P.GOLD, stroke_width=7)
    for k in range(-3, 4):
        x = C + k * 17
        y = 196 + 36 * (1 - (k / 3.8) ** 2) * 0.5 + 2
        g.circle(x, y, 3.4, fill=P.CRIMSON if k % 2 else P.TURQUOISE)
    F.head(g, skin, 44, 0.6)
    F.beard(g, 0, "#1d1715", 44)
    F.eyes(g, 1, "#1d1715")
    F.brows(g, 1, "#1d1715")
    F.nose(g, skin, 1)
    F.moustache(g, 0, "#1d1715")
    F.hair_front(g, "short", "#1d1715", 44)
    F.crown(g, P.CRIMSON, P.TURQUOISE)


def fox(g):
    chest(g, "#f6efe4", 196, spread=38)
    g.path(f"M{num(C - 70)} 236C{num(C - 60)} 206 {num(C - 40)} 196 {num(C - 30)} 194L{num(C - 30)} 236Z", fill="#d8682a")
    g.path(f"M{num(C + 70)} 236C{num(C + 60)} 206 {num(C + 40)} 196 {num(C + 30)} 194L{num(C + 30)} 236Z", fill="#d8682a")
    for side in (-1, 1):
        g.polygon([(C + side * 24, 82), (C + side * 58, 30), (C + side * 66, 100)], fill="#d8682a")
        g.polygon([(C + side * 32, 82), (C + side * 56, 44), (C + side * 60, 92)], fill="#3a2a22")
    g.path(f"M{num(C - 70)} 112C{num(C - 64)} 76 {num(C - 30)} 66 {num(C)} 66C{num(C + 30)} 66 {num(C + 64)} 76 {num(C + 70)} 112"
           f"C{num(C + 56)} 150 {num(C + 20)} 190 {num(C)} 196C{num(C - 20)} 190 {num(C - 56)} 150 {num(C - 70)} 112Z",
           fill="#e5782f")
    g.path(f"M{num(C - 70)} 112C{num(C - 48)} 118 {num(C - 20)} 140 {num(C)} 196C{num(C - 26)} 188 {num(C - 60)} 150 {num(C - 70)} 112Z",
           fill="#f8f0e6")
    g.path(f"M{num(C + 70)} 112C{num(C + 48)} 118 {num(C + 20)} 140 {num(C)} 196C{num(C + 26)} 188 {num(C + 60)} 150 {num(C + 70)} 112Z",
           fill="#f8f0e6")
    for side in (-1, 1):
        g.path(f"M{num(C + side * 34)} 116Q{num(C + side * 22)} 104 {num(C + side * 10)} 118"
               f"Q{num(C + side * 24)} 124 {num(C + side * 34)} 116Z", fill="#2a1d16")
        g.circle(C + side * 19, 114, 2, fill="#ffffff")
    g.ellipse(C, 184, 9, 7, fill="#2a1d16")


def gazelle(g):
    chest(g, "#c9955e", 200, spread=34)
    g.path(f"M{num(C - 24)} 236L{num(C - 20)} 170L{num(C + 20)} 170L{num(C + 24)} 236Z", fill="#f3e7d2")
    # horns
    for side in (-1, 1):
        g.path(f"M{num(C + side * 12)} 70C{num(C + side * 14)} 40 {num(C + side * 34)} 20 {num(C + side * 28)} 6"
               f"C{num(C + side * 44)} 24 {num(C + side * 26)} 50 {num(C + side * 22)} 72Z", fill="#4a3a30")
        for k in range(4):
            y = 58 - k * 11
            g.line(C + side * (13 + k * 3), y, C + side * (22 + k * 4), y - 3, stroke="#7a665a", stroke_width=2)
        g.path(f"M{num(C + side * 24)} 80C{num(C + side * 56)} 64 {num(C + side * 76)} 76 {num(C + side * 78)} 86"
               f"C{num(C + side * 64)} 96 {num(C + side * 44)} 96 {num(C + side * 28)} 94Z", fill="#d9a66a")
        g.path(f"M{num(C + side * 34)} 84C{num(C + side * 54)} 78 {num(C + side * 66)} 82 {num(C + side * 70)} 86"
               f"C{num(C + side * 60)} 90 {num(C + side * 46)} 92 {num(C + side * 34)} 90Z", fill="#f2c9b6")
    g.path(f"M{num(C - 36)} 96C{num(C - 38)} 66 {num(C + 38)} 66 {num(C + 36)} 96C{num(C + 34)} 140 {num(C + 22)} 184 {num(C)} 188"
           f"C{num(C - 22)} 184 {num(C - 34)} 140 {num(C - 36)} 96Z", fill="#dcaa6e")
    g.path(f"M{num(C - 10)} 100C{num(C - 8)} 140 {num(C - 6)} 170 {num(C)} 184C{num(C + 6)} 170 {num(C + 8)} 140 {num(C + 10)} 100Z",
           fill="#f3e2c6")
    for side in (-1, 1):
        g.ellipse(C + side * 22, 112, 8, 9.5, fill="#2a1d16")
        g.circle(C + side * 22 + 2.5, 109, 2.5, fill="#ffffff")
        g.path(f"M{num(C + side * 16)} 122C{num(C + side * 18)} 140 {num(C + side * 16)} 156 {num(C + side * 12)} 168",
               fill="none", stroke="#8a5a34", stroke_width=3, stroke_linecap="round")
    g.ellipse(C, 180, 8, 5, fill="#2a1d16")


def _bg(index):
    return P.COLLECTIBLE_PALETTES[index][1:5]


# id: (drawing, background colours, background style)
EARNED = {
    100: (persian_cat, _bg(7), 2),
    101: (peacock, _bg(1), 1),
    102: (lion, _bg(2), 0),
    103: (falcon, _bg(4), 3),
    104: (sage, _bg(0), 0),
    105: (goldfish, _bg(4), 4),
}
SPECIAL = {
    9000: (spring_maiden, _bg(3), 2),
    9001: (hoopoe, _bg(0), 4),
    9002: (moon_king, _bg(7), 0),
    10001: (fox, _bg(1), 2),
    10002: (gazelle, _bg(5), 3),
}
