"""Enemies and eye turrets: the walker, the patroller, the spitter with its
two faces and its bullet, the crawler, the eyes with their eyelid, shine and
pupils, and the eyes' bullets.

Every enemy is drawn in hot reds, oranges and pinks so it reads as deadly
at a glance; the eyes keep the colour of their kind in their rims and
pupils. Images face right (the game mirrors or turns them)."""
import math

from palette import OUTLINE, WHITE, tone
from pixel import ellipse, flat, img, new, polygon, put, rect, rim_shade, sphere_shade, stamp


def angry_eye(im, x, y):
    """A white eye with a pupil looking right and a brow slanting down."""
    put(im, rect(x, y, x + 2, y + 2), WHITE)
    put(im, {(x + 2, y + 1), (x + 2, y + 2)}, OUTLINE)
    put(im, {(x - 1, y - 2), (x, y - 2), (x + 1, y - 1), (x + 2, y - 1), (x + 3, y)}, OUTLINE)


# ---------------------------------------------------------------- walker

def walker(k):
    """A round red brute on two stubby feet, stepping."""
    im = new(32, 32)
    lift = (0, 1, 0, 1)[k]
    front, back = ((0, 2), (2, 0), (0, 2), (2, 0))[k]
    for fx, up in ((8, back), (20, front)):
        stamp(im, rim_shade(rect(fx, 27 - up, fx + 4, 30 - up), "orange", 2))
    body = ellipse(15.5, 17 - lift, 12.5, 11)
    stamp(im, sphere_shade(body, "red", 15.5, 17 - lift, 12.5, 11))
    put(im, {(11, 5 - lift), (12, 4 - lift), (19, 4 - lift), (20, 5 - lift)}, tone("orange", 3))
    stamp(im, flat({(11, 6 - lift), (12, 5 - lift), (19, 5 - lift), (20, 6 - lift)}, tone("orange", 2)), None)
    angry_eye(im, 17, 13 - lift)
    angry_eye(im, 23, 13 - lift)
    put(im, rect(19, 21 - lift, 26, 22 - lift), OUTLINE)
    put(im, {(20, 21 - lift), (22, 21 - lift), (24, 21 - lift)}, WHITE)
    return im


# ---------------------------------------------------------------- patroller

