"""Chapter-2 world: the sawmill quarry at dusk. Slate ground under a mossy
top (Tiles_C2, the same sixteen frames as the chapter-1 tiles), four
parallax backgrounds (Spr_BG_C2_0 the dusk sky with its moon, _1 the near
shale ridge, _2 the pine ridge, _3 the far violet mountains) and the
decorations of its levels as a tile strip (Deco_C2: frames standing on the
bottom row of their cell, laid on a tile layer that does not collide)."""
import math
import random

from palette import OUTLINE, RAMPS, tone
from pixel import (bayer, ellipse, flat, img, line, new, polygon, put, rect, rim_shade,
                   sphere_shade, stamp, upscale)
from world import carve_corner, dirt_texture, hills_layer

MOSS_DEPTH = 5


def moss_top(im, seed, x0=0, x1=31):
    """A moss band over the top rows, tufts hanging over the slate."""
    rng = random.Random(seed)
    px = im.load()
    for x in range(x0, x1 + 1):
        drip = MOSS_DEPTH + (1 if (x * 5 + seed) % 4 == 0 else 0) + (3 if (x * 11 + seed) % 13 == 0 else 0)
        for y in range(0, drip):
            px[x, y] = tone("moss", 2 if y > 1 else 3)
        px[x, 0] = OUTLINE
        px[x, drip] = tone("moss", 0)
        if drip < 31:
            px[x, drip + 1] = tone("slate", 0)
    for _ in range(5):
        px[rng.randrange(x0 + 1, x1), rng.randrange(2, 4)] = tone("moss", 1)


def slate_texture(seed):
    """Slate in layers: the chapter-1 earth speckle in slate tones, with a
    few horizontal seams."""
    im = dirt_texture(seed, ramp="slate")
    rng = random.Random(seed * 7 + 3)
    px = im.load()
    for _ in range(2):
        y = rng.randrange(8, 30)
        x0 = rng.randrange(0, 20)
        for x in range(x0, min(32, x0 + rng.randrange(6, 14))):
            px[x, y] = tone("slate", 0)
            if y + 1 < 32:
                px[x, y + 1] = tone("slate", 3)
    return im


def edge(im, side):
    w, h = im.size
    px = im.load()
    for i in range(w if side in "tb" else h):
        if side == "l":
            px[0, i], px[1, i] = OUTLINE, tone("slate", 3)
        elif side == "r":
            px[w - 1, i], px[w - 2, i] = OUTLINE, tone("slate", 1)
        elif side == "b":
            px[i, h - 1], px[i, h - 2], px[i, h - 3] = OUTLINE, tone("slate", 0), tone("slate", 1)


def inner_corner(im, corner):
    px = im.load()
    w, h = im.size
    for dy in range(4):
        for dx in range(4 - dy):
            x = dx if "l" in corner else w - 1 - dx
            y = dy if "t" in corner else h - 1 - dy
            px[x, y] = OUTLINE if dx + dy == 3 else (0, 0, 0, 0) if dx + dy < 3 else px[x, y]
    if "t" in corner:
        for dx in range(6):
            x = dx if "l" in corner else w - 1 - dx
            for y in range(1, 3):
                if px[x, y][3] and px[x, y] != OUTLINE:
                    px[x, y] = tone("moss", 2)


def ground_tile(seed, top=False, bottom=False, left=False, right=False, inner=None):
    im = slate_texture(seed)
    for side, on in (("l", left), ("r", right), ("b", bottom)):
        if on:
            edge(im, side)
    if top:
        moss_top(im, seed)
        px = im.load()
        for y in range(0, MOSS_DEPTH + 2):
            if left:
                px[0, y] = OUTLINE
            if right:
                px[31, y] = OUTLINE
    sides = {"t": top, "b": bottom, "l": left, "r": right}
    for corner in ("tl", "tr", "bl", "br"):
        if sides[corner[0]] and sides[corner[1]]:
            carve_corner(im, corner)
    if inner:
        inner_corner(im, inner)
    return im


def platform_tile(seed, left=False, right=False):
    """A plank of dark wood on iron brackets, 14 px deep, a moss line on top."""
    im = new(32, 32)
    body = rect(0, 0, 31, 13)
    if left:
        body = {p for p in body if not (p[0] < 4 and p[1] > 13 - p[0])}
    if right:
        body = {p for p in body if not (p[0] > 27 and p[1] > 13 - (31 - p[0]))}
    tex = slate_texture(seed + 99).load()
    px = im.load()
    for (x, y) in body:
        px[x, y] = tex[x, y]
    for (x, y) in body:
        below = (x, y + 1) not in body
        side = ((x - 1, y) not in body and left) or ((x + 1, y) not in body and right)
        if below or side or y == 0:
            px[x, y] = OUTLINE
        elif (x, y + 2) not in body:
            px[x, y] = tone("slate", 0)
    moss_top(im, seed, 0 if not left else 1, 31 if not right else 30)
    for bx in (8, 23):                       # iron bolts
        put(im, {(bx, 9)}, tone("steel", 2))
    if left:
        carve_corner(im, "tl", 2)
    if right:
        carve_corner(im, "tr", 2)
    return im


