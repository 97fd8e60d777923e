"""Avatars: round portraits composed by id from drawn parts and palettes.

Ids 0 to 120 are the ordinary portraits, except 100 to 105, which are earned
(for rating the game and for achievements) and are drawn as animals and sages
in a double gold ring. 9000 to 9002 come with the New-Year loot and 10001 and
10002 with a sibling game; those sit in a jewelled gold ring.
"""

import random

import creatures
import faces as F
import palette as P
from svg import Path, Svg, num, polar, star

SIZE = 256
C = F.C
R = F.R

EARNED = [100, 101, 102, 103, 104, 105]
SPECIAL = [9000, 9001, 9002, 10001, 10002]
IDS = list(range(0, 121)) + SPECIAL

CLOTH = ["#1f3673", "#9e2233", "#1f7a55", "#2aa39b", "#5e2b5c", "#d88a2a", "#3d4b5c", "#b5653a",
         "#2b2a6b", "#c9566b", "#6b7a32", "#14224d"]
TRIMS = [P.GOLD, P.GOLD_LIGHT, "#e9dcb8", "#7fd0c6", "#f3b6a0"]
TURBANS = ["#f4ead2", "#1f3673", "#9e2233", "#2aa39b", "#e9a53a", "#1f7a55", "#5e2b5c", "#ffffff"]
SCARVES = ["#9e2233", "#1f3673", "#2aa39b", "#5e2b5c", "#1f7a55", "#c9566b", "#d88a2a", "#3d4b5c",
           "#e6d3b0"]
LIPS = ["#b4454f", "#a63946", "#c2525c", "#8f3a3f"]


def _distance(a, b):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return sum(abs(x - y) for x, y in zip(ca, cb))


def background(svg, colours, style):
    field, dark, orn, light = colours
    svg.circle(C, C, R, fill=svg.radial([(0, F.tint(field, 0.22)), (1, field)], cx=0.5, cy=0.42, r=0.6))
    if style == 0:      # a large tile star behind the head
        svg.polygon(star(C, C - 10, 96, 70, 8, rotation=-90 + 22.5), fill=light, fill_opacity="0.12",
                    stroke=orn, stroke_opacity="0.35", stroke_width=2)
    elif style == 1:    # rays
        p = Path()
        for k in range(16):
            a0, a1 = k * 22.5 - 4, k * 22.5 + 4
            p.M(C, C - 10).L(*polar(C, C - 10, 108, a0)).L(*polar(C, C - 10, 108, a1)).Z()
        svg.path(str(p), fill=light, fill_opacity="0.12")
    elif style == 2:    # a ring of small rosettes
        for k in range(12):
            x, y = polar(C, C, 100, k * 30 - 90)
            svg.polygon(star(x, y, 8, 3.5, 8), fill=orn, fill_opacity="0.45")
        svg.circle(C, C, 86, fill="none", stroke=orn, stroke_opacity="0.3", stroke_width=1.5)
    elif style == 3:    # a pointed arch
        svg.path(f"M{num(C - 76)} 200L{num(C - 76)} 96C{num(C - 76)} 60 {num(C - 40)} 36 {num(C)} 14"
                 f"C{num(C + 40)} 36 {num(C + 76)} 60 {num(C + 76)} 96L{num(C + 76)} 200Z",
                 fill=dark, fill_opacity="0.35", stroke=orn, stroke_opacity="0.5", stroke_width=2)
    else:               # concentric rings of dots
        for ring, count in ((70, 16), (92, 22), (112, 28)):
            for k in range(count):
                x, y = polar(C, C, ring, k * 360 / count + ring)
                svg.circle(x, y, 2.4, fill=light, fill_opacity="0.3")