def patroller(k):
    """An armoured crab with spikes on its back: no stomping this one."""
    im = new(32, 32)
    for i, lx in enumerate((7, 12, 19, 24)):
        up = 1 if (i + k) % 2 else 0
        put(im, rect(lx, 26 - up, lx + 1, 31 - up), OUTLINE)
        put(im, rect(lx, 27 - up, lx + 1, 29 - up), tone("orange", 1))
    shell = ellipse(15.5, 19, 13, 8.5)
    stamp(im, sphere_shade(shell, "purple", 15.5, 19, 13, 8.5))
    for sx in (6, 11, 16, 21, 26):
        spike = polygon([(sx - 2.5, 13), (sx + 0.5, 3 + abs(sx - 16) // 3), (sx + 3.5, 13)])
        stamp(im, rim_shade(spike, "red", 2))
    angry_eye(im, 21, 17)
    angry_eye(im, 26, 17)
    return im


# ---------------------------------------------------------------- spitter

def spitter():
    """A squat pink lump with a mouth on top that the bullets come out of."""
    im = new(20, 16)
    stamp(im, sphere_shade(ellipse(9.5, 9.5, 9, 6.5), "pink", 9.5, 9.5, 9, 6.5))
    stamp(im, flat(ellipse(9.5, 3.5, 3, 1.4), tone("red", 0)))
    put(im, rect(1, 15, 18, 15), OUTLINE)
    return im


def face(angry):
    """Two eyes and a mouth, drawn over the spitter's body."""
    im = new(9, 6)
    for ex in (1, 5):
        put(im, rect(ex, 1, ex + 2, 2), WHITE)
        put(im, {(ex + 1, 2)}, OUTLINE)
    if angry:
        put(im, {(0, 0), (1, 0), (2, 1), (7, 0), (8, 0), (6, 1)}, OUTLINE)
        put(im, rect(2, 4, 6, 5), OUTLINE)
        put(im, {(3, 4), (5, 4)}, WHITE)
    else:
        put(im, {(3, 5), (4, 5), (5, 5)}, OUTLINE)
    return im


def spit():
    im = new(8, 8)
    stamp(im, sphere_shade(ellipse(3.5, 3.5, 2.8, 2.8), "pink", 3.5, 3.5, 2.8, 2.8))
    return im


# ---------------------------------------------------------------- crawler

def crawler(k):
    """A spiny orange bug with its legs on the surface it crawls on (below,
    at rotation 0) and its eyes toward where it goes (right)."""
    im = new(20, 20)
    for i, lx in enumerate((4, 8, 12, 16)):
        reach = 1 if (i + k) % 2 else 0
        put(im, {(lx - reach, 19), (lx, 18), (lx, 17)}, OUTLINE)
    for a in range(0, 180, 30):
        t = math.radians(a + k * 8)
        sx, sy = 9.5 - 9 * math.cos(t), 10.5 - 9 * math.sin(t)
        put(im, {(int(round(sx)), int(round(sy)))}, tone("yellow", 2))
    stamp(im, sphere_shade(ellipse(9.5, 11, 7.5, 6), "orange", 9.5, 11, 7.5, 6))
    put(im, {(13, 9), (14, 9), (13, 10)}, WHITE)
    put(im, {(14, 10)}, OUTLINE)
    put(im, {(16, 9), (16, 10)}, WHITE)
    return im


# ---------------------------------------------------------------- eyes

EYE_RAMPS = {"Verde": "green", "Rojo": "red", "Azul": "navy"}


def eyeball(ramp):
    """A bloodshot eyeball set in a ring of its kind's colour."""
    im = new(24, 24)
    stamp(im, flat(ellipse(11.5, 11.5, 11, 11), tone(ramp, 1)))
    stamp(im, sphere_shade(ellipse(11.5, 11.5, 8.6, 8.6), "grey", 11.5, 11.5, 8.6, 8.6, bias=0.25), None)
    for (x0, y0, dx, dy) in ((4, 9, 1, 0), (18, 15, -1, 0), (13, 4, 0, 1)):
        put(im, {(x0 + dx * i, y0 + dy * i + (i // 2) * (1 - abs(dy))) for i in range(3)}, tone("red", 2))
    put(im, {(3, 11), (3, 12), (20, 11), (20, 12)}, tone(ramp, 3))
    return im


def shine():
    im = new(24, 24)
    put(im, {(8, 6), (9, 6), (7, 7), (8, 7)}, WHITE)
    put(im, {(15, 16)}, tone("grey", 3, 180))
    return im


def pupil(ramp):
    im = new(8, 8)
    stamp(im, flat(ellipse(3.5, 3.5, 3.4, 3.4), tone(ramp, 2)))
    put(im, rect(3, 3, 4, 4), OUTLINE)
    put(im, {(2, 2)}, tone(ramp, 3))
    return im


def eyelid(closed):
    """The lid comes down over the eye: 0 open, 1 shut."""
    im = new(24, 24)
    edge = -1 + 24 * closed
    lid = {p for p in ellipse(11.5, 11.5, 11, 11) if p[1] <= edge}
    if lid:
        stamp(im, rim_shade(lid, "stone", 2))
    ring = ellipse(11.5, 11.5, 11.6, 11.6) - ellipse(11.5, 11.5, 10.6, 10.6)
    put(im, ring, OUTLINE)
    return im


# ---------------------------------------------------------------- bullets

def orb(size, core, glow):
    im = new(size, size)
    c = (size - 1) / 2
    stamp(im, flat(ellipse(c, c, size / 2 - 0.6, size / 2 - 0.6), tone(glow, 2)))
    stamp(im, flat(ellipse(c, c, size / 2 - 2.2, size / 2 - 2.2), tone(core, 3)), None)
    return im


def make():
    images = [
        img("Spr_Enemy0", [walker(k) for k in range(4)], origin=(16, 16), mask=(3, 2, 28, 31), speed=0.32),
        img("Spr_Enemy1", [patroller(k) for k in range(4)], origin=(16, 16), mask=(4, 4, 27, 31), speed=0.4),
        img("Spr_Enemy2", [spitter()], mask=(0, 2, 19, 15)),
        img("Spr_Enemy2_Face", [face(False)]),
        img("Spr_Enemy2_FaceAngry", [face(True)]),
        img("Spr_Enemy2_Bullet", [spit()], origin=(4, 4), mask=(1, 1, 6, 6)),
        img("Spr_Enemy3", [crawler(k) for k in range(4)], origin=(10, 10), speed=0.2),
        img("Spr_OjoParpado", [eyelid(c) for c in (0, 0.35, 0.7, 1, 0.7, 0.35)], origin=(12, 12)),
        img("Spr_OjoBrillo", [shine()], origin=(12, 12)),
        img("Spr_OjoPupila", [pupil(EYE_RAMPS[n]) for n in ("Verde", "Rojo", "Azul")], origin=(4, 4)),
        img("Spr_BulletTurret", [orb(10, "yellow", "orange")], origin=(5, 5), mask=(2, 2, 7, 7)),
        img("Spr_OjoRojoBullet", [orb(10, "orange", "red")], origin=(5, 5), mask=(2, 2, 7, 7)),
        img("Spr_OjoAzulBullet", [orb(10, "cyan", "purple")], origin=(5, 5), mask=(2, 2, 7, 7)),
        img("Spr_BulletDivisionBlue", [orb(6, "cyan", "purple")], origin=(3, 3), mask=(1, 1, 4, 4)),
    ]
    for name, ramp in EYE_RAMPS.items():
        images.append(img("Spr_Ojo" + name, [eyeball(ramp)], origin=(12, 12), mask=(2, 2, 21, 21)))
    return images
