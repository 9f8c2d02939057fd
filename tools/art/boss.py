"""VOVOVIVE, the first boss: the floating head, its two giant hands, the
laser shot, the life hearts and the small smoke puffs of the fight."""
import math

from palette import OUTLINE, tone
from pixel import ellipse, img, new, put, rect, rim_shade, rounded_rect, sphere_shade, stamp, thick_line


def head(blink):
    """A purple skull-like head with one big angry eye pair and teeth."""
    w, h = 80, 72
    im = new(w, h)
    skull = ellipse(39.5, 33, 36, 31)
    stamp(im, sphere_shade(skull, "purple", 30, 22, 36, 31))
    jaw = rounded_rect(16, 46, 63, 66, 6)
    stamp(im, rim_shade(jaw, "purple", 1))
    teeth = set()
    for k in range(6):
        x0 = 20 + k * 7
        teeth |= rect(x0, 47, x0 + 4, 52)
    stamp(im, rim_shade(teeth, "cream", 3))
    for cx in (26, 53):
        if blink:
            put(im, rect(cx - 8, 30, cx + 8, 31), OUTLINE)
            continue
        socket = ellipse(cx, 30, 9, 7)
        stamp(im, rim_shade(socket, "red", 3))
        put(im, ellipse(cx + (2 if cx < 40 else -2), 31, 3, 3), tone("red", 0))
    # angry brows
    put(im, thick_line(15, 19, 33, 24, 1.2) | thick_line(64, 19, 46, 24, 1.2), OUTLINE)
    return im


def hand(spread):
    """A giant purple hand seen from above, fingers down; `spread` 0 is the
    flat slam pose, 1..3 the fingers curling while it flies."""
    w, h = 56, 44
    im = new(w, h)
    palm = rounded_rect(8, 4, 47, 26, 8)
    stamp(im, sphere_shade(palm, "purple", 22, 10, 22, 14))
    curl = [0, 3, 6, 3][spread]
    for k in range(4):
        fx = 11 + k * 10
        length = 38 - curl - (2 if k in (0, 3) else 0)
        finger = rounded_rect(fx, 20, fx + 7, length, 3)
        stamp(im, rim_shade(finger, "purple", 2))
        put(im, rect(fx + 2, length - 2, fx + 5, length - 1), tone("lpink", 2))
    thumb = rounded_rect(1, 12, 10, 20, 3)
    stamp(im, rim_shade(thumb, "purple", 2))
    return im


def laser():
    im = new(24, 8)
    stamp(im, rim_shade(rounded_rect(1, 1, 22, 6, 3), "red", 2))
    put(im, rect(5, 3, 20, 4), tone("orange", 3))
    return im


def heart():
    im = new(20, 18)
    pts = ellipse(5.5, 5.5, 4.6, 4.6) | ellipse(13.5, 5.5, 4.6, 4.6)
    pts |= {(x, y) for y in range(6, 17) for x in range(1, 19) if abs(x - 9.5) <= 9 - (y - 6) * 0.85}
    stamp(im, sphere_shade(pts, "red", 6, 4, 9, 8))
    put(im, {(5, 4), (6, 4), (5, 5)}, tone("red", 3))
    return im


def puff(ramp, k, n=6):
    """Frame k of n of a puff of smoke that grows and thins out."""
    im = new(32, 32)
    t = (k + 1) / n
    for i in range(5):
        a = i * 2 * math.pi / 5 + k * 0.3
        r = 4 + 8 * t
        blob = ellipse(15.5 + math.cos(a) * r * 0.6, 15.5 + math.sin(a) * r * 0.6, 3 + 5 * (1 - t) + 2, 3 + 5 * (1 - t) + 2)
        shade = 2 if k < n // 2 else 1
        stamp(im, rim_shade(blob, ramp, shade), None)
    # the smoke thins out: drop every other pixel in the last frames
    if k >= n - 2:
        px = im.load()
        for y in range(32):
            for x in range(32):
                if (x + y + k) % 2:
                    px[x, y] = (0, 0, 0, 0)
    return im


def make():
    return [
        img("Spr_Boss0", [head(False), head(False), head(False), head(True)], origin=(40, 36),
            mask=[8, 4, 71, 66], speed=0.05),
        img("Spr_Boss0_Hand", [hand(k) for k in range(4)], origin=(28, 22), mask=[2, 4, 53, 39]),
        img("Spr_Boss0_Laser", [laser()], origin=(12, 4), mask=[2, 2, 21, 5]),
        img("Spr_Heart", [heart()], origin=(10, 9)),
        img("Spr_ExplosionBlack", [puff("oil", k) for k in range(6)], origin=(16, 16), speed=0.5),
        img("Spr_ExplosionRed", [puff("red", k) for k in range(6)], origin=(16, 16), speed=0.5),
    ]