def tiles():
    T = [ground_tile(1, top=True, left=True), ground_tile(2, top=True), ground_tile(3, top=True, right=True),
         ground_tile(4, left=True), ground_tile(5), ground_tile(6, right=True),
         ground_tile(7, bottom=True, left=True), ground_tile(8, bottom=True),
         ground_tile(9, bottom=True, right=True),
         ground_tile(10, inner="tl"), ground_tile(11, inner="tr"), ground_tile(12, inner="bl"),
         ground_tile(13, inner="br"),
         platform_tile(14, left=True), platform_tile(15), platform_tile(16, right=True)]
    return T


# ---------------------------------------------------------------- backgrounds

def sky():
    """Dusk: deep violet overhead dithering down to a warm glow, a pale moon
    and a few stars."""
    w, h = 640, 360
    im = new(w, h)
    px = im.load()
    cols = RAMPS["dusk"]
    for y in range(h):
        v = 3.0 * y / (h - 1)
        band = min(2, int(v))
        frac = min(1.0, max(0.0, (v - band - 0.5) * 2))
        for x in range(w):
            px[x, y] = cols[band + 1] if bayer(x, y) < frac else cols[band]
    rng = random.Random(22)
    for _ in range(70):
        x, y = rng.randrange(w), rng.randrange(150)
        px[x, y] = tone("cream", 3, 200 if rng.random() < 0.7 else 255)
    moon = ellipse(470, 70, 18, 18)
    stamp(im, sphere_shade(moon, "cream", 466, 66, 18, 18), None)
    put(im, ellipse(478, 64, 4, 3) | ellipse(462, 78, 3, 2), tone("cream", 1))
    return upscale(im, 2)


def make_backgrounds():
    out = [img("Spr_BG_C2_0", [sky()])]
    near = hills_layer("shale", 290, [(10, 1, 1.1), (8, 4, 0.4), (3, 9, 2.2)], 17, pines=(26, 34, 22, 30, 28))
    mid = hills_layer("pine", 245, [(14, 2, 0.2), (6, 5, 1.7), (2, 11, 0.6)], 18,
                      pines=(18, 22, 16, 24, 14, 20, 18, 26))
    far = hills_layer("dusk_far", 205, [(5, 2, 1.4), (3, 6, 0.3), (2, 15, 2.1)], 19,
                      peaks=[(60, 90, 40), (170, 70, 55), (270, 105, 45)])
    out += [img("Spr_BG_C2_1", [near]), img("Spr_BG_C2_2", [mid]), img("Spr_BG_C2_3", [far])]
    return out


# ---------------------------------------------------------------- decorations

def fern(k):
    im = new(32, 32)
    rng = random.Random(60 + k)
    for i in range(5):
        a = math.radians(-70 + i * 35 + rng.randrange(-8, 8))
        length = rng.randrange(10, 17)
        x1, y1 = 16 + math.sin(a) * length, 31 - math.cos(a) * length
        stamp(im, flat(line(16, 31, round(x1), round(y1)), tone("moss", 2 + i % 2)), tone("moss", 0))
    return im


def mushrooms():
    im = new(32, 32)
    for cx, h, r in ((11, 9, 4), (19, 13, 5), (25, 6, 3)):
        stamp(im, flat(rect(cx - 1, 31 - h, cx, 31), tone("cream", 2)), OUTLINE)
        cap = {p for p in ellipse(cx, 31 - h, r, r * 0.7) if p[1] <= 31 - h}
        stamp(im, sphere_shade(cap, "purple", cx - 1, 31 - h - 2, r, r * 0.7))
    return im


def stump():
    im = new(32, 32)
    body = rect(8, 20, 23, 31) | ellipse(15.5, 20, 8, 2.5)
    stamp(im, rim_shade(body, "brown", 1))
    stamp(im, flat(ellipse(15.5, 20, 6.5, 1.6), tone("cream", 1)), None)
    put(im, ellipse(15.5, 20, 3, 0.8), tone("brown", 2))
    stamp(im, flat(line(23, 27, 28, 30), tone("brown", 1)), OUTLINE)
    return im


def stones():
    im = new(32, 32)
    for (cx, cy, rx, ry) in ((10, 28, 6, 4), (20, 29, 4, 3), (25, 30, 3, 2)):
        pts = {q for q in ellipse(cx, cy, rx, ry) if q[1] <= 31}
        stamp(im, sphere_shade(pts, "stone", cx, cy, rx, ry))
    return im


def logs():
    """Sawn logs stacked by the mill."""
    im = new(32, 32)
    for (cx, cy) in ((9, 26), (22, 26), (15.5, 17)):
        stamp(im, sphere_shade(ellipse(cx, cy, 5.5, 5.5), "brown", cx - 1, cy - 1, 5.5, 5.5))
        put(im, ellipse(cx, cy, 2.5, 2.5), tone("cream", 1))
        put(im, {(round(cx), round(cy))}, tone("brown", 1))
    return im


def lantern_post():
    im = new(32, 32)
    stamp(im, flat(rect(15, 10, 16, 31), tone("slate", 1)), OUTLINE)
    stamp(im, rim_shade(rect(12, 3, 19, 10), "yellow", 2), OUTLINE)
    put(im, rect(14, 5, 17, 8), tone("yellow", 3))
    return im


def decorations():
    return [fern(0), fern(1), mushrooms(), stump(), stones(), logs(), lantern_post()]


def make():
    out = [img("Tiles_C2", tiles()), img("Deco_C2", decorations())]
    out += make_backgrounds()
    return out
