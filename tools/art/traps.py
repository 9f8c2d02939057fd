"""Traps: saws and their bumpers, spikes, emerging spikes, lava, flame
throwers and their flames, the shock-wave generator and its ring, and the
thunder port. Deadly parts are red, orange and yellow; the harmless bodies
(bumpers, thrower and generator housings, pedestals) are steel and stone."""
import math
import random

from palette import OUTLINE, tone
from pixel import (ellipse, flat, img, new, polygon, put, rect, rim_shade,
                   rounded_rect, sphere_shade, stamp, thick_line)


def glow(im, cx, cy, radius, ramp, index, strength):
    """A soft round glow blended over what is there."""
    px = im.load()
    w, h = im.size
    r, g, b, _ = tone(ramp, index)
    for y in range(max(0, int(cy - radius) - 1), min(h, int(cy + radius) + 2)):
        for x in range(max(0, int(cx - radius) - 1), min(w, int(cx + radius) + 2)):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / radius
            if d >= 1:
                continue
            a = int(255 * strength * (1 - d) ** 2)
            old = px[x, y]
            if old[3] == 0:
                px[x, y] = (r, g, b, a)
            else:
                k = a / 255
                px[x, y] = (round(old[0] + (r - old[0]) * k), round(old[1] + (g - old[1]) * k),
                            round(old[2] + (b - old[2]) * k), old[3])


# ---------------------------------------------------------------- saws

SAW = 48
SAW_TEETH = 10  # not a divisor of 360 / 60, so a 60-degree turn per frame reads as spinning


def saw():
    """A red-toothed blade on a steel disc; one bright streak shows the spin."""
    im = new(SAW, SAW)
    c = (SAW - 1) / 2
    teeth = []
    for k in range(SAW_TEETH):
        a0 = 2 * math.pi * k / SAW_TEETH
        a1 = a0 + 2 * math.pi / SAW_TEETH
        tip = a0 + 0.25 * (a1 - a0)  # hooked teeth lean forward
        teeth += [(c + 17 * math.cos(a0), c + 17 * math.sin(a0)),
                  (c + 23 * math.cos(tip), c + 23 * math.sin(tip)),
                  (c + 17 * math.cos(a1), c + 17 * math.sin(a1))]
    blade = polygon(teeth) | ellipse(c, c, 17.5, 17.5)
    stamp(im, rim_shade(blade, "red", 2))
    disc = ellipse(c, c, 14, 14)
    stamp(im, sphere_shade(disc, "steel", c, c, 14, 14), tone("red", 0))
    streak = {p for p in ellipse(c, c, 12, 12) if abs(math.atan2(p[1] - c, p[0] - c) + 2.2) < 0.28
              and math.hypot(p[0] - c, p[1] - c) > 5}
    put(im, streak, tone("steel", 3))
    ring_pts = {p for p in ellipse(c, c, 9, 9) if math.hypot(p[0] - c, p[1] - c) > 7.5}
    put(im, ring_pts, tone("red", 1))
    stamp(im, sphere_shade(ellipse(c, c, 4, 4), "stone", c, c, 4, 4))
    for k in range(5):
        a = 2 * math.pi * k / 5 + 0.3
        put(im, {(round(c + 6 * math.cos(a)), round(c + 6 * math.sin(a)))}, OUTLINE)
    return im


def saw_bumper():
    """A steel stop with a rubber buffer: where sliding saws turn back."""
    im = new(32, 32)
    stamp(im, rim_shade(rounded_rect(3, 3, 28, 28, 3), "steel", 1))
    stamp(im, rim_shade(rounded_rect(8, 8, 23, 23, 3), "stone", 1))
    for (x, y) in ((5, 5), (26, 5), (5, 26), (26, 26)):
        put(im, {(x, y)}, tone("steel", 3))
    put(im, {(x, 15) for x in range(10, 22)} | {(x, 16) for x in range(10, 22)}, tone("stone", 0))
    return im


# ---------------------------------------------------------------- spikes

def spike_row(im, base, height, width=32, count=4):
    """Red spikes standing on the row `base`, `height` pixels high."""
    if height <= 0:
        return
    step = width / count
    for k in range(count):
        x0 = k * step + 0.5
        tip = (x0 + step / 2 - 0.5, base - height)
        pts = polygon([(x0, base + 1), tip, (x0 + step - 1, base + 1)])
        stamp(im, rim_shade(pts, "red", 2))
        lit = {(x, y) for (x, y) in pts if x < tip[0] and y < base - height * 0.3}
        put(im, lit, tone("orange", 3))