def ring(svg, kind):
    if kind == "ordinary":
        svg.circle(C, C, R, fill="none", stroke=P.GOLD, stroke_width=5)
        svg.circle(C, C, R - 5, fill="none", stroke=P.GOLD_LIGHT, stroke_width=1, stroke_opacity="0.6")
        return
    gold = svg.linear([(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_DARK)], 0, 0, 1, 1)
    if kind == "earned":
        svg.circle(C, C, R, fill="none", stroke=gold, stroke_width=7)
        svg.circle(C, C, R - 9, fill="none", stroke=P.GOLD_LIGHT, stroke_width=2)
        for k in range(8):
            x, y = polar(C, C, R, k * 45 - 90)
            svg.circle(x, y, 3.4, fill=P.IVORY)
        return
    svg.circle(C, C, R, fill="none", stroke=gold, stroke_width=11)
    svg.circle(C, C, R - 8, fill="none", stroke=P.GOLD_DARK, stroke_width=1.5)
    for k in range(16):
        x, y = polar(C, C, R, k * 22.5 - 90)
        if k % 2 == 0:
            svg.polygon([(x, y - 5.5), (x + 4, y), (x, y + 5.5), (x - 4, y)] if k % 4 else
                        star(x, y, 6.5, 3, 8), fill=P.TURQUOISE if k % 4 else P.CRIMSON)
        else:
            svg.circle(x, y, 2.2, fill=P.IVORY)


