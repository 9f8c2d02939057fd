"""Shooting traps: arrow shooter and arrow, missile launcher, missile and its
smoke, laser turret and its tip light, acid gun, acid drop and puddle.

The shooters' bodies are harmless to touch, but the arrow shooter and the
missile launcher look like they fire: a hot red body with an angry face and
the tip of what they shoot showing in the muzzle or the hatch; what they
shoot is drawn in hot reds, oranges and an acid yellow."""
import math

from palette import OUTLINE, tone
from pixel import (ellipse, flat, img, new, polygon, put, rect, rim_shade, rounded_rect,
                   sphere_shade, stamp, thick_line)


# ---------------------------------------------------------------- arrows

def angry_eyes(im, cy):
    """Two slanted eyes looking out of a 32-px body, centred on row cy."""
    for cx, lean in ((10, 1), (21, -1)):
        eye = rect(cx - 3, cy - 1, cx + 3, cy + 2)
        put(im, eye, tone("cream", 3))
        put(im, rect(cx - 1, cy, cx + 1, cy + 2), OUTLINE)
        brow = {(cx + d, cy - 2 + (d * lean + 3) // 3) for d in range(-4, 5)}
        put(im, brow, OUTLINE)


def arrow_shooter():
    """A red block glaring out of two slanted eyes, an arrow's hot tip in
    the dark muzzle on top: at rotation 0 it shoots straight up."""
    im = new(32, 32)
    stamp(im, rim_shade(rounded_rect(1, 3, 30, 30, 3), "red", 1))
    band = rect(2, 24, 29, 27)
    stamp(im, {p: tone("yellow", 2) if ((p[0] + p[1]) // 3) % 2 else OUTLINE for p in band}, None)
    angry_eyes(im, 14)
    stamp(im, flat(rect(11, 0, 20, 7), tone("stone", 1)))
    put(im, rect(13, 0, 18, 6), OUTLINE)
    stamp(im, flat(polygon([(13.5, 6), (15.5, 0.5), (17.5, 6)]), tone("orange", 3)), None)
    put(im, {(4, 6), (27, 6), (4, 29), (27, 29)}, tone("red", 3))
    return im


def arrow():
    """An arrow pointing right: red fletching, wooden shaft, hot tip."""
    im = new(24, 7)
    stamp(im, flat(rect(3, 3, 18, 3), tone("brown", 3)), tone("brown", 0))
    stamp(im, flat(polygon([(17, 0), (23.5, 3.5), (17, 7)]), tone("orange", 2)))
    put(im, {(18, 3), (19, 3), (20, 3)}, tone("yellow", 3))
    for x in (1, 3, 5):
        put(im, {(x, 1), (x + 1, 2), (x, 5), (x + 1, 4)}, tone("red", 2))
    return im


# ---------------------------------------------------------------- missiles

def launcher(k):
    """A red box with an angry face, a missile's nose in its open hatch and
    a blinking warning lamp."""
    im = new(32, 32)
    stamp(im, rim_shade(rect(2, 10, 29, 31), "red", 1))
    stamp(im, rim_shade(rect(6, 5, 25, 10), "steel", 2))
    put(im, rect(9, 5, 22, 7), OUTLINE)
    stamp(im, flat(polygon([(12, 8), (16, 2.5), (20, 8)]), tone("red", 3)), OUTLINE)
    stripes = rect(3, 26, 28, 29)
    stamp(im, {p: tone("yellow", 2) if ((p[0] + p[1]) // 3) % 2 else OUTLINE for p in stripes}, None)
    angry_eyes(im, 17)
    lamp = [tone("yellow", 3), tone("yellow", 2), tone("orange", 1), tone("yellow", 2)][k]
    stamp(im, flat(ellipse(16, 22, 1.6, 1.6), lamp))
    return im


def missile(k):
    """A missile pointing right with a flickering flame behind it."""
    im = new(20, 10)
    flame = polygon([(0, 5), (5, 2), (5, 8)]) if k == 0 else polygon([(1.5, 5), (5, 3), (5, 7)])
    stamp(im, {p: tone("yellow", 3) if abs(p[1] - 4.5) < 1 else tone("orange", 2) for p in flame}, None)
    stamp(im, rim_shade(rect(5, 3, 14, 6), "steel", 2))
    stamp(im, flat(polygon([(14, 2), (19.5, 5), (14, 8)]), tone("red", 2)))
    put(im, {(6, 2), (7, 2), (6, 7), (7, 7)}, tone("red", 1))
    return im


def smoke_puff():
    """A soft white puff; the game tints it grey."""
    im = new(12, 12)
    for (x, y) in ellipse(5.5, 5.5, 5.2, 5.2):
        d = math.hypot(x - 5.5, y - 5.5) / 5.2
        im.putpixel((x, y), (255, 255, 255, int(230 * (1 - d * d))))
    return im


# ---------------------------------------------------------------- laser

def laser_turret():
    """A round steel head with its red lens on the barrel, pointing right."""
    im = new(20, 20)
    stamp(im, rim_shade(rect(9, 7, 18, 12), "steel", 2))
    stamp(im, sphere_shade(ellipse(9.5, 9.5, 7.5, 7.5), "steel", 9.5, 9.5, 7.5, 7.5))
    stamp(im, flat(ellipse(9.5, 9.5, 3, 3), tone("red", 1)))
    put(im, {(16, 9), (17, 9), (16, 10), (17, 10)}, tone("red", 3))
    put(im, {(9, 8), (10, 8)}, tone("red", 3))
    return im


def laser_light():
    """Only its size matters: the tip light is never drawn."""
    im = new(8, 8)
    stamp(im, flat(ellipse(3.5, 3.5, 3.5, 3.5), tone("red", 3)), None)
    return im


# ---------------------------------------------------------------- acid

def acid_gun():
    """A stone mount with a tank of glowing acid and a barrel to the right;
    the muzzle is 13 pixels right of and 3 above the centre."""
    im = new(28, 20)
    stamp(im, rim_shade(rect(2, 12, 21, 19), "stone", 2))
    stamp(im, rim_shade(rect(14, 5, 26, 9), "steel", 2))
    stamp(im, sphere_shade(ellipse(9, 8, 6.5, 6.5), "yellow", 9, 8, 6.5, 6.5))
    put(im, {(7, 5), (8, 5), (7, 6)}, tone("green", 3))
    put(im, rect(25, 6, 26, 8), tone("yellow", 2))
    return im


def acid_drop():
    """A drop flying right: round front, thin tail."""
    im = new(8, 8)
    stamp(im, sphere_shade(ellipse(4.5, 3.5, 2.6, 2.4), "yellow", 4.5, 3.5, 2.6, 2.4))
    put(im, {(1, 3), (0, 3)}, tone("yellow", 1))
    return im


def acid_puddle():
    """A low bubbling puddle; its bottom row is the surface it lies on."""
    im = new(24, 6)
    body = ellipse(11.5, 5, 11.4, 3.6) - rect(0, 6, 23, 9)
    stamp(im, rim_shade(body, "yellow", 2), tone("orange", 0))
    put(im, {(6, 3), (7, 3), (15, 2), (16, 2), (19, 4)}, tone("yellow", 3))
    put(im, {(10, 4), (13, 4)}, tone("green", 3))
    return im


# ---------------------------------------------------------------- glass

def glass_block():
    """A pane of thick glass: solid to walk on, clear to a laser beam."""
    im = new(32, 32)
    sky = tone("cyan", 3)
    for (x, y) in rect(1, 1, 30, 30):
        im.putpixel((x, y), (sky[0], sky[1], sky[2], 90))
    frame = rect(0, 0, 31, 31) - rect(2, 2, 29, 29)
    put(im, frame, tone("steel", 1))
    put(im, {(0, 0), (31, 0), (0, 31), (31, 31)}, OUTLINE)
    put(im, thick_line(6, 20, 16, 6, 0), tone("grey", 3, 200))
    put(im, thick_line(11, 24, 21, 10, 0), tone("grey", 3, 140))
    put(im, {(25, 5), (26, 5), (26, 6)}, tone("grey", 3))
    return im


def make():
    return [
        img("Spr_ArrowShooter", [arrow_shooter()], origin=(16, 16), mask=(1, 1, 30, 30)),
        img("Spr_Arrow", [arrow()], origin=(12, 3), mask=(6, 1, 23, 5)),
        img("Spr_MisilLauncher", [launcher(k) for k in range(4)], origin=(16, 16), mask=(2, 5, 29, 31),
            speed=0.3),
        img("Spr_Misil", [missile(k) for k in range(2)], origin=(10, 5), mask=(5, 2, 19, 7), speed=0.5),
        img("Spr_SmokePuff", [smoke_puff()], origin=(6, 6)),
        img("Spr_Laser", [laser_turret()], origin=(10, 10), mask=(2, 2, 17, 17)),
        img("Spr_LightLaserSource", [laser_light()], origin=(4, 4)),
        img("Spr_AcidGun", [acid_gun()], origin=(14, 10), mask=(2, 2, 26, 19)),
        img("Spr_AcidGun_Bullet", [acid_drop()], origin=(4, 4), mask=(2, 1, 6, 6)),
        img("Spr_AcidGun_Residuo", [acid_puddle()], origin=(12, 5), mask=(1, 2, 22, 5)),
        img("Spr_BlockTransparent", [glass_block()]),
    ]
