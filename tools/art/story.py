"""The story's pictures: the dark void with the floating island, the railing
Tobo leans over and its three pieces, the skip button, and the invisible
markers of the story rooms and the title's parade (the story triggers and
the start-screen blocks)."""
import math
import random

from menus import button_body, centred_text
from palette import OUTLINE, RAMPS, WHITE, tone
from pixel import (bayer, ellipse, flat, img, new, polygon, put, rect, rim_shade, sphere_shade, stamp,
                   upscale)

VOID = [(8, 6, 18, 255), (14, 10, 30, 255), (22, 16, 44, 255), (34, 24, 62, 255)]


# ---------------------------------------------------------------- the void

def void_sky(seed=11):
    """Darkness that lightens a little toward the bottom, with a few stars."""
    w, h = 640, 360
    im = new(w, h)
    px = im.load()
    for y in range(h):
        v = 2.2 * y / (h - 1)
        band = min(2, int(v))
        frac = min(1.0, max(0.0, (v - band - 0.4) * 1.6))
        for x in range(w):
            px[x, y] = VOID[band + 1] if bayer(x, y) < frac else VOID[band]
    rng = random.Random(seed)
    for _ in range(140):
        x, y = rng.randrange(w), rng.randrange(h)
        px[x, y] = tone("grey", rng.choice((1, 1, 2, 3)), rng.choice((120, 180, 255)))
    return upscale(im, 2)


def island(im, cx, top, half, depth, seed):
    """A floating island: a grassy top `half` pixels each side of `cx`,
    rock tapering to a point `depth` pixels below it."""
    rng = random.Random(seed)
    rock = set()
    for y in range(top, top + depth + 1):
        t = (y - top) / depth
        w = half * (1 - t ** 1.4) + rng.uniform(-1.5, 1.5) * (t > 0.1)
        rock |= rect(round(cx - w), y, round(cx + w), y)
    stamp(im, rim_shade(rock, "dirt", 1))
    for _ in range(max(3, half // 6)):  # stones in the rock
        sx, sy = cx + rng.uniform(-half * 0.5, half * 0.5), top + rng.uniform(4, depth * 0.45)
        pts = ellipse(sx, sy, rng.uniform(1.5, 3), rng.uniform(1, 2)) & rock
        stamp(im, sphere_shade(pts, "stone", sx, sy, 3, 2), None)
    grass = rect(cx - half - 1, top - 2, cx + half + 1, top + 2)
    stamp(im, rim_shade(grass, "green", 2))
    put(im, {(x, top - 3) for x in range(cx - half, cx + half + 1) if (x * 7 + seed) % 5 < 2}, tone("green", 3))


def void_islands():
    """Far islands drifting in the void, for behind the scene (tiles across)."""
    w, h = 320, 360
    im = new(w, h)
    for (cx, top, half, depth, seed) in ((40, 120, 14, 22, 1), (150, 230, 9, 14, 2), (250, 80, 18, 26, 3),
                                         (300, 280, 7, 10, 4)):
        island(im, cx, top, half, depth, seed)
    # fade them into the dark: they are far away
    px = im.load()
    for y in range(h):
        for x in range(w):
            r, g, b, a = px[x, y]
            if a:
                px[x, y] = ((r + 2 * VOID[2][0]) // 3, (g + 2 * VOID[2][1]) // 3, (b + 2 * VOID[2][2]) // 3, a)
    return upscale(im, 2)


def hero_island(cx=170, top=210):
    """The narrated room's picture: Tobo's lone island in the void, left of
    the narration."""
    w, h = 640, 360
    im = new(w, h)
    island(im, cx, top, 70, 80, 7)
    # a lone tree and the hero, small, on top
    trunk = rect(cx - 41, top - 14, cx - 40, top - 3)
    stamp(im, rim_shade(trunk, "brown", 1))
    stamp(im, sphere_shade(ellipse(cx - 40, top - 18, 7, 6), "green", cx - 40, top - 18, 7, 6))
    body = ellipse(cx + 14, top - 7, 3, 4)
    stamp(im, sphere_shade(body, "red", cx + 14, top - 7, 3, 4))
    put(im, {(cx + 15, top - 8), (cx + 16, top - 8)}, WHITE)
    put(im, {(cx + 10, top - 8), (cx + 9, top - 7), (cx + 8, top - 7)}, (0, 0, 255, 255))  # the scarf
    return upscale(im, 2)


# ---------------------------------------------------------------- the railing

def railing():
    """Two posts and a bar, 32 wide; its origin is the middle of its foot."""
    im = new(32, 24)
    for x0 in (3, 26):
        stamp(im, rim_shade(rect(x0, 6, x0 + 2, 23), "brown", 2))
    stamp(im, rim_shade(rect(1, 4, 30, 6), "brown", 3))
    stamp(im, rim_shade(rect(1, 13, 30, 14), "brown", 2))
    return im


def railing_bar():
    im = new(30, 5)
    stamp(im, rim_shade(rect(1, 1, 28, 3), "brown", 3))
    return im


def railing_post(k):
    im = new(5, 20)
    stamp(im, rim_shade(rect(1, 1, 3, 18 - 3 * k), "brown", 2))
    return im


# ---------------------------------------------------------------- buttons and markers

def skip_button():
    w, h = 64, 24
    im = new(w, h)
    mid = button_body(im, w, h, "navy")
    stamp(im, flat(centred_text("SKIP", w / 2 - 4, mid), WHITE), OUTLINE)
    arrow = polygon([(w - 16, mid - 3.5), (w - 11, mid), (w - 16, mid + 3.5)])
    stamp(im, flat(arrow, WHITE), OUTLINE)
    return upscale(im, 2)


def marker(ramp):
    """A see-through box, only drawn while the room is being made."""
    im = new(32, 32)
    px = im.load()
    for y in range(32):
        for x in range(32):
            edge = x in (0, 31) or y in (0, 31)
            px[x, y] = tone(ramp, 3 if edge else 2, 160 if edge else 60)
    return im


def make():
    return [
        img("Spr_BG_Void", [void_sky()]),
        img("Spr_BG_VoidIslands", [void_islands()]),
        img("Spr_BG_VoidHeroIsland", [hero_island()]),
        img("Spr_BarandillaStory", [railing()], origin=(16, 23)),
        img("Spr_TrozoBarandillaStory", [railing_bar()], origin=(15, 2)),
        img("Spr_Trozo1Story", [railing_post(0)], origin=(2, 10)),
        img("Spr_Trozo2Story", [railing_post(1)], origin=(2, 10)),
        img("Spr_StorySkip", [skip_button()], origin=(64, 24)),
        img("Spr_StoryTrigger", [marker("yellow")]),
        img("Spr_BlockStart", [marker("steel")]),
    ]