def spike_plate(im, top=28):
    stamp(im, rim_shade(rect(0, top, 31, 31), "stone", 1), None)
    put(im, {(x, top) for x in range(32)}, OUTLINE)
    put(im, {(x, 31) for x in range(32)}, OUTLINE)


def spikes():
    im = new(32, 32)
    spike_row(im, 27, 12)
    spike_plate(im)
    return im


# Heights of the emerging spikes above their plate, frame by frame: down,
# a warning glow in the slots, out fast, held, back slowly.
EMERGE = [0, 0, 0, 0, 0, 0, 2, 7, 12, 14, 14, 14, 11, 8, 5, 2]
EMERGE_WARN = {4: 0.35, 5: 0.7, 6: 1.0}
HARMLESS_BELOW = 4  # spikes lower than this do not cut


def emerging_spikes(k):
    im = new(32, 32)
    h = EMERGE[k]
    spike_row(im, 27, h + 1 if h else 0)
    spike_plate(im)
    if k in EMERGE_WARN:
        for sx in range(4):
            glow(im, sx * 8 + 4, 28.5, 4, "orange", 3, EMERGE_WARN[k])
    for sx in range(4):  # the slots the spikes come out of
        put(im, {(sx * 8 + 3, 29), (sx * 8 + 4, 29)}, OUTLINE)
    return im


def emerging_masks():
    """Out far enough to cut: from two pixels below the tips to the plate."""
    return [[1, 27 - h + 2, 30, 31] if h >= HARMLESS_BELOW else None for h in EMERGE]


# ---------------------------------------------------------------- lava

LAVA_CREST = 8  # the highest row a wave reaches


def lava_texture(im, top, phase):
    px = im.load()
    rng = random.Random(7)
    for y in range(top, 32):
        for x in range(32):
            heat = math.sin((x + phase * 16) / 5.1) + math.sin((x * 0.7 + y * 1.3) / 3.7 + phase * 3)
            idx = 2 if heat > 0.6 else 1
            px[x, y] = tone("orange" if idx == 2 else "red", 2 if idx == 2 else 2)
    for _ in range(10):
        x, y = rng.randrange(32), rng.randrange(max(top + 3, 14), 32)
        put(im, {(x, y), ((x + 1) % 32, y)}, tone("yellow", 2))


def lava_surface(k):
    """The top of a pool: a rolling wave, shifted half a wave on the second frame."""
    im = new(32, 32)
    lava_texture(im, LAVA_CREST, k)
    px = im.load()
    for x in range(32):
        crest = LAVA_CREST + round(1.5 + 1.5 * math.sin(2 * math.pi * (x / 16 + k / 2)))
        for y in range(LAVA_CREST, crest):
            px[x, y] = (0, 0, 0, 0)
        px[x, crest] = tone("yellow", 3)
        px[x, crest + 1] = tone("yellow", 2)
        px[x, crest + 2] = tone("orange", 3)
    return im


def lava_body():
    """Deep lava under the surface; it tiles in both directions."""
    im = new(32, 32)
    px = im.load()
    for y in range(32):
        for x in range(32):
            v = math.sin(2 * math.pi * x / 32 * 2) + math.sin(2 * math.pi * (x + y) / 32 * 3)
            px[x, y] = tone("red", 2) if v < 0.8 else tone("orange", 1)
    rng = random.Random(11)
    for _ in range(4):
        cx, cy = rng.randrange(4, 28), rng.randrange(4, 28)
        stamp(im, flat(ellipse(cx, cy, 1.6, 1.6), tone("orange", 2)), None)
        put(im, {(cx - 1, cy - 1)}, tone("yellow", 3))
    return im


# ---------------------------------------------------------------- flame throwers

def thrower_body(im, ramp):
    """A squat steel housing with the nozzle pointing right (angle 0)."""
    stamp(im, rim_shade(rounded_rect(4, 6, 21, 25, 3), "steel", 1))
    stamp(im, rim_shade(rect(21, 11, 29, 20), "stone", 2))
    stamp(im, rim_shade(rect(27, 10, 30, 21), "steel", 2))
    put(im, {(30, y) for y in range(12, 20)}, tone("orange", 2))
    put(im, {(31, y) for y in range(13, 19)}, tone("yellow", 3))
    stamp(im, sphere_shade(ellipse(12.5, 15.5, 4, 4), ramp, 12.5, 15.5, 4, 4))


