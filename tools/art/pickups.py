"""Pickups and exits: the spinning coin, the chest, the teleporter, the
level door and the sign of the room after the last level."""
import math

from palette import OUTLINE, tone
from pixel import (ellipse, flat, img, inner_edge, new, put, rect, rim_shade,
                   rounded_rect, sphere_shade, stamp)
from ui import SMALL, glyph_pixels, text_width

# ---------------------------------------------------------------- coin

COIN_FRAMES = 6


def coin(k):
    """One frame of a coin turning about its upright axis, 16 x 16."""
    im = new(16, 16)
    turn = math.cos(math.pi * k / COIN_FRAMES)
    rx = max(0.6, 5.6 * abs(turn))
    face = ellipse(7.5, 7.5, rx, 6.4)
    stamp(im, sphere_shade(face, "yellow", 7.5, 7.5, rx, 6.4, bias=0.15))
    if rx > 2.5:
        inner = ellipse(7.5, 7.5, rx - 2.0, 4.4)
        put(im, inner_edge(inner), tone("yellow", 1))
        put(im, {(7, y) for y in range(5, 11)} if rx > 3.5 else set(), tone("yellow", 0))
        put(im, {(round(7.5 - rx * 0.55), 4), (round(7.5 - rx * 0.7), 5)}, tone("yellow", 3))
    else:
        put(im, {(7, y) for y in range(3, 13)}, tone("yellow", 1))
    return im


# ---------------------------------------------------------------- chest

def chest():
    """A small wooden chest with brass bands, standing on the image's bottom."""
    im = new(32, 32)
    stamp(im, rim_shade(rect(4, 17, 27, 30), "brown", 2))
    stamp(im, rim_shade(rounded_rect(4, 9, 27, 17, 3), "brown", 3))
    px = im.load()
    for x in range(5, 27):
        px[x, 17] = OUTLINE
    for x0 in (7, 23):
        stamp(im, rim_shade(rect(x0, 10, x0 + 1, 29), "yellow", 2), None)
    stamp(im, rim_shade(rect(13, 14, 18, 21), "yellow", 2))
    put(im, {(15, 17), (16, 17), (15, 18), (16, 18)}, OUTLINE)
    put(im, {(6, 11), (9, 10), (10, 10)}, tone("cream", 3))
    return im


# ---------------------------------------------------------------- teleporter

TELEPORTER_FRAMES = 8


def teleporter(k):
    """A stone pad under a swirling violet ring; the swirl turns over the frames."""
    im = new(32, 32)
    cx, cy, rx, ry = 15.5, 14.0, 9.0, 12.5
    swirl = {}
    for (x, y) in ellipse(cx, cy, rx, ry):
        dx, dy = (x - cx) / rx, (y - cy) / ry
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        arm = math.sin(3 * a + 5 * r - 2 * math.pi * k / TELEPORTER_FRAMES)
        if r > 0.82:
            swirl[(x, y)] = tone("purple", 1)
        elif arm > 0.35:
            swirl[(x, y)] = tone("cyan", 3 if r < 0.4 else 2)
        else:
            swirl[(x, y)] = tone("purple", 3 if r < 0.3 else 2)
    stamp(im, swirl)
    for i in range(3):  # sparks rising around the ring
        t = (k / TELEPORTER_FRAMES + i / 3) % 1
        sx = round(cx + (rx + 2) * math.cos(2 * math.pi * (i / 3 + t / 2)))
        sy = round(27 - 24 * t)
        put(im, {(sx, sy)}, tone("cyan", 3, 220))
    stamp(im, rim_shade(rounded_rect(4, 26, 27, 31, 2), "stone", 2))
    put(im, {(x, 27) for x in range(8, 24, 3)}, tone("cyan", 2 if k % 2 else 3))
    return im


# ---------------------------------------------------------------- door

def door(opened):
    """The level's exit, 32 x 48: a wooden door in a stone arch; opened, a warm light."""
    im = new(32, 48)
    arch = rounded_rect(1, 1, 30, 47, 10)
    stamp(im, rim_shade(arch, "stone", 2))
    hole = rounded_rect(6, 7, 25, 47, 7)
    if opened:
        stamp(im, flat(hole, tone("cream", 3)), OUTLINE)
        put(im, {p for p in hole if p[1] > 40 or abs(p[0] - 15.5) > 7}, tone("cream", 2))
        stamp(im, rim_shade(rect(6, 12, 8, 47), "brown", 2))
    else:
        stamp(im, rim_shade(hole, "brown", 2), OUTLINE)
        px = im.load()
        for x in (11, 16, 21):
            for y in range(9, 48):
                if (x, y) in hole:
                    px[x, y] = tone("brown", 1)
        for y in (18, 38):
            stamp(im, rim_shade(rect(7, y, 24, y + 1), "steel", 1), None)
        stamp(im, rim_shade(ellipse(21.5, 28.5, 1.6, 1.6), "yellow", 2))
    for (x, y) in ((3, 20), (28, 14), (4, 36), (27, 40)):
        put(im, {(x, y), (x + 1, y)}, tone("stone", 1))
    return im


# ---------------------------------------------------------------- sign

LETTERS = dict(SMALL)
LETTERS.update({
    "L": ["#..", "#..", "#..", "#..", "###"],
    "N": ["#.#", "###", "###", "###", "#.#"],
    "!": [".#.", ".#.", ".#.", "...", ".#."],
})


def sign_more_levels():
    """A signpost, 112 x 56, origin at the foot of its posts."""
    im = new(112, 56)
    for x0 in (20, 88):
        stamp(im, rim_shade(rect(x0, 38, x0 + 3, 55), "brown", 1))
    stamp(im, rim_shade(rounded_rect(1, 1, 110, 41, 3), "brown", 2))
    px = im.load()
    for x in range(3, 109):
        px[x, 21] = tone("brown", 1)
    for (row, text) in ((5, "MORE LEVELS"), (25, "SOON!")):
        width = text_width(LETTERS, text, cell=2, gap=1)
        put(im, glyph_pixels(LETTERS, text, (112 - width) // 2, row, cell=2, gap=1), tone("cream", 3))
    return im


def make():
    return [
        img("Spr_Coin", [coin(k) for k in range(COIN_FRAMES)], origin=(8, 8), mask=[2, 1, 13, 14], speed=0.3),
        img("Spr_Chest", [chest()], origin=(16, 16), mask=[4, 9, 27, 30]),
        img("Spr_TeleporterW0", [teleporter(k) for k in range(TELEPORTER_FRAMES)], origin=(16, 16),
            mask=[6, 2, 25, 31], speed=0.2),
        img("Spr_Door", [door(False), door(True)], mask=[6, 8, 25, 47]),
        img("Spr_Sign_MoreLvlsSoon", [sign_more_levels()], origin=(56, 55)),
    ]
