"""Chapter-3 world: the frozen land. Ground tiles in the same sixteen-frame
layout as the chapter-1 tiles (so a room's ground picks its frames the same
way), snow over blue frozen rock, and a pale sky over icy mountains."""
import random

from palette import OUTLINE, RAMPS, tone
from pixel import bayer, ellipse, img, new, rect, rim_shade, stamp, upscale
from world import carve_corner, hills_layer

SNOW_DEPTH = 7


def frozen_texture(seed, w=32, h=32):
    """Blue frozen rock with pale cracks and a few ice crystals."""
    rng = random.Random(seed)
    im = new(w, h)
    px = im.load()
    for y in range(h):
        for x in range(w):
            px[x, y] = tone("glacier", 1)
    for _ in range(w * h // 12):
        x, y = rng.randrange(w), rng.randrange(h)
        px[x, y] = tone("glacier", rng.choice((0, 2, 2)))
    for _ in range(3):  # short diagonal cracks
        x, y = rng.randrange(2, w - 6), rng.randrange(2, h - 6)
        for k in range(rng.randrange(3, 6)):
            if 0 <= x + k < w and 0 <= y + k // 2 < h:
                px[x + k, y + k // 2] = tone("ice", 2)
    cx, cy = rng.randrange(5, w - 5), rng.randrange(5, h - 5)
    stamp(im, rim_shade(ellipse(cx, cy, 2.2, 1.6), "ice", 2), tone("glacier", 0))
    return im


def snow_top(im, seed, x0=0, x1=31):
    """A snow band over the top rows with icicles hanging into the rock."""
    px = im.load()
    for x in range(x0, x1 + 1):
        drip = SNOW_DEPTH + (1 if (x * 5 + seed) % 4 == 0 else 0)
        for y in range(0, drip):
            px[x, y] = tone("snow", 3 if y < 3 else 2)
        px[x, 0] = OUTLINE
        px[x, drip] = tone("snow", 0)
        if (x * 7 + seed) % 9 == 0:  # an icicle
            for k in range(1, 4):
                if drip + k < 32:
                    px[x, drip + k] = tone("ice", 3 if k < 3 else 2)


def edge(im, side):
    w, h = im.size
    px = im.load()
    for i in range(w if side in "tb" else h):
        if side == "l":
            px[0, i], px[1, i] = OUTLINE, tone("glacier", 3)
        elif side == "r":
            px[w - 1, i], px[w - 2, i] = OUTLINE, tone("glacier", 0)
        elif side == "b":
            px[i, h - 1], px[i, h - 2] = OUTLINE, tone("glacier", 0)


def inner_notch(im, corner):
    px = im.load()
    w, h = im.size
    for dy in range(4):
        for dx in range(4 - dy):
            x = dx if "l" in corner else w - 1 - dx
            y = dy if "t" in corner else h - 1 - dy
            px[x, y] = OUTLINE if dx + dy == 3 else (0, 0, 0, 0)


def ground_tile(seed, top=False, bottom=False, left=False, right=False, inner=None):
    im = frozen_texture(seed)
    for side, on in (("l", left), ("r", right), ("b", bottom)):
        if on:
            edge(im, side)
    if top:
        snow_top(im, seed)
        px = im.load()
        for y in range(SNOW_DEPTH + 1):
            if left:
                px[0, y] = OUTLINE
            if right:
                px[31, y] = OUTLINE
    sides = {"t": top, "b": bottom, "l": left, "r": right}
    for corner in ("tl", "tr", "bl", "br"):
        if sides[corner[0]] and sides[corner[1]]:
            carve_corner(im, corner)
    if inner:
        inner_notch(im, inner)
    return im


def ice_ledge(seed, left=False, right=False):
    """A thin slab of clear ice with snow on it."""
    im = new(32, 32)
    body = rect(0, 0, 31, 12)
    if left:
        body = {p for p in body if not (p[0] < 4 and p[1] > 12 - p[0])}
    if right:
        body = {p for p in body if not (p[0] > 27 and p[1] > 12 - (31 - p[0]))}
    stamp(im, rim_shade(body, "ice", 2), None)
    px = im.load()
    for (x, y) in body:
        if (x, y + 1) not in body or (left and (x - 1, y) not in body) or (right and (x + 1, y) not in body):
            px[x, y] = OUTLINE
    snow_top(im, seed, 1 if left else 0, 30 if right else 31)
    if left:
        carve_corner(im, "tl", 2)
    if right:
        carve_corner(im, "tr", 2)
    return im


def tiles():
    return [
        ground_tile(31, top=True, left=True),     # 0 top-left
        ground_tile(32, top=True),                # 1 top
        ground_tile(33, top=True, right=True),    # 2 top-right
        ground_tile(34, left=True),               # 3 left
        ground_tile(35),                          # 4 fill
        ground_tile(36, right=True),              # 5 right
        ground_tile(37, bottom=True, left=True),  # 6 bottom-left
        ground_tile(38, bottom=True),             # 7 bottom
        ground_tile(39, bottom=True, right=True),  # 8 bottom-right
        ground_tile(40, inner="tl"),              # 9 inner top-left
        ground_tile(41, inner="tr"),              # 10 inner top-right
        ground_tile(42, inner="bl"),              # 11 inner bottom-left
        ground_tile(43, inner="br"),              # 12 inner bottom-right
        ice_ledge(44, left=True),                 # 13 ledge left
        ice_ledge(45),                            # 14 ledge middle
        ice_ledge(46, right=True),                # 15 ledge right
    ]


def sky():
    """A pale winter sky, banded and dithered, with a few snowflakes."""
    w, h = 640, 360
    im = new(w, h)
    px = im.load()
    cols = RAMPS["frost"]
    for y in range(h):
        v = 3.0 * y / (h - 1)
        band = min(2, int(v))
        frac = min(1.0, max(0.0, (v - band - 0.5) * 2))
        for x in range(w):
            px[x, y] = cols[band + 1] if bayer(x, y) < frac else cols[band]
    rng = random.Random(3)
    for _ in range(90):
        x, y = rng.randrange(w), rng.randrange(h - 60)
        px[x, y] = tone("snow", 3)
    return upscale(im, 2)


def backgrounds():
    near = hills_layer("snow", 290, [(10, 1, 0.6), (5, 3, 1.9), (2, 8, 0.4)], 31)
    far = hills_layer("glacier", 220, [(6, 2, 0.3), (4, 5, 1.7), (2, 11, 0.9)], 32, snow=True,
                      peaks=[(60, 90, 55), (170, 70, 45), (260, 100, 60)])
    return [img("Spr_BG_C3_0", [sky()]), img("Spr_BG_C3_1", [near]), img("Spr_BG_C3_2", [far])]


def make():
    return [img("Tiles_C3", tiles())] + backgrounds()
