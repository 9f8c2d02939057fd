"""ZORAZADID, the second boss: the machine's body, its head and eye, the two
aiming hands, the hand orb, the volley orbs and the gathering orb, the mini
missile, the grenade and its fragment, and the three pieces it breaks into."""
import math

from palette import OUTLINE, tone
from pixel import (ellipse, img, new, polygon, put, rect, rim_shade, rounded_rect, sphere_shade, stamp,
                   thick_line)


def body():
    """A squat steel engine block with rivets, a grille and a red core."""
    w, h = 112, 72
    im = new(w, h)
    hull = rounded_rect(6, 10, 105, 58, 10)
    stamp(im, sphere_shade(hull, "steel", 50, 26, 50, 26))
    band = rect(8, 30, 103, 36)
    stamp(im, rim_shade(band, "navy", 2), None)
    for k in range(7):
        x0 = 24 + k * 10
        put(im, rect(x0, 42, x0 + 5, 52), tone("navy", 0))
        put(im, rect(x0 + 1, 43, x0 + 4, 44), tone("navy", 2))
    core = ellipse(55.5, 20, 9, 7)
    stamp(im, sphere_shade(core, "red", 53, 18, 9, 7))
    put(im, ellipse(53, 18, 2, 1.5), tone("orange", 3))
    for (rx, ry) in ((14, 18), (97, 18), (14, 50), (97, 50)):
        stamp(im, rim_shade(ellipse(rx, ry, 2, 2), "grey", 2))
    # the exhaust nozzle under the middle
    nozzle = polygon([(44, 57), (67, 57), (62, 70), (49, 70)])
    stamp(im, rim_shade(nozzle, "stone", 2))
    put(im, rect(51, 67, 60, 69), tone("orange", 2))
    # shoulder joints where the hands' arms would start
    for cx in (4, 107):
        stamp(im, sphere_shade(ellipse(cx, 30, 4, 6), "navy", cx, 28, 4, 6))
    return im


def head(k):
    """A helmet-like dome with a dark visor slot for the eye; frame 1 has
    its antenna light on."""
    w, h = 60, 48
    im = new(w, h)
    dome = {p for p in ellipse(29.5, 28, 26, 22) if p[1] <= 42}
    stamp(im, sphere_shade(dome, "steel", 26, 22, 26, 22))
    visor = rounded_rect(14, 18, 45, 36, 7)
    stamp(im, rim_shade(visor, "oil", 1))
    put(im, rect(16, 40, 43, 42), tone("navy", 1))
    antenna = thick_line(30, 7, 30, 1, 0)
    put(im, antenna, tone("grey", 1))
    stamp(im, rim_shade(ellipse(30, 1.5, 1.6, 1.6), "red" if k else "stone", 3 if k else 1), None)
    return im


def eye():
    """A red eye whose pupil looks along +x (the image turns with it)."""
    im = new(24, 24)
    ball = ellipse(11.5, 11.5, 9, 7.5)
    stamp(im, sphere_shade(ball, "red", 9, 9, 9, 7.5))
    stamp(im, sphere_shade(ellipse(16, 11.5, 3.5, 3.5), "oil", 15, 10, 3.5, 3.5))
    put(im, {(15, 10), (16, 10)}, tone("red", 3))
    return im


def hand(k):
    """A metal gauntlet pointing along +x: knuckles, a palm emitter glowing
    brighter on frame 1; the wrist is at the origin."""
    w, h = 44, 32
    im = new(w, h)
    arm = rounded_rect(0, 11, 12, 20, 3)
    stamp(im, rim_shade(arm, "navy", 2))
    palm = rounded_rect(9, 5, 33, 26, 6)
    stamp(im, sphere_shade(palm, "steel", 19, 12, 13, 11))
    for j in range(3):
        y0 = 6 + j * 7
        finger = rounded_rect(30, y0, 41, y0 + 5, 2)
        stamp(im, rim_shade(finger, "steel", 2))
    thumb = rounded_rect(14, 1, 25, 6, 2)
    stamp(im, rim_shade(thumb, "steel", 2))
    glow = ellipse(22, 16, 4, 4)
    stamp(im, sphere_shade(glow, "cyan" if k else "navy", 21, 15, 4, 4))
    return im


def orb(ramp, r, size):
    im = new(size, size)
    c = (size - 1) / 2
    stamp(im, sphere_shade(ellipse(c, c, r, r), ramp, c - 1, c - 1, r, r))
    put(im, {(round(c - r / 2), round(c - r / 2))}, tone(ramp, 3))
    return im


