"""Chapter-1 world: ground tiles and blocks, parallax backgrounds, checkpoint
flags, floor zones, crates, decorations and particles-free level props."""
import math
import random

from palette import OUTLINE, RAMPS, tone
from pixel import (bayer, ellipse, flat, img, line, new, polygon, put, rect,
                   rim_shade, rounded_rect, sphere_shade, stamp, thick_line,
                   upscale)


def dirt_texture(seed, w=32, h=32, ramp="dirt"):
    """Earth with speckles and a few pebbles, deterministic per seed."""
    rng = random.Random(seed)
    im = new(w, h)
    px = im.load()
    base = tone(ramp, 2)
    for y in range(h):
        for x in range(w):
            px[x, y] = base
    for _ in range(w * h // 14):
        x, y = rng.randrange(w), rng.randrange(h)
        px[x, y] = tone(ramp, rng.choice((1, 1, 3)))
        if rng.random() < 0.3 and x + 1 < w:
            px[x + 1, y] = tone(ramp, 1)
    for _ in range(2 + w * h // 600):
        cx, cy = rng.randrange(3, w - 3), rng.randrange(3, h - 3)
        pts = ellipse(cx + 0.5, cy, rng.choice((2.0, 2.6)), 1.4)
        stamp(im, rim_shade(pts, "stone", 2), tone(ramp, 0))
    return im


# ---------------------------------------------------------------- tiles

GRASS_DEPTH = 6


def grass_top(im, seed, x0=0, x1=31):
    """Grass band over the top rows, with blades hanging over the dirt."""
    rng = random.Random(seed)
    px = im.load()
    for x in range(x0, x1 + 1):
        drip = GRASS_DEPTH + (1 if (x * 7 + seed) % 5 == 0 else 0) + (2 if (x * 13 + seed) % 11 == 0 else 0)
        for y in range(0, drip):
            px[x, y] = tone("green", 2 if y > 1 else 3)
        px[x, 0] = OUTLINE
        px[x, drip] = tone("green", 0)
        if drip < 31:
            px[x, drip + 1] = tone("dirt", 1)
    for _ in range(6):
        x = rng.randrange(x0 + 1, x1)
        px[x, rng.randrange(2, 4)] = tone("green", 1)


def carve_corner(im, corner, r=3):
    """Round an outer corner: clear pixels outside a quarter circle and outline it."""
    w, h = im.size
    px = im.load()
    cx = r if "l" in corner else w - 1 - r
    cy = r if "t" in corner else h - 1 - r
    for y in range(h):
        for x in range(w):
            inx = (x < cx) if "l" in corner else (x > cx)
            iny = (y < cy) if "t" in corner else (y > cy)
            if inx and iny:
                d = math.hypot(x - cx, y - cy)
                if d > r + 0.3:
                    px[x, y] = (0, 0, 0, 0)
                elif d > r - 0.7:
                    px[x, y] = OUTLINE


def edge(im, side):
    """Dark outline plus a shaded rim along one exposed side."""
    w, h = im.size
    px = im.load()
    for i in range(w if side in "tb" else h):
        if side == "l":
            px[0, i], px[1, i] = OUTLINE, tone("dirt", 3)
        elif side == "r":
            px[w - 1, i], px[w - 2, i] = OUTLINE, tone("dirt", 1)
        elif side == "b":
            px[i, h - 1], px[i, h - 2], px[i, h - 3] = OUTLINE, tone("dirt", 0), tone("dirt", 1)


def ground_tile(seed, top=False, bottom=False, left=False, right=False, inner=None):
    im = dirt_texture(seed)
    if left:
        edge(im, "l")
    if right:
        edge(im, "r")
    if bottom:
        edge(im, "b")
    if top:
        grass_top(im, seed)
        px = im.load()
        if left:
            for y in range(0, GRASS_DEPTH + 2):
                px[0, y] = OUTLINE
        if right:
            for y in range(0, GRASS_DEPTH + 2):
                px[31, y] = OUTLINE
    for corner in ("tl", "tr", "bl", "br"):
        sides = {"t": top, "b": bottom, "l": left, "r": right}
        if sides[corner[0]] and sides[corner[1]]:
            carve_corner(im, corner)
    if inner:
        inner_corner(im, inner)
    return im


def inner_corner(im, corner):
    """A notch where the diagonal neighbour is open: small grassy/dark corner."""
    px = im.load()
    w, h = im.size
    for dy in range(4):
        for dx in range(4 - dy):
            x = dx if "l" in corner else w - 1 - dx
            y = dy if "t" in corner else h - 1 - dy
            if dx + dy == 3:
                px[x, y] = OUTLINE
            elif dx + dy < 3:
                px[x, y] = (0, 0, 0, 0)
    if "t" in corner:
        for dx in range(6):
            x = dx if "l" in corner else w - 1 - dx
            for y in range(1, 3):
                if px[x, y][3] and px[x, y] != OUTLINE:
                    px[x, y] = tone("green", 2)


def platform_tile(seed, left=False, right=False):
    im = new(32, 32)
    body = rect(0, 0, 31, 13)
    if left:
        body = {p for p in body if not (p[0] < 4 and p[1] > 9 - p[0] + 4)}
    if right:
        body = {p for p in body if not (p[0] > 27 and p[1] > 9 - (31 - p[0]) + 4)}
    tex = dirt_texture(seed + 99).load()
    px = im.load()
    for (x, y) in body:
        px[x, y] = tex[x, y]
    for (x, y) in body:
        below = (x, y + 1) not in body
        side = (x - 1, y) not in body and left or (x + 1, y) not in body and right
        if below or side or y == 0:
            px[x, y] = OUTLINE
        elif (x, y + 2) not in body:
            px[x, y] = tone("dirt", 0)
    grass_top(im, seed, 0 if not left else 1, 31 if not right else 30)
    if left:
        carve_corner(im, "tl", 2)
    if right:
        carve_corner(im, "tr", 2)
    # A ledge stands out from the bushes behind it: a bright rim along its
    # grass and a soft shadow under it.
    for x in range(1 if left else 0, 31 if right else 32):
        if px[x, 1][3] and px[x, 1] != OUTLINE:
            px[x, 1] = tone("yellow", 3)
        for y, alpha in ((14, 150), (15, 100), (16, 60)):
            if (x, y - 1) in body and not px[x, y][3]:
                px[x, y] = (20, 12, 8, alpha)
    return im


def tiles():
    T = []
    T.append(ground_tile(1, top=True, left=True))                 # 0 top-left
    T.append(ground_tile(2, top=True))                            # 1 top
    T.append(ground_tile(3, top=True, right=True))                # 2 top-right
    T.append(ground_tile(4, left=True))                           # 3 left
    T.append(ground_tile(5))                                      # 4 fill
    T.append(ground_tile(6, right=True))                          # 5 right
    T.append(ground_tile(7, bottom=True, left=True))              # 6 bottom-left
    T.append(ground_tile(8, bottom=True))                         # 7 bottom
    T.append(ground_tile(9, bottom=True, right=True))             # 8 bottom-right
    T.append(ground_tile(10, inner="tl"))                         # 9 inner top-left
    T.append(ground_tile(11, inner="tr"))                         # 10 inner top-right
    T.append(ground_tile(12, inner="bl"))                         # 11 inner bottom-left
    T.append(ground_tile(13, inner="br"))                         # 12 inner bottom-right
    T.append(platform_tile(14, left=True))                        # 13 platform left
    T.append(platform_tile(15))                                   # 14 platform middle
    T.append(platform_tile(16, right=True))                       # 15 platform right
    return T


def pit_shadow(deep):
    """A pit's fall into shadow: the top frame darkens downward (dithered)
    from the rim, the deep frame is dark earth; whatever is behind the pit
    (the green hills) no longer shows through it."""
    im = new(32, 32)
    px = im.load()
    dark, darker = tone("dirt", 0), (26, 15, 11, 255)
    for y in range(32):
        for x in range(32):
            if deep:
                px[x, y] = darker if bayer(x, y) < 0.75 else dark
            elif (y + 1) / 32.0 > bayer(x, y) * 0.9:
                px[x, y] = dark if y < 20 or bayer(x, y) < 0.5 else darker
    return im


def blocks():
    frames = []
    for seed in range(4):
        im = dirt_texture(200 + seed)
        px = im.load()
        for i in range(32):
            px[i, 0] = px[0, i] = tone("dirt", 3)
            px[i, 31] = px[31, i] = tone("dirt", 0)
            px[i, 30] = tone("dirt", 1)
            px[30, i] = tone("dirt", 1)
        if seed == 1:
            root = line(4, 8, 12, 14) | line(12, 14, 20, 12)
            stamp(im, flat(root, tone("brown", 1)), None)
        if seed == 3:
            stamp(im, rim_shade(ellipse(20, 20, 4, 3), "stone", 2), tone("dirt", 0))
        frames.append(im)
    return frames


# ---------------------------------------------------------------- backgrounds

def sky():
    w, h = 640, 360
    im = new(w, h)
    px = im.load()
    cols = RAMPS["sky"]
    for y in range(h):
        v = 3.0 * y / (h - 1)
        band = min(2, int(v))
        frac = min(1.0, max(0.0, (v - band - 0.5) * 2))
        for x in range(w):
            # solid bands that dither into the next colour over their lower half
            px[x, y] = cols[band + 1] if bayer(x, y) < frac else cols[band]
    return upscale(im, 2)


def periodic(x, w, waves):
    return sum(a * math.sin(2 * math.pi * (k * x / w) + ph) for (a, k, ph) in waves)


def ridge(w, base_y, waves, peaks):
    top = []
    for x in range(w):
        y = base_y + periodic(x, w, waves)
        for (pxc, ph, pw) in peaks or ():
            d = min(abs(x - pxc), w - abs(x - pxc))
            y = min(y, base_y - ph + d * (ph / pw))
        top.append(y)
    return top


def hills_layer(ramp, base_y, waves, seed, trees=(), pines=(), snow=False, peaks=None):
    """A tileable ridge (the height repeats every `w` pixels), drawn half size."""
    w, h = 320, 360
    im = new(w, h)
    px = im.load()
    cols = RAMPS[ramp]
    ftop = ridge(w, base_y, waves, peaks)
    top = [round(t) for t in ftop]
    for x in range(w):
        d = (ftop[(x + 1) % w] - ftop[x - 1]) / 2
        for y in range(max(0, top[x]), h):
            depth = y - top[x]
            idx = 2
            if peaks and y < base_y + 12 and d > 0.15 and bayer(x, y) < min(1.0, (d - 0.15) * 3):
                idx = 1
            if not peaks and depth > 40 and bayer(x, y) < min(1.0, (depth - 40) / 40):
                idx = 1  # contour-following shade deeper in the hill
            if depth <= 1 and d <= 0.3:
                idx = 3
            if snow and top[x] < base_y - 28 and depth < 6 + (x * 7) % 4:
                idx = 3 if d <= 0.15 else 2
            px[x, y] = cols[idx]
        if top[x] - 1 >= 0:
            px[x, top[x] - 1] = cols[0]
    rng = random.Random(seed)
    for r in trees:
        x = rng.randrange(w)
        cy = top[x] - r + 2
        for dx in (-w, 0, w):
            crown = ellipse(x + dx, cy, r, r * 0.9) | ellipse(x + dx - r * 0.7, cy + r * 0.35, r * 0.65, r * 0.55)
            trunk = rect(x + dx - 1, round(cy + r * 0.6), x + dx + 1, top[x] + 2)
            stamp(im, rim_shade(trunk, "brown", 1), cols[0])
            stamp(im, sphere_shade(crown, ramp, x + dx, cy, r, r), cols[0])
    for hgt in pines:
        x = rng.randrange(w)
        for dx in (-w, 0, w):
            tri = set()
            for k in range(3):
                y0 = top[x] + 2 - k * hgt * 0.28
                half = hgt * 0.32 * (1 - k * 0.22)
                tri |= polygon([(x + dx - half, y0), (x + dx + 0.5, y0 - hgt * 0.5), (x + dx + half + 1, y0)])
            stamp(im, rim_shade(tri, ramp, 1), cols[0])
    return upscale(im, 2)


def backgrounds():
    out = [img("Spr_BG_C1_0", [sky()])]
    near = hills_layer("green", 285, [(12, 1, 0.3), (6, 3, 1.2), (2, 7, 2.0)], 7,
                       trees=(12, 9, 14, 8, 11, 10), pines=(30, 24, 34, 22))
    mid = hills_layer("hill", 240, [(16, 2, 0.8), (7, 3, 2.5), (2, 9, 0.1)], 8,
                      trees=(6, 5, 7, 5, 6), pines=(16, 20, 14, 18, 12))
    far = hills_layer("far", 215, [(6, 2, 0.0), (4, 5, 1.0), (2, 13, 0.5), (1.5, 23, 1.3)], 9, snow=True,
                      peaks=[(40, 80, 60), (150, 60, 50), (240, 95, 70)])
    out.append(img("Spr_BG_C1_1", [near]))
    out.append(img("Spr_BG_C1_2", [mid]))
    out.append(img("Spr_BG_C1_3", [far]))
    return out


# ---------------------------------------------------------------- props

def checkpoint_pole(im):
    stamp(im, rim_shade(rect(6, 3, 7, 28), "steel", 2))
    stamp(im, rim_shade(ellipse(6.5, 2.5, 1.5, 1.5), "yellow", 2))
    stamp(im, rim_shade(rounded_rect(2, 28, 11, 31, 1), "stone", 2))


def checkpoint_off():
    im = new(32, 32)
    checkpoint_pole(im)
    flag = polygon([(8, 4), (13, 4), (12.5, 14), (10, 17), (8, 16)])
    stamp(im, rim_shade(flag, "red", 1))
    return im


def checkpoint_on(k, n=6):
    im = new(32, 32)
    checkpoint_pole(im)
    pts = {}
    for x in range(8, 24):
        t = (x - 8) / 15
        off = round(math.sin(2 * math.pi * (k / n) - t * 4.0) * 2 * t)
        for y in range(4 + off, 13 + off - round(2 * t)):
            idx = 2 if (x + k) % 8 < 5 else 3
            if y >= 11 + off - round(2 * t):
                idx = 1
            pts[(x, y)] = tone("green", idx)
    stamp(im, pts)
    return im


def respawn_ring():
    im = new(32, 32)
    px = im.load()
    for y in range(32):
        for x in range(32):
            d = math.hypot(x - 15.5, y - 15.5)
            if 10.5 <= d <= 12.5:
                a = 200 if 11 <= d <= 12 else 110
                px[x, y] = tone("cyan", 3, a)
            elif d < 10.5:
                px[x, y] = tone("cyan", 2, int(70 * (d / 10.5) ** 2))
    return im


def crate(n=32):
    """A wooden crate n pixels square (32 small, 64 large)."""
    im = new(n, n)
    e = n - 2  # inner edge
    stamp(im, rim_shade(rect(1, 1, e, e), "brown", 2))
    px = im.load()
    for i in range(1, n - 1):
        for y in (n * 9 // 32, n * 20 // 32):
            px[i, y] = tone("brown", 0)
    t = 3 if n <= 32 else 5  # frame thickness
    frame = rect(1, 1, e, t) | rect(1, n - 1 - t, e, e) | rect(1, 1, t, e) | rect(n - 1 - t, 1, e, e)
    stamp(im, rim_shade(frame, "brown", 3), None)
    brace = thick_line(t + 2, n - 1 - t - 2, n - 1 - t - 2, t + 2, 1 if n <= 32 else 2)
    stamp(im, rim_shade(brace, "brown", 3), tone("brown", 0))
    nails = {(2, 2), (n - 3, 2), (2, n - 3), (n - 3, n - 3)}
    put(im, nails, tone("steel", 3))
    stamp(im, {}, None)
    for x in range(n):
        px[x, 0] = px[x, n - 1] = OUTLINE
        px[0, x] = px[n - 1, x] = OUTLINE
    return im


def oil():
    im = new(32, 32)
    px = im.load()
    for y in range(32):
        for x in range(32):
            wave = math.sin(x / 5.0 + y / 9.0)
            idx = 1 if wave > 0.2 else 0
            px[x, y] = tone("oil", idx, 235)
    for (x0, y0, ln) in ((4, 5, 8), (16, 12, 6), (8, 22, 10), (22, 25, 5)):
        put(im, {(x, y0) for x in range(x0, x0 + ln)}, tone("oil", 2, 245))
        put(im, {(x0 + 1, y0 - 1), (x0 + 2, y0 - 1)}, tone("oil", 3, 250))
    stamp(im, rim_shade(ellipse(24, 6, 1.5, 1.5), "oil", 2), None)
    return im


def tint_zone(ramp, alpha, symbol):
    im = new(32, 32)
    px = im.load()
    for y in range(32):
        for x in range(32):
            edge = x in (0, 31) or y in (0, 31)
            px[x, y] = tone(ramp, 0, 220) if edge else tone(ramp, 2, alpha)
    symbol(im)
    return im


def slow_symbol(im):
    for y0 in (9, 16, 23):
        pts = {(x, y0 + round(math.sin(x / 2.5) * 1.5)) for x in range(5, 27)}
        put(im, pts, tone("cyan", 3, 220))


def boost_symbol(im):
    for x0 in (6, 15):
        chevron = thick_line(x0, 8, x0 + 7, 16, 0) | thick_line(x0 + 7, 16, x0, 24, 0)
        chevron |= {(x + 1, y) for (x, y) in chevron} | {(x + 2, y) for (x, y) in chevron}
        stamp(im, flat(chevron, tone("yellow", 3, 240)), tone("orange", 0, 230))


def camera_box():
    im = new(96, 96)
    px = im.load()
    for i in range(96):
        if (i // 4) % 2 == 0:
            for (x, y) in ((i, 0), (i, 95), (0, i), (95, i)):
                px[x, y] = tone("grey", 3, 90)
    stamp(im, flat(rounded_rect(40, 42, 55, 53, 2), tone("grey", 3, 90)), None)
    stamp(im, flat(ellipse(47.5, 47.5, 3, 3), tone("grey", 1, 90)), None)
    stamp(im, flat(rect(43, 40, 47, 41), tone("grey", 3, 90)), None)
    return im


def camera_turn():
    im = new(32, 32)
    px = im.load()
    for y in range(32):
        for x in range(32):
            dx, dy = x - 15.5, y - 15.5
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            arm = math.sin(a * 2 + r / 2.2)
            if r < 15:
                px[x, y] = tone("purple", 3 if arm > 0.6 else 2, 150 if arm > 0.6 else 70)
    return im


def missing():
    im = new(16, 16)
    px = im.load()
    for y in range(16):
        for x in range(16):
            px[x, y] = (255, 0, 255, 255) if (x // 4 + y // 4) % 2 == 0 else (0, 0, 0, 255)
    return im


# ---------------------------------------------------------------- decorations

def small_rock(k):
    im = new(16, 8)
    shapes = [[(6, 5, 3.5, 2.2), (11, 6, 2.2, 1.4)], [(8, 5, 4.5, 2.4)], [(5, 6, 2.5, 1.5), (10, 5, 3.2, 2.4)]]
    for (cx, cy, rx, ry) in shapes[k]:
        pts = {q for q in ellipse(cx, cy, rx, ry) if q[1] <= 6}
        stamp(im, sphere_shade(pts, "stone", cx, cy, rx, ry))
    return im


def rock(k):
    im = new(32, 24)
    shapes = [
        [(14, 15, 10, 8), (23, 19, 5, 4)],
        [(16, 14, 12, 9)],
        [(10, 17, 7, 6), (19, 14, 8, 8)],
    ]
    for (cx, cy, rx, ry) in shapes[k]:
        pts = {q for q in ellipse(cx, cy, rx, ry) if q[1] <= 22}
        stamp(im, sphere_shade(pts, "stone", cx, cy, rx, ry))
    moss = {q for q in ellipse(shapes[k][0][0] - 2, shapes[k][0][1] - shapes[k][0][3] + 2, 4, 1.5)}
    px = im.load()
    stamp(im, flat({q for q in moss if 0 <= q[0] < 32 and 0 <= q[1] < 24 and px[q][3] and px[q] != OUTLINE},
                   tone("green", 2)), None)
    return im


def grass_tuft(k):
    im = new(16, 12)
    rng = random.Random(40 + k)
    blades = 4 + k % 2
    for i in range(blades):
        x = 3 + i * 10 // blades + rng.randrange(0, 2)
        hgt = rng.randrange(5, 11)
        lean = rng.choice((-2, -1, 1, 2))
        pts = line(x, 11, x + lean, 11 - hgt)
        stamp(im, flat(pts, tone("green", 3 if i % 2 else 2)), tone("green", 0))
    return im


def dandelion(seeds):
    im = new(16, 32)
    stem = line(8, 31, 8, 22) | line(8, 22, 7, 15)
    stamp(im, flat(stem, tone("green", 1)), None)
    for leaf in (polygon([(8, 31), (3, 27), (4, 26), (8, 29)]), polygon([(8, 31), (13, 26), (12, 25), (8, 29)])):
        stamp(im, rim_shade(leaf, "green", 2), tone("green", 0))
    if seeds:
        px = im.load()
        for y in range(32):
            for x in range(16):
                d = math.hypot(x - 7.5, y - 12.5)
                if d <= 5.2:
                    if d > 4.2 or (x + y) % 3 == 0:
                        px[x, y] = tone("grey", 3, 235)
                    else:
                        px[x, y] = tone("grey", 2, 170)
        put(im, {(7, 12), (8, 13), (7, 13)}, tone("cream", 1))
    else:
        stamp(im, rim_shade(ellipse(7, 14, 1.3, 1.3), "green", 1), tone("green", 0))
    return im


FLOWER_COLOURS = {"LightPink": "lpink", "Pink": "pink", "Yellow": "yellow", "Red": "red"}
SWAY = [0, -10, -20, -30, -20, -10, -3]


def flower(ramp, angle_deg):
    im = new(16, 24)
    a = math.radians(angle_deg)
    base = (8, 23)
    length = 15
    pts = [base]
    for i in range(1, length + 1):
        bend = a * i / length
        x, y = pts[-1]
        pts.append((x + math.sin(bend), y - math.cos(bend)))
    stem = set()
    for p, q in zip(pts, pts[1:]):
        stem |= line(round(p[0]), round(p[1]), round(q[0]), round(q[1]))
    stamp(im, flat(stem, tone("green", 1)), None)
    mid = pts[length // 2]
    leaf = polygon([(mid[0], mid[1] + 1), (mid[0] + 4, mid[1] - 1), (mid[0] + 5, mid[1] - 3), (mid[0] + 1, mid[1] - 1)])
    stamp(im, rim_shade(leaf, "green", 2), tone("green", 0))
    hx, hy = pts[-1]
    petals = set()
    for k in range(5):
        t = a + 2 * math.pi * k / 5 - math.pi / 2
        petals |= ellipse(hx + math.cos(t) * 2.4, hy + math.sin(t) * 2.4, 1.7, 1.7)
    stamp(im, rim_shade(petals, ramp, 2))
    centre = ellipse(hx, hy, 1.2, 1.2)
    stamp(im, flat(centre, tone("orange" if ramp == "yellow" else "yellow", 2)), None)
    return im


def flowers():
    out = []
    for col, ramp in FLOWER_COLOURS.items():
        frames = [flower(ramp, a) for a in SWAY]
        out.append(img(f"Spr_Decoration_C1_Flower_{col}", frames, origin=(8, 23)))
    return out


def make():
    out = [
        img("Tiles_C1", tiles()),
        img("Spr_Block_C1", blocks()),
        img("Tiles_Pit", [pit_shadow(False), pit_shadow(True)]),
        img("Spr_CheckPointOff", [checkpoint_off()]),
        img("Spr_CheckPointOn", [checkpoint_on(k) for k in range(6)], speed=1),
        img("Spr_Respawn", [respawn_ring()], origin=(16, 16)),
        img("sPushBlock", [crate(32)]),
        img("sPushBlockLarge", [crate(64)]),
        img("Spr_Oil", [oil()]),
        img("Spr_Ralentizador", [tint_zone("cyan", 110, slow_symbol)]),
        img("Spr_Potenciador", [tint_zone("orange", 130, boost_symbol)]),
        img("Spr_Camera", [camera_box()], origin=(48, 48)),
        img("Spr_CameraTurn", [camera_turn()]),
        img("Spr_Missing", [missing()]),
        img("Spr_Decoration_C1_SmallRock", [small_rock(k) for k in range(3)], origin=(8, 7)),
        img("Spr_Decoration_C1_Rock", [rock(k) for k in range(3)], origin=(16, 23)),
        img("Spr_Decoration_C1_Grass", [grass_tuft(k) for k in range(4)], origin=(8, 11)),
        img("Spr_Decoration_C1_DienteLeon", [dandelion(True), dandelion(False)], origin=(8, 31)),
    ]
    out += flowers()
    out += backgrounds()
    return out
