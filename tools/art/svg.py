"""A very small SVG writer.

Everything the art scripts draw goes through here, so that the output stays
inside what Qt's SVG renderer handles well (SVG Tiny 1.2: paths, basic shapes,
groups with transforms, linear and radial gradients; no filters, masks, CSS or
text layout) and so that numbers are written the same way on every run.
"""

import math
import os


def num(value):
    """Writes a number with at most one decimal and no trailing zeros.

    A tenth of a unit is below a pixel at any size the game draws these at.
    """
    text = f"{value:.1f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def _attrs(attrs):
    out = []
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        out.append(f' {name}="{value}"')
    return "".join(out)


class Group:
    """A list of child elements; `Svg` and `<g>` both build on it."""

    def __init__(self):
        self.children = []

    def add(self, tag, **attrs):
        self.children.append(f"<{tag}{_attrs(attrs)}/>")
        return self

    def raw(self, text):
        self.children.append(text)
        return self

    def path(self, d, **attrs):
        return self.add("path", d=d, **attrs)

    def rect(self, x, y, w, h, **attrs):
        return self.add("rect", x=num(x), y=num(y), width=num(w), height=num(h), **attrs)

    def circle(self, cx, cy, r, **attrs):
        return self.add("circle", cx=num(cx), cy=num(cy), r=num(r), **attrs)

    def ellipse(self, cx, cy, rx, ry, **attrs):
        return self.add("ellipse", cx=num(cx), cy=num(cy), rx=num(rx), ry=num(ry), **attrs)

    def line(self, x1, y1, x2, y2, **attrs):
        return self.add("line", x1=num(x1), y1=num(y1), x2=num(x2), y2=num(y2), **attrs)

    def polygon(self, points, **attrs):
        return self.add("polygon", points=pts(points), **attrs)

    def polyline(self, points, **attrs):
        return self.add("polyline", points=pts(points), **attrs)

    def group(self, **attrs):
        child = _Element("g", attrs)
        self.children.append(child)
        return child

    def render(self):
        return "".join(c if isinstance(c, str) else c.render() for c in self.children)


class _Element(Group):
    def __init__(self, tag, attrs):
        super().__init__()
        self.tag = tag
        self.attrs = attrs

    def render(self):
        inner = super().render()
        if not inner:
            return ""
        return f"<{self.tag}{_attrs(self.attrs)}>{inner}</{self.tag}>"


class Svg(Group):
    def __init__(self, width, height):
        super().__init__()
        self.width = width
        self.height = height
        self.defs = []
        self._ids = {}

    def gradient_id(self, key, make):
        """Declares a gradient once per document; `make(id)` writes its element."""
        if key not in self._ids:
            ident = f"g{len(self._ids)}"
            self._ids[key] = ident
            self.defs.append(make(ident))
        return f"url(#{self._ids[key]})"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        key = ("l", tuple(stops), x1, y1, x2, y2)

        def make(ident):
            body = "".join(_stop(o, c) for o, c in stops)
            return (f'<linearGradient id="{ident}" x1="{num(x1)}" y1="{num(y1)}" '
                    f'x2="{num(x2)}" y2="{num(y2)}">{body}</linearGradient>')

        return self.gradient_id(key, make)

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        key = ("r", tuple(stops), cx, cy, r)

        def make(ident):
            body = "".join(_stop(o, c) for o, c in stops)
            return (f'<radialGradient id="{ident}" cx="{num(cx)}" cy="{num(cy)}" '
                    f'r="{num(r)}">{body}</radialGradient>')

        return self.gradient_id(key, make)

    def render(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{num(self.width)}" height="{num(self.height)}" '
                f'viewBox="0 0 {num(self.width)} {num(self.height)}">'
                f"{defs}{super().render()}</svg>\n")


def _stop(offset, color):
    if isinstance(color, tuple):
        color, opacity = color
        return f'<stop offset="{num(offset)}" stop-color="{color}" stop-opacity="{num(opacity)}"/>'
    return f'<stop offset="{num(offset)}" stop-color="{color}"/>'


class Path:
    """Builds path data; coordinates go through an optional transform."""

    def __init__(self, transform=None):
        self.parts = []
        self.t = transform or (lambda p: p)

    def _p(self, x, y):
        tx, ty = self.t((x, y))
        return f"{num(tx)} {num(ty)}"

    def M(self, x, y):
        self.parts.append("M" + self._p(x, y))
        return self

    def L(self, x, y):
        self.parts.append("L" + self._p(x, y))
        return self

    def Q(self, x1, y1, x, y):
        self.parts.append("Q" + self._p(x1, y1) + " " + self._p(x, y))
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.parts.append("C" + self._p(x1, y1) + " " + self._p(x2, y2) + " " + self._p(x, y))
        return self

    def Z(self):
        self.parts.append("Z")
        return self

    def poly(self, points, close=True):
        for i, (x, y) in enumerate(points):
            (self.M if i == 0 else self.L)(x, y)
        if close:
            self.Z()
        return self

    def circle(self, cx, cy, r):
        return self.ellipse(cx, cy, r, r)

    def ellipse(self, cx, cy, rx, ry):
        """An ellipse from four cubic quarters, usable inside one path."""
        kx, ky = 0.5523 * rx, 0.5523 * ry
        self.M(cx + rx, cy)
        self.C(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry)
        self.C(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy)
        self.C(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry)
        self.C(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy)
        return self.Z()

    def __str__(self):
        return "".join(self.parts)


def polar(cx, cy, r, angle_deg):
    a = math.radians(angle_deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def star(cx, cy, r_outer, r_inner, points, rotation=-90.0):
    """Corners of a star polygon with `points` tips."""
    out = []
    for i in range(points * 2):
        r = r_outer if i % 2 == 0 else r_inner
        out.append(polar(cx, cy, r, rotation + i * 180.0 / points))
    return out


def write(path, svg):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = svg.render() if hasattr(svg, "render") else svg
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)