def gathering_orb(k):
    """A swirling energy ball; the frames turn a bright band round it."""
    size = 16
    im = new(size, size)
    stamp(im, sphere_shade(ellipse(7.5, 7.5, 6.5, 6.5), "purple", 6, 6, 6.5, 6.5))
    a = k * math.pi / 2
    for t in range(6):
        ang = a + t * 0.35
        put(im, {(round(7.5 + math.cos(ang) * 4.5), round(7.5 + math.sin(ang) * 4.5))}, tone("lpink", 3))
    return im


def missile():
    im = new(18, 10)
    hull = polygon([(2, 2), (12, 2), (17, 5), (12, 8), (2, 8)])
    stamp(im, rim_shade(hull, "purple", 2))
    put(im, rect(0, 4, 1, 5), tone("orange", 3))
    put(im, {(13, 4), (13, 5)}, tone("lpink", 3))
    return im


def grenade():
    im = new(14, 14)
    stamp(im, sphere_shade(ellipse(6.5, 7.5, 5, 5), "green", 5, 6, 5, 5))
    put(im, rect(5, 1, 8, 2), tone("steel", 2))
    put(im, {(6, 4), (7, 4)}, tone("red", 3))
    return im


def fragment():
    im = new(8, 8)
    shard = polygon([(1, 3), (4, 1), (7, 3), (5, 7), (2, 6)])
    stamp(im, rim_shade(shard, "orange", 2))
    return im


def part(kind):
    """A broken piece: the head's dome (0), a finger (1), a hull plate (2)."""
    if kind == 0:
        im = new(30, 22)
        dome = {p for p in ellipse(15, 17, 13, 13) if p[1] <= 17 and p[0] < 24 - (p[1] // 3)}
        stamp(im, sphere_shade(dome, "steel", 13, 12, 13, 13))
        put(im, rect(8, 13, 18, 15), tone("oil", 1))
    elif kind == 1:
        im = new(22, 14)
        stamp(im, rim_shade(rounded_rect(2, 3, 19, 10, 3), "steel", 2))
        put(im, ellipse(8, 6.5, 2, 2), tone("navy", 1))
    else:
        im = new(34, 26)
        plate = polygon([(2, 4), (26, 2), (32, 14), (22, 24), (4, 20)])
        stamp(im, rim_shade(plate, "steel", 2))
        put(im, rect(9, 10, 22, 12), tone("navy", 1))
        stamp(im, rim_shade(ellipse(7, 7, 1.5, 1.5), "grey", 2), None)
    return im


def make():
    return [
        img("Spr_Boss1_Body", [body()], origin=(56, 36), mask=[6, 10, 105, 58]),
        img("Spr_Boss1_Head", [head(0), head(0), head(1), head(0)], origin=(30, 28), mask=[4, 6, 55, 42],
            speed=0.08),
        img("Spr_Boss1_Eye", [eye()], origin=(12, 12), mask=[3, 4, 20, 19]),
        img("Spr_Boss1_Hand", [hand(0), hand(1)], origin=(6, 16), mask=[0, 2, 41, 29], speed=0.1),
        img("Spr_Boss1_SmallOrb", [orb("cyan", 5, 14)], origin=(7, 7), mask=[3, 3, 10, 10]),
        img("Spr_Boss1_VolleyOrb", [orb("purple", 4, 12)], origin=(6, 6), mask=[2, 2, 9, 9]),
        img("Spr_Boss1_OrbGrow", [gathering_orb(k) for k in range(4)], origin=(8, 8), mask=[2, 2, 13, 13],
            speed=0.25),
        img("Spr_Boss1_MiniMissile", [missile()], origin=(9, 5), mask=[4, 3, 15, 7]),
        img("Spr_Boss1_Grenade", [grenade()], origin=(7, 7), mask=[2, 3, 11, 12]),
        img("Spr_Boss1_Fragment", [fragment()], origin=(4, 4), mask=[2, 2, 5, 5]),
        img("Spr_Boss1_Piece0", [part(0)], origin=(15, 11), mask=[3, 4, 26, 18]),
        img("Spr_Boss1_Piece1", [part(1)], origin=(11, 7), mask=[2, 3, 19, 10]),
        img("Spr_Boss1_Piece2", [part(2)], origin=(17, 13), mask=[3, 3, 31, 22]),
    ]