def turn_arrow(im, clockwise):
    """An arrow round the housing, pointing the way it turns on screen."""
    cx, cy, r = 12.5, 15.5, 7
    pts = set()
    for i in range(0, 200):
        a = math.radians(40 + i * 1.2)
        pts.add((round(cx + r * math.cos(a)), round(cy - r * math.sin(a))))
    put(im, pts, tone("yellow", 3))
    end = math.radians(40 + (0 if clockwise else 239))
    ex, ey = cx + r * math.cos(end), cy - r * math.sin(end)
    sign = -1 if clockwise else 1
    tang = (-math.sin(end) * sign, -math.cos(end) * sign)
    head = polygon([(ex + tang[0] * 3, ey + tang[1] * 3), (ex + 2.2 * math.cos(end), ey - 2.2 * math.sin(end)),
                    (ex - 2.2 * math.cos(end), ey + 2.2 * math.sin(end))])
    put(im, head, tone("yellow", 3))


def flame_thrower(turning=None):
    im = new(32, 32)
    thrower_body(im, "red" if turning is None else "orange")
    if turning is not None:
        turn_arrow(im, turning == "cw")
    return im


FLAME = 32
# Radius and colours of the flame puff, frame by frame: a white-hot spark
# swells into orange fire, reddens and ends as smoke.
FLAME_FRAMES = [(5, "yellow", "yellow"), (7, "yellow", "orange"), (9, "orange", "orange"),
                (10, "orange", "red"), (10, "red", "red"), (9, "red", "red"),
                (8, "stone", "red"), (6, "stone", "stone")]
FLAME_SMOKE_FROM = 6  # frames from here on are smoke and harmless


def flame(k):
    im = new(FLAME, FLAME)
    r, core, rim = FLAME_FRAMES[k]
    c = (FLAME - 1) / 2
    rng = random.Random(100 + k)
    pts = set()
    for y in range(FLAME):
        for x in range(FLAME):
            a = math.atan2(y - c, x - c)
            edge = r * (1 + 0.18 * math.sin(5 * a + k * 1.7) + 0.1 * math.sin(9 * a + k))
            if math.hypot(x - c, y - c) <= edge:
                pts.add((x, y))
    alpha = 255 if k < FLAME_SMOKE_FROM else (170 if k == FLAME_SMOKE_FROM else 110)
    cols = {}
    for (x, y) in pts:
        d = math.hypot(x - c, y - c) / max(1, r)
        ramp = core if d < 0.55 else rim
        idx = 3 if d < 0.35 else 2 if d < 0.75 else 1
        cols[(x, y)] = tone(ramp, idx, alpha)
    stamp(im, cols, None)
    if k < FLAME_SMOKE_FROM:
        for _ in range(3):
            x, y = rng.randrange(int(c - r / 2), int(c + r / 2) + 1), rng.randrange(int(c - r / 2), int(c + r / 2) + 1)
            put(im, {(x, y)}, tone("yellow", 3))
    return im


def flame_masks():
    """A box a little inside the fire; smoke does not burn."""
    out = []
    for k, (r, _, _) in enumerate(FLAME_FRAMES):
        if k >= FLAME_SMOKE_FROM:
            out.append(None)
            continue
        h = max(2, round(r * 0.75))
        out.append([16 - h, 16 - h, 15 + h, 15 + h])
    return out


# ---------------------------------------------------------------- shock waves

WAVE = 320
WAVE_RADIUS = 158  # outer edge of the ring at scale 1; the wave's own code uses it


def shock_generator():
    """A stone base with a steel dome and a red pulse core."""
    im = new(32, 32)
    stamp(im, rim_shade(rounded_rect(2, 22, 29, 30, 2), "stone", 2))
    dome = {p for p in ellipse(15.5, 22, 11, 10) if p[1] <= 22}
    stamp(im, sphere_shade(dome, "steel", 15.5, 22, 11, 10))
    stamp(im, sphere_shade(ellipse(15.5, 17, 4, 4), "red", 15.5, 17, 4, 4))
    glow(im, 15.5, 17, 7, "orange", 3, 0.5)
    for x in (6, 12, 19, 25):
        put(im, {(x, 26)}, tone("steel", 3))
    return im


