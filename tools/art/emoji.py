"""The face pack of the match chat: sixteen round faces, numbered from 0.

The numbers are what travel between the phones, so the order below is fixed.
"""

from svg import Path, Svg, num, star

SIZE = 128
C = 64.0
BROWN = "#5a3420"
MOUTH = "#7a2430"
TONGUE = "#e0566a"
HEART = "#e2384d"
TEAR = "#5fb7e8"

PACK = 0


def _face(svg, tone=None):
    light, dark = tone or ("#ffd46a", "#f0a03a")
    svg.circle(C, C + 2, 54, fill="#000000", fill_opacity="0.12")
    svg.circle(C, C, 54, fill=svg.radial([(0, light), (1, dark)], cx=0.45, cy=0.38, r=0.62),
               stroke="#c97a1e", stroke_width=2)
    svg.ellipse(C - 18, C - 30, 16, 8, fill="#ffffff", fill_opacity="0.35")


def _dot_eyes(svg, y=54, r=6.5):
    for side in (-1, 1):
        svg.ellipse(C + side * 19, y, r * 0.85, r * 1.15, fill=BROWN)
        svg.circle(C + side * 19 + 2, y - 3, 2, fill="#ffffff")


def _arc_eyes(svg, y=56, up=True):
    for side in (-1, 1):
        x = C + side * 19
        d = -9 if up else 7
        svg.path(f"M{num(x - 9)} {num(y)}Q{num(x)} {num(y + d)} {num(x + 9)} {num(y)}", fill="none",
                 stroke=BROWN, stroke_width=5, stroke_linecap="round")


def _smile(svg, y=78, w=22, depth=14):
    svg.path(f"M{num(C - w)} {num(y)}Q{num(C)} {num(y + depth)} {num(C + w)} {num(y)}", fill="none", stroke=BROWN,
             stroke_width=5, stroke_linecap="round")


def _open_smile(svg, y=74, w=26, depth=30):
    svg.path(f"M{num(C - w)} {num(y)}Q{num(C)} {num(y + 4)} {num(C + w)} {num(y)}Q{num(C)} {num(y + depth)} {num(C - w)} {num(y)}Z",
             fill=MOUTH)
    svg.path(f"M{num(C - w + 3)} {num(y + 1)}Q{num(C)} {num(y + 5)} {num(C + w - 3)} {num(y + 1)}L{num(C + w - 6)} {num(y + 7)}"
             f"Q{num(C)} {num(y + 10)} {num(C - w + 6)} {num(y + 7)}Z", fill="#ffffff")
    svg.ellipse(C, y + depth * 0.42, w * 0.4, depth * 0.13, fill=TONGUE)


def _heart(svg, x, y, s, colour=HEART):
    p = Path(lambda q: (x + q[0] * s, y + q[1] * s))
    p.M(0, 0.9).C(-0.3, 0.62, -1, 0.2, -1, -0.28).C(-1, -0.7, -0.72, -0.92, -0.46, -0.92)
    p.C(-0.22, -0.92, -0.06, -0.78, 0, -0.58).C(0.06, -0.78, 0.22, -0.92, 0.46, -0.92)
    p.C(0.72, -0.92, 1, -0.7, 1, -0.28).C(1, 0.2, 0.3, 0.62, 0, 0.9).Z()
    svg.path(str(p), fill=colour)


def _tear(svg, x, y, s=1.0):
    svg.path(f"M{num(x)} {num(y - 10 * s)}C{num(x + 8 * s)} {num(y)} {num(x + 8 * s)} {num(y + 8 * s)} {num(x)} {num(y + 8 * s)}"
             f"C{num(x - 8 * s)} {num(y + 8 * s)} {num(x - 8 * s)} {num(y)} {num(x)} {num(y - 10 * s)}Z", fill=TEAR)


def smile(svg):
    _face(svg)
    _dot_eyes(svg)
    _smile(svg)


def laugh(svg):
    _face(svg)
    _arc_eyes(svg)
    _open_smile(svg)


def wink(svg):
    _face(svg)
    svg.ellipse(C - 19, 54, 5.5, 7.5, fill=BROWN)
    svg.circle(C - 17, 51, 2, fill="#ffffff")
    svg.path(f"M{num(C + 10)} 56Q{num(C + 19)} 50 {num(C + 28)} 56", fill="none", stroke=BROWN, stroke_width=5,
             stroke_linecap="round")
    _smile(svg, w=20)


def love(svg):
    _face(svg)
    _heart(svg, C - 20, 52, 12)
    _heart(svg, C + 20, 52, 12)
    _open_smile(svg, y=78, w=20, depth=22)


def cool(svg):
    _face(svg)
    svg.path(f"M{num(C - 42)} 46L{num(C + 42)} 46L{num(C + 38)} 62C{num(C + 34)} 70 {num(C + 10)} 70 {num(C + 6)} 60"
             f"L{num(C - 6)} 60C{num(C - 10)} 70 {num(C - 34)} 70 {num(C - 38)} 62Z", fill="#23283a")
    svg.path(f"M{num(C - 32)} 50L{num(C - 22)} 50M{num(C + 14)} 50L{num(C + 24)} 50", stroke="#6a7390", stroke_width=3,
             stroke_linecap="round")
    svg.path(f"M{num(C - 12)} 82Q{num(C + 4)} 90 {num(C + 20)} 78", fill="none", stroke=BROWN, stroke_width=5,
             stroke_linecap="round")


def surprised(svg):
    _face(svg)
    _dot_eyes(svg, y=52, r=7.5)
    for side in (-1, 1):
        svg.path(f"M{num(C + side * 12)} 36Q{num(C + side * 20)} 30 {num(C + side * 28)} 36", fill="none",
                 stroke=BROWN, stroke_width=4, stroke_linecap="round")
    svg.ellipse(C, 84, 9, 12, fill=MOUTH)


