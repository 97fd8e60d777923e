"""The colours of the game: tilework teal and lapis, gold, ivory and one warm accent."""

TEAL_DEEP = "#0b3f43"
TEAL = "#0f5357"
TEAL_LIGHT = "#1a6e70"
TEAL_LINE = "#2a8583"

LAPIS_DEEP = "#14224d"
LAPIS = "#1f3673"
LAPIS_LIGHT = "#2f4f99"

GOLD_DARK = "#9b7330"
GOLD = "#d2a64b"
GOLD_LIGHT = "#f1d488"

IVORY = "#fbf6ea"
IVORY_SHADE = "#efe5cf"
IVORY_EDGE = "#d9c9a6"

ACCENT = "#e0703a"       # the warm accent: saffron-orange for the main action
ACCENT_DARK = "#b24f24"

CARD_RED = "#b3262f"
CARD_BLACK = "#1b2136"

TURQUOISE = "#2aa39b"
TURQUOISE_LIGHT = "#7fd0c6"
CRIMSON = "#9e2233"
EMERALD = "#1f7a55"
SAFFRON = "#e9a53a"
PLUM = "#5e2b5c"
ROSE = "#c9566b"
INDIGO = "#2b2a6b"
COPPER = "#b5653a"
SLATE = "#3d4b5c"
OLIVE = "#6b7a32"
INK = "#1c1a26"

# Palettes for collectibles: (field, field_dark, ornament, ornament_light, line)
# Each is a pair of tilework grounds with a metal or glaze for the ornament.
COLLECTIBLE_PALETTES = [
    ("lapis", LAPIS, LAPIS_DEEP, GOLD, GOLD_LIGHT, "#0e1838"),
    ("teal", TEAL, TEAL_DEEP, "#e9dcb8", IVORY, "#08302f"),
    ("crimson", CRIMSON, "#6c1423", GOLD, GOLD_LIGHT, "#3f0a14"),
    ("emerald", EMERALD, "#11503a", "#e8d28f", IVORY, "#0a3124"),
    ("turquoise", TURQUOISE, "#17726c", "#1f3673", IVORY, "#0d4a45"),
    ("saffron", "#d88a2a", "#9d5a17", "#3a1f5c", IVORY, "#5a3108"),
    ("plum", PLUM, "#3b1839", "#e6b7a2", "#f6dccd", "#230c22"),
    ("indigo", INDIGO, "#191843", "#7fd0c6", "#d6f1ec", "#0d0c2a"),
    ("rose", ROSE, "#8e3246", IVORY, "#ffe9ec", "#5a1b29"),
    ("copper", COPPER, "#7a3d1f", "#f3dcb6", IVORY, "#4a220f"),
    ("slate", SLATE, "#26303d", "#9fc5c9", "#e3f0f0", "#161c24"),
    ("olive", OLIVE, "#46511e", "#f0e2a8", IVORY, "#2a310f"),
]

SKIN_TONES = ["#f3d2b3", "#e9bc94", "#d9a27a", "#c48a62", "#a96e48", "#8a5536"]
HAIR_COLOURS = ["#1d1715", "#3a2518", "#5b3a22", "#8a5a2b", "#b98545", "#6b6461", "#d9d2c8"]


def mix(a, b, t):
    """The colour a fraction t of the way from a to b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))