def shock_ring():
    """The ring of a shock wave: a bright leading edge fading inward."""
    im = new(WAVE, WAVE)
    px = im.load()
    c = (WAVE - 1) / 2
    band = 26
    for y in range(WAVE):
        for x in range(WAVE):
            d = math.hypot(x - c, y - c)
            if d > WAVE_RADIUS or d < WAVE_RADIUS - band:
                continue
            t = (WAVE_RADIUS - d) / band  # 0 at the edge, 1 inside
            if t < 0.12:
                col = tone("yellow", 3, 255)
            elif t < 0.3:
                col = tone("orange", 3, 235)
            elif t < 0.6:
                col = tone("orange", 2, int(200 * (1 - t) + 40))
            else:
                col = tone("red", 2, int(160 * (1 - t)))
            px[x, y] = col
    return im


# ---------------------------------------------------------------- thunder port

PORT_FRAMES = 13  # 0..11 charging, 12 charged (held while it can strike)


def thunder_port(k):
    """A stone pedestal with a steel coil and a glass orb that fills with charge;
    its lamp turns from orange to red when charged."""
    im = new(32, 32)
    charge = k / (PORT_FRAMES - 1)
    stamp(im, rim_shade(rounded_rect(5, 24, 26, 31, 2), "stone", 2))
    stamp(im, rim_shade(rect(11, 12, 20, 24), "steel", 1))
    for y in (14, 17, 20, 23):
        put(im, {(x, y) for x in range(11, 21)}, tone("orange", 1))
    orb_ramp = "navy" if charge < 0.5 else "cyan"
    stamp(im, sphere_shade(ellipse(15.5, 6.5, 6, 6), orb_ramp, 15.5, 6.5, 6, 6, bias=charge * 0.4))
    glow(im, 15.5, 6.5, 4 + 9 * charge, "cyan", 3, 0.25 + 0.6 * charge)
    lamp = "red" if k == PORT_FRAMES - 1 else "orange"
    put(im, {(15, 27), (16, 27), (15, 28), (16, 28)}, tone(lamp, 3 if k == PORT_FRAMES - 1 else 1))
    rng = random.Random(300 + k)
    arcs = 0 if charge < 0.4 else 1 if charge < 0.8 else 3
    for _ in range(arcs):
        a = rng.uniform(0, 2 * math.pi)
        x, y = 15.5 + 6 * math.cos(a), 6.5 + 6 * math.sin(a)
        for _ in range(4):
            nx, ny = x + rng.uniform(-2.5, 2.5), y + rng.uniform(-2.5, 2.5)
            put(im, thick_line(round(x), round(y), round(nx), round(ny), 0), tone("cyan", 3))
            x, y = nx, ny
    return im


def make():
    return [
        img("Spr_Sierra", [saw()], origin=(24, 24), mask=[12, 12, 35, 35]),
        img("Spr_SierraCollider", [saw_bumper()]),
        img("Spr_Pinchos", [spikes()], mask=[1, 17, 30, 31]),
        img("Spr_PinchosSalir", [emerging_spikes(k) for k in range(len(EMERGE))], speed=0.2,
            mask=[1, 15, 30, 31], masks=emerging_masks()),
        img("Spr_LavaUP", [lava_surface(k) for k in range(2)], mask=[0, LAVA_CREST, 31, 31], speed=0.05),
        img("Spr_Lava", [lava_body()]),
        img("Spr_FlameThrower", [flame_thrower()], origin=(16, 16)),
        img("Spr_FlameThrowerRotative", [flame_thrower("ccw")], origin=(16, 16)),
        img("Spr_FlameThrowerRotativeInv", [flame_thrower("cw")], origin=(16, 16)),
        img("Spr_Flame", [flame(k) for k in range(len(FLAME_FRAMES))], origin=(16, 16), speed=0.38,
            mask=[6, 6, 25, 25], masks=flame_masks()),
        img("Spr_GeneradorOndaExplosiva", [shock_generator()], origin=(16, 16)),
        img("Spr_OndaExplosiva", [shock_ring()], origin=(WAVE // 2, WAVE // 2)),
        img("Spr_ThunderPort", [thunder_port(k) for k in range(PORT_FRAMES)], origin=(16, 16), speed=0.12),
    ]