def sad(svg):
    _face(svg)
    _dot_eyes(svg, y=56, r=6)
    for side in (-1, 1):
        svg.path(f"M{num(C + side * 12)} 40L{num(C + side * 27)} 44", fill="none", stroke=BROWN, stroke_width=4,
                 stroke_linecap="round")
    svg.path(f"M{num(C - 16)} 88Q{num(C)} 76 {num(C + 16)} 88", fill="none", stroke=BROWN, stroke_width=5,
             stroke_linecap="round")


def cry(svg):
    _face(svg)
    _arc_eyes(svg, y=54, up=False)
    _tear(svg, C - 22, 72, 1.2)
    _tear(svg, C + 24, 76, 1.0)
    svg.path(f"M{num(C - 14)} 90Q{num(C)} 78 {num(C + 14)} 90", fill="none", stroke=BROWN, stroke_width=5,
             stroke_linecap="round")


def angry(svg):
    _face(svg, ("#ffb27a", "#e2583a"))
    for side in (-1, 1):
        svg.path(f"M{num(C + side * 8)} 46L{num(C + side * 28)} 38", stroke=BROWN, stroke_width=5, stroke_linecap="round")
        svg.ellipse(C + side * 18, 56, 5.5, 6.5, fill=BROWN)
    svg.path(f"M{num(C - 16)} 88Q{num(C)} 80 {num(C + 16)} 88", fill="none", stroke=BROWN, stroke_width=5,
             stroke_linecap="round")


def thinking(svg):
    _face(svg)
    svg.ellipse(C - 19, 56, 5.5, 7, fill=BROWN)
    svg.ellipse(C + 19, 54, 5.5, 7, fill=BROWN)
    svg.path(f"M{num(C - 28)} 42L{num(C - 10)} 44M{num(C + 8)} 38Q{num(C + 19)} 32 {num(C + 30)} 40", fill="none",
             stroke=BROWN, stroke_width=4, stroke_linecap="round")
    svg.path(f"M{num(C - 8)} 84L{num(C + 16)} 80", stroke=BROWN, stroke_width=5, stroke_linecap="round")
    # a hand on the chin
    svg.path(f"M{num(C - 30)} 110C{num(C - 34)} 98 {num(C - 24)} 90 {num(C - 10)} 92L{num(C + 6)} 94"
             f"C{num(C + 12)} 95 {num(C + 12)} 102 {num(C + 6)} 102L{num(C - 6)} 102C{num(C - 8)} 108 {num(C - 16)} 114 {num(C - 30)} 110Z",
             fill="#f7b84e", stroke="#c97a1e", stroke_width=2)


def sleepy(svg):
    _face(svg)
    _arc_eyes(svg, y=56, up=False)
    svg.ellipse(C, 84, 8, 6, fill=MOUTH)
    for k, (x, y, r) in enumerate(((C + 36, 34, 5), (C + 46, 22, 7), (C + 58, 10, 8))):
        svg.circle(x, y, r, fill="#ffffff", fill_opacity="0.85", stroke="#9fb6d8", stroke_width=1.5)


def tongue(svg):
    _face(svg)
    svg.ellipse(C - 19, 54, 5.5, 7, fill=BROWN)
    svg.path(f"M{num(C + 10)} 56Q{num(C + 19)} 50 {num(C + 28)} 56", fill="none", stroke=BROWN, stroke_width=5,
             stroke_linecap="round")
    svg.path(f"M{num(C - 22)} 76Q{num(C)} 88 {num(C + 22)} 76", fill="none", stroke=BROWN, stroke_width=5,
             stroke_linecap="round")
    svg.path(f"M{num(C - 2)} 82L{num(C + 16)} 80C{num(C + 18)} 96 {num(C + 10)} 102 {num(C + 4)} 100"
             f"C{num(C - 2)} 98 {num(C - 4)} 90 {num(C - 2)} 82Z", fill=TONGUE)


def kiss(svg):
    _face(svg)
    _arc_eyes(svg, y=56, up=False)
    svg.path(f"M{num(C - 4)} 76C{num(C + 8)} 76 {num(C + 8)} 84 {num(C)} 85C{num(C + 8)} 86 {num(C + 8)} 94 {num(C - 4)} 94",
             fill="none", stroke=BROWN, stroke_width=4.5, stroke_linecap="round", stroke_linejoin="round")
    _heart(svg, C + 34, 86, 10)


def neutral(svg):
    _face(svg)
    _dot_eyes(svg)
    svg.path(f"M{num(C - 16)} 84L{num(C + 16)} 84", stroke=BROWN, stroke_width=5, stroke_linecap="round")


def joy(svg):
    _face(svg)
    _arc_eyes(svg, y=52)
    _open_smile(svg, y=72)
    _tear(svg, C - 38, 64, 1.1)
    _tear(svg, C + 38, 64, 1.1)


def starstruck(svg):
    _face(svg)
    for side in (-1, 1):
        svg.polygon(star(C + side * 20, 52, 14, 6, 5), fill="#e2384d", stroke="#a81f30", stroke_width=1.5,
                    stroke_linejoin="round")
    _open_smile(svg, y=76, w=22, depth=24)


FACES = [smile, laugh, wink, love, cool, surprised, sad, cry, angry, thinking, sleepy, tongue, kiss, neutral,
         joy, starstruck]


def files():
    return [f"emoji/face_{PACK}_{i:02d}.svg" for i in range(len(FACES))]


def build():
    result = {}
    for i, draw in enumerate(FACES):
        svg = Svg(SIZE, SIZE)
        draw(svg)
        result[f"emoji/face_{PACK}_{i:02d}.svg"] = svg
    return result
