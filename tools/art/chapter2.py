"""Chapter-2 world: frozen mountains. Ground tiles of grey rock under a cap
of snow (the same sixteen frames, in the same order, as chapter 1's, so the
room scripts' ground picks them alike) and the parallax backgrounds: a pale
cyan sky, far steel peaks, snowy ridges and near grey hills."""
import random

from palette import OUTLINE, RAMPS, tone
from pixel import bayer, ellipse, img, new, put, rect, rim_shade, stamp, upscale
from world import carve_corner, dirt_texture, hills_layer

SNOW_DEPTH = 7


def rock_texture(seed):
    im = dirt_texture(seed, ramp="stone")
    rng = random.Random(seed * 31)
    px = im.load()
    for _ in range(3):  # frost cracks
        x, y = rng.randrange(2, 30), rng.randrange(8, 30)
        for k in range(rng.randrange(3, 7)):
            if 0 <= x < 32 and 0 <= y < 32:
                px[x, y] = tone("stone", 0)
            x += rng.choice((-1, 0, 1))
            y += 1
    return im


def snow_top(im, seed, x0=0, x1=31):
    px = im.load()
    for x in range(x0, x1 + 1):
        drip = SNOW_DEPTH + (2 if (x * 5 + seed) % 7 == 0 else 0) + (1 if (x * 11 + seed) % 4 == 0 else 0)
        for y in range(0, drip):
            px[x, y] = tone("grey", 3 if y < 3 else 2)
        px[x, 0] = OUTLINE
        px[x, drip] = tone("steel", 1)
    rng = random.Random(seed)
    for _ in range(5):
        px[rng.randrange(x0 + 1, x1), rng.randrange(1, 4)] = tone("cyan", 3)


def side(im, which):
    px = im.load()
    for i in range(32):
        if which == "l":
            px[0, i], px[1, i] = OUTLINE, tone("stone", 3)
        elif which == "r":
            px[31, i], px[30, i] = OUTLINE, tone("stone", 1)
        else:
            px[i, 31], px[i, 30], px[i, 29] = OUTLINE, tone("stone", 0), tone("stone", 1)


def ground_tile(seed, top=False, bottom=False, left=False, right=False, inner=None):
    im = rock_texture(seed)
    for flag, which in ((left, "l"), (right, "r"), (bottom, "b")):
        if flag:
            side(im, which)
    if top:
        snow_top(im, seed)
        px = im.load()
        for flag, x in ((left, 0), (right, 31)):
            if flag:
                for y in range(0, SNOW_DEPTH + 2):
                    px[x, y] = OUTLINE
    sides = {"t": top, "b": bottom, "l": left, "r": right}
    for corner in ("tl", "tr", "bl", "br"):
        if sides[corner[0]] and sides[corner[1]]:
            carve_corner(im, corner)
    if inner:
        px = im.load()
        for dy in range(4):
            for dx in range(4 - dy):
                x = dx if "l" in inner else 31 - dx
                y = dy if "t" in inner else 31 - dy
                px[x, y] = OUTLINE if dx + dy == 3 else (0, 0, 0, 0)
    return im


def ledge_tile(seed, left=False, right=False):
    im = new(32, 32)
    tex = rock_texture(seed + 50).load()
    px = im.load()
    body = rect(0, 0, 31, 13)
    if left:
        body = {p for p in body if not (p[0] < 4 and p[1] > 13 - p[0])}
    if right:
        body = {p for p in body if not (p[0] > 27 and p[1] > 13 - (31 - p[0]))}
    for p in body:
        px[p] = tex[p]
    for (x, y) in body:
        if (x, y + 1) not in body or ((x - 1, y) not in body and left) or ((x + 1, y) not in body and right):
            px[x, y] = OUTLINE
    snow_top(im, seed, 1 if left else 0, 30 if right else 31)
    for flag, corner in ((left, "tl"), (right, "tr")):
        if flag:
            carve_corner(im, corner, 2)
    return im


def tiles():
    return [
        ground_tile(1, top=True, left=True), ground_tile(2, top=True), ground_tile(3, top=True, right=True),
        ground_tile(4, left=True), ground_tile(5), ground_tile(6, right=True),
        ground_tile(7, bottom=True, left=True), ground_tile(8, bottom=True), ground_tile(9, bottom=True, right=True),
        ground_tile(10, inner="tl"), ground_tile(11, inner="tr"), ground_tile(12, inner="bl"),
        ground_tile(13, inner="br"),
        ledge_tile(14, left=True), ledge_tile(15), ledge_tile(16, right=True),
    ]


def sky():
    """A cold sky dithered from pale cyan down to white, with a few flakes."""
    w, h = 640, 360
    im = new(w, h)
    px = im.load()
    cols = [RAMPS["cyan"][2], RAMPS["cyan"][3], RAMPS["grey"][3]]
    for y in range(h):
        v = 2.0 * y / (h - 1)
        band = min(1, int(v))
        frac = min(1.0, max(0.0, (v - band - 0.5) * 2))
        for x in range(w):
            px[x, y] = cols[band + 1] if bayer(x, y) < frac else cols[band]
    rng = random.Random(22)
    for _ in range(90):
        put(im, {(rng.randrange(w), rng.randrange(h * 2 // 3))}, tone("grey", 3))
    return upscale(im, 2)


def backgrounds():
    near = hills_layer("grey", 290, [(10, 1, 0.9), (6, 3, 0.2), (2, 8, 1.4)], 17, pines=(28, 22, 32, 20, 26))
    mid = hills_layer("steel", 245, [(14, 2, 1.8), (8, 3, 0.5), (2, 9, 0.7)], 18, snow=True,
                      peaks=[(70, 50, 40), (210, 65, 50)])
    far = hills_layer("navy", 220, [(6, 2, 0.3), (4, 5, 2.0), (2, 13, 0.9)], 19, snow=True,
                      peaks=[(30, 95, 60), (130, 70, 55), (250, 110, 70)])
    return [img("Spr_BG_C2_0", [sky()]), img("Spr_BG_C2_1", [near]), img("Spr_BG_C2_2", [mid]),
            img("Spr_BG_C2_3", [far])]


def make():
    return [img("Tiles_C2", tiles())] + backgrounds()
