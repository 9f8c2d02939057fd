"""Lights of the lit rooms: the hanging lantern of the lamps, the example
light's bulb, the example shadow-casting wall and a soft round light image
for sprite lights.

The lantern hangs from a short chain: an iron frame of dark stone round warm
yellow glass, so it reads as the source of the yellow light around it."""
import math

from palette import OUTLINE, tone
from pixel import ellipse, flat, img, new, put, rect, rim_shade, rounded_rect, stamp


def lantern(k):
    """A lantern 16 x 28: a chain, a cap, four bars round glowing glass and a
    foot; the flame flickers between two heights."""
    im = new(16, 28)
    put(im, {(7, y) for y in range(0, 5) if y % 2 == 0} | {(8, y) for y in range(1, 5) if y % 2 == 1},
        tone("stone", 1))
    stamp(im, rim_shade(rect(4, 5, 11, 7), "stone", 2))
    glass = rect(4, 9, 11, 21)
    stamp(im, {p: tone("yellow", 3 if abs(p[0] - 7.5) < 2 else 2) for p in glass})
    flame = ellipse(7.5, 16 - k, 1.6, 3 + k)
    put(im, flame, tone("orange", 3))
    put(im, ellipse(7.5, 17 - k, 0.8, 1.5), tone("cream", 3))
    for x in (3, 12):
        put(im, rect(x, 8, x, 22), tone("stone", 1))
    put(im, rect(3, 8, 12, 8), tone("stone", 2))
    put(im, rect(3, 22, 12, 22), tone("stone", 1))
    stamp(im, rim_shade(rect(5, 23, 10, 25), "stone", 2))
    return im


def bulb():
    """The example light: a round bulb 16 x 16 on a small socket."""
    im = new(16, 16)
    stamp(im, {p: tone("yellow", 3 if (p[0] - 6) ** 2 + (p[1] - 5) ** 2 < 6 else 2)
               for p in ellipse(7.5, 6.5, 5, 5)})
    stamp(im, rim_shade(rect(5, 12, 10, 14), "steel", 2))
    return im


def wall():
    """The example wall: a 32 x 32 block of dark stone bricks."""
    im = new(32, 32)
    stamp(im, rim_shade(rounded_rect(0, 0, 31, 31, 1), "stone", 1), None)
    for row in range(4):
        y = row * 8
        put(im, rect(0, y, 31, y), OUTLINE)
        offset = 0 if row % 2 == 0 else 8
        for x in range(offset, 32, 16):
            put(im, rect(x, y, x, y + 7), OUTLINE)
        put(im, rect(1, y + 1, 30, y + 1), tone("stone", 2))
    put(im, rect(0, 31, 31, 31), OUTLINE)
    return im


def soft_light():
    """A soft round light 64 x 64: white, fading to clear at its rim."""
    im = new(64, 64)
    px = im.load()
    for y in range(64):
        for x in range(64):
            d = math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 32
            if d < 1:
                px[x, y] = (255, 255, 255, round(255 * (1 - d) ** 1.5))
    return im


def make():
    return [
        img("Spr_LightSource", [lantern(k) for k in range(2)], origin=(8, 15), speed=0.1),
        img("Spr_LightExample", [bulb()], origin=(8, 8)),
        img("Spr_WallShadowExample", [wall()]),
        img("Spr_SoftLight", [soft_light()], origin=(32, 32)),
    ]
