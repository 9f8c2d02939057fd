"""The game's colour palette: a small set of named colour ramps.

Every image is drawn only with these colours (plus alpha), which keeps the
whole game in one consistent look. Ramps go from darkest to lightest.
"""


def hexcol(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


OUTLINE = hexcol("#1b1424")
CLEAR = (0, 0, 0, 0)

RAMPS = {
    "red":     ["#5a1a2b", "#a0293a", "#d94a3d", "#f08a5d"],
    "purple":  ["#2e1f4d", "#5b3a8c", "#8a5cc4", "#b894e8"],
    "mint":    ["#1d5a50", "#2f9a7a", "#5fd19a", "#b4f0c0"],
    "steel":   ["#3a4454", "#6b7a8f", "#a3b1c2", "#dde5ee"],
    "cyan":    ["#135a7a", "#1f8fc0", "#4fd0f0", "#b0f4ff"],
    "brown":   ["#3b2416", "#6b4226", "#9c6a3c", "#c89a5e"],
    "green":   ["#1f4a2a", "#2f7a36", "#58b040", "#9ee05a"],
    "navy":    ["#1a2040", "#2b3a6e", "#44609e", "#7494d0"],
    "yellow":  ["#8a5a10", "#d09a20", "#f4d040", "#fff4a0"],
    "pink":    ["#7a2a5a", "#c04a8a", "#f080b0", "#ffc0dc"],
    "lpink":   ["#a05a7a", "#e08ab0", "#f8b8d4", "#ffe4f0"],
    "grey":    ["#4a4a5a", "#8a8a9a", "#c8c8d4", "#f4f4f8"],
    "cream":   ["#a07850", "#c8a070", "#f0d0a0", "#fff0d8"],
    "dirt":    ["#3a2418", "#5e3a22", "#85552e", "#a87040"],
    "stone":   ["#3c3a48", "#5e5c6e", "#86849a", "#b2b0c4"],
    "orange":  ["#8a3a10", "#d0601a", "#f09030", "#ffc060"],
    "oil":     ["#0e0c14", "#1e1a2a", "#3a3450", "#8a84b0"],
    "sky":     ["#3a78c8", "#5ab4e8", "#8fd4f4", "#cdeefa"],
    "hill":    ["#1e5a4a", "#2f7a5a", "#4a9a6a", "#7cc07a"],
    "far":     ["#4a5a8a", "#6a7cae", "#8ea2cc", "#c4d2ec"],
    "ice":     ["#1c3a5a", "#3f7fae", "#86c4e6", "#e2f6ff"],
    "snow":    ["#7f94b4", "#b4c6de", "#dde8f4", "#ffffff"],
    "glacier": ["#2a3f66", "#4a6a9a", "#7a9cc8", "#b8d4ee"],
    "frost":   ["#6a8ec8", "#94b6e0", "#bcd6f0", "#e4f0fa"],
    # The sawmill quarry at dusk (chapter 2).
    "slate":   ["#241f2a", "#3e3544", "#5c4f5c", "#80707a"],
    "moss":    ["#26402a", "#3f6232", "#6a8a3a", "#a4b856"],
    "dusk":    ["#1e1838", "#40285a", "#7a3c6a", "#d07060"],
    "dusk_far": ["#2e2448", "#463866", "#625284", "#8a7aaa"],
    "pine":    ["#121e26", "#1a2e34", "#264440", "#3c5e52"],
    "shale":   ["#16121c", "#221c2a", "#322838", "#4a3c4c"],
}

RAMPS = {name: [hexcol(c) for c in cols] for name, cols in RAMPS.items()}

WHITE = hexcol("#f4f4f8")
BLACK = OUTLINE


def tone(ramp, index, alpha=255):
    r, g, b, _ = RAMPS[ramp][index]
    return (r, g, b, alpha)


def named(desc):
    """'red:2' -> ramp colour, 'outline', 'clear', '#rrggbb' or '#rrggbb@alpha'."""
    alpha = 255
    if "@" in desc:
        desc, a = desc.split("@")
        alpha = int(a)
    if desc == "outline":
        return OUTLINE[:3] + (alpha,)
    if desc == "clear":
        return CLEAR
    if desc.startswith("#"):
        return hexcol(desc, alpha)
    ramp, index = desc.split(":")
    return tone(ramp, int(index), alpha)