def _cover(ident):
    """What covers the head: a scarf, a cap, a turban, flowers or hair."""
    if ident % 2 == 1:
        return ("scarf", "long", "bob", "braid", "bun", "curly", "scarf", "flowers")[(ident // 2) % 8]
    return ("short", "turban", "swept", "felt", "curly", "cap", "bald", "short")[(ident // 2) % 8]


def _hex(colour):
    return [int(colour[i:i + 2], 16) for i in (1, 3, 5)]


def _unlike(a, b):
    """How far apart two portraits (ground, ground style, dress, head) are at a glance."""
    ground = sum(abs(x - y) for x, y in zip(_hex(P.COLLECTIBLE_PALETTES[a[0]][1]),
                                            _hex(P.COLLECTIBLE_PALETTES[b[0]][1]))) / 120.0
    dress = sum(abs(x - y) for x, y in zip(_hex(CLOTH[a[2]]), _hex(CLOTH[b[2]]))) / 100.0
    return 1.6 * ground + 0.6 * (a[1] != b[1]) + dress + 0.6 * (a[3] != b[3])


def _assign_looks():
    """Gives every portrait its own look of ground, ground style and dress: each
    id takes the free look farthest from all looks given before it, so that
    portraits of one ground differ in the rest."""
    free = [(p, style, k) for p in range(len(P.COLLECTIBLE_PALETTES)) for style in range(5)
            for k in range(len(CLOTH))
            if _distance(CLOTH[k], P.COLLECTIBLE_PALETTES[p][1]) > 120]
    random.Random(2711).shuffle(free)
    people = [i for i in IDS if i not in EARNED and i not in SPECIAL]
    covers = sorted({_cover(i) for i in people})
    # nearest[look][cover]: the distance from that look, worn with that cover, to the nearest given
    nearest = {look: {c: float("inf") for c in covers} for look in free}
    looks = {}
    for ident in people:
        cover = _cover(ident)
        pick = max(free, key=lambda look: nearest[look][cover])
        free.remove(pick)
        del nearest[pick]
        given = pick + (cover,)
        looks[ident] = given
        for look, by_cover in nearest.items():
            for c in covers:
                d = _unlike(look + (c,), given)
                if d < by_cover[c]:
                    by_cover[c] = d
    return looks


LOOKS = _assign_looks()


def person(ident):
    rng = random.Random(9173 * ident + 41)
    svg = Svg(SIZE, SIZE)
    ground, style, dress, cover = LOOKS[ident]
    pal = P.COLLECTIBLE_PALETTES[ground]
    background(svg, pal[1:5], style)

    feminine = ident % 2 == 1
    skin = P.SKIN_TONES[(ident * 7 + ident // 6) % len(P.SKIN_TONES)]
    elder = rng.random() < 0.12
    hair = P.HAIR_COLOURS[rng.choice((5, 6)) if elder else rng.randrange(5)]
    rx = rng.choice((42, 44, 46))
    jaw = rng.random()
    cloth = CLOTH[dress]
    trim = rng.choice(TRIMS)
    collar = rng.randrange(4)

    g = svg.group()
    # What covers the head decides the rest.
    if cover == "flowers":
        cover = "long"
        flowers = True
    else:
        flowers = False

    scarf = SCARVES[rng.randrange(len(SCARVES))]
    if cover == "scarf":
        F.scarf_back(g, scarf, rx)
    if cover in ("long", "bob", "braid", "bun"):
        F.hair_back(g, cover, hair, rx)
    F.body(g, cloth, collar, trim, skin)
    F.head(g, skin, rx, jaw, ears=cover != "scarf")
    F.cheeks(g)
    eye_style = rng.randrange(4)
    F.eyes(g, eye_style, hair, lashes=feminine and rng.random() < 0.6)
    F.brows(g, rng.randrange(3), hair if not elder else F.shade(hair, 0.3))
    F.nose(g, skin, rng.randrange(2))
    if feminine:
        F.mouth(g, rng.choice((0, 1, 2, 4, 4)), rng.choice(LIPS))
    else:
        facial = rng.randrange(5)   # 0 none, 1 moustache, 2 full beard, 3 chin beard, 4 curled moustache
        if elder and facial == 0:
            facial = 2
        if facial == 2:
            F.beard(g, 0, hair, rx)
        elif facial == 3:
            F.beard(g, 1, hair, rx)
        if facial != 2:
            F.mouth(g, rng.choice((0, 1, 2, 3)), rng.choice(LIPS))
        if facial in (1, 2):
            F.moustache(g, 1, hair)
        elif facial == 4:
            F.moustache(g, 0, hair)
    if cover == "scarf":
        F.scarf_front(g, scarf, rng.choice(TRIMS), rx, hair)
    elif cover == "turban":
        colour = TURBANS[rng.randrange(len(TURBANS))]
        F.turban(g, colour, rng.choice((None, P.CRIMSON, P.TURQUOISE, P.LAPIS)),
                 rng.choice((None, None, P.TURQUOISE, "#f4ead2", P.CRIMSON)))
    elif cover == "felt":
        F.felt_cap(g, rng.choice(("#4a3526", "#2a2322", "#6b4b2e", "#3d4b5c")))
    elif cover == "cap":
        F.hair_front(g, "short", hair, rx)
        F.skull_cap(g, rng.choice(("#1f3673", "#9e2233", "#1f7a55", "#2b2a6b", "#5e2b5c")), rng.choice(TRIMS))
    else:
        F.hair_front(g, cover, hair, rx)
    if flowers:
        F.flower_crown(g, rng.sample(["#e5566d", "#f2b8c6", "#ffffff", "#e9a53a", "#b987d6"], 3))
    if rng.random() < 0.14 or (elder and rng.random() < 0.5):
        F.glasses(g)
    if feminine and cover != "scarf" and rng.random() < 0.6:
        F.earrings(g, rx, rng.choice((P.GOLD, P.TURQUOISE, P.GOLD_LIGHT)))
    ring(svg, "ordinary")
    return svg


def earned(ident):
    svg = Svg(SIZE, SIZE)
    draw, colours, style = creatures.EARNED[ident]
    background(svg, colours, style)
    draw(svg.group())
    ring(svg, "earned")
    return svg


def special(ident):
    svg = Svg(SIZE, SIZE)
    draw, colours, style = creatures.SPECIAL[ident]
    background(svg, colours, style)
    # a fine gold sunburst behind every special portrait
    p = Path()
    for k in range(24):
        a0, a1 = k * 15 - 2.5, k * 15 + 2.5
        p.M(C, C).L(*polar(C, C, 118, a0)).L(*polar(C, C, 118, a1)).Z()
    svg.path(str(p), fill=P.GOLD_LIGHT, fill_opacity="0.18")
    draw(svg.group())
    ring(svg, "special")
    return svg


def avatar_svg(ident):
    if ident in SPECIAL:
        return special(ident)
    if ident in EARNED:
        return earned(ident)
    return person(ident)


def files():
    return [f"avatars/avatar_{i}.svg" for i in IDS]


def build():
    return {f"avatars/avatar_{i}.svg": avatar_svg(i) for i in IDS}
