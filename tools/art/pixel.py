"""Small pixel-art drawing kit on top of PIL.

Shapes are built as "parts": sets of pixel coordinates. A part is coloured
(flat, by a shading rule, or by a callback) and stamped onto a frame with an
optional 1px dark outline around it, so later parts get a clean dark line
where they overlap earlier ones.
"""
import math

from PIL import Image

from palette import OUTLINE, RAMPS

N4 = ((1, 0), (-1, 0), (0, 1), (0, -1))
N8 = N4 + ((1, 1), (-1, -1), (1, -1), (-1, 1))


def new(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


# ---------------------------------------------------------------- part shapes

def ellipse(cx, cy, rx, ry):
    """Pixels whose centres lie inside the ellipse (cx, cy are pixel coords)."""
    pts = set()
    for y in range(math.floor(cy - ry) - 1, math.ceil(cy + ry) + 2):
        for x in range(math.floor(cx - rx) - 1, math.ceil(cx + rx) + 2):
            dx = (x - cx) / rx if rx else 0
            dy = (y - cy) / ry if ry else 0
            if dx * dx + dy * dy <= 1.0:
                pts.add((x, y))
    return pts


def rect(x0, y0, x1, y1):
    """Inclusive rectangle."""
    return {(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)}


def rounded_rect(x0, y0, x1, y1, r):
    pts = rect(x0, y0, x1, y1)
    for (cx, cy, sx, sy) in ((x0 + r, y0 + r, -1, -1), (x1 - r, y0 + r, 1, -1),
                             (x0 + r, y1 - r, -1, 1), (x1 - r, y1 - r, 1, 1)):
        for dy in range(r + 1):
            for dx in range(r + 1):
                if dx * dx + dy * dy > (r + 0.5) ** 2:
                    pts.discard((cx + sx * dx, cy + sy * dy))
    return pts


def polygon(points):
    """Filled polygon via scanline on pixel centres."""
    pts = set()
    ys = [p[1] for p in points]
    for y in range(math.floor(min(ys)), math.ceil(max(ys)) + 1):
        yc = y + 0.5
        xs = []
        n = len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            if (ya <= yc < yb) or (yb <= yc < ya):
                xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            for x in range(math.ceil(a - 0.5), math.floor(b - 0.5) + 1):
                pts.add((x, y))
    return pts


def line(x0, y0, x1, y1):
    """Bresenham line."""
    pts = set()
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        pts.add((x0, y0))
        if x0 == x1 and y0 == y1:
            return pts
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def thick_line(x0, y0, x1, y1, r):
    pts = set()
    for (x, y) in line(x0, y0, x1, y1):
        pts |= ellipse(x, y, r, r) if r > 0.5 else {(x, y)}
    return pts


def shift(pts, dx, dy):
    return {(x + dx, y + dy) for (x, y) in pts}


def ring(pts):
    """The pixels just outside a part (4-neighbourhood)."""
    out = set()
    for (x, y) in pts:
        for dx, dy in N4:
            q = (x + dx, y + dy)
            if q not in pts:
                out.add(q)
    return out


def inner_edge(pts):
    return {p for p in pts if any((p[0] + dx, p[1] + dy) not in pts for dx, dy in N4)}


# ---------------------------------------------------------------- colouring

LIGHT = (-0.55, -0.65, 0.52)


def sphere_shade(pts, ramp, cx, cy, rx, ry, bias=0.0):
    """Volume shading of a roundish part lit from the top left."""
    cols = RAMPS[ramp]
    lx, ly, lz = LIGHT
    out = {}
    for (x, y) in pts:
        nx = (x - cx) / (rx + 0.5)
        ny = (y - cy) / (ry + 0.5)
        nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
        i = nx * lx + ny * ly + nz * lz + bias
        idx = 3 if i > 0.86 else 2 if i > 0.42 else 1 if i > 0.05 else 0
        idx = max(idx, 1)  # keep the darkest tone for outlines of inner shapes
        out[(x, y)] = cols[idx]
    return out


def rim_shade(pts, ramp, base=2):
    """Flat colour with a light top-left rim and a darker bottom-right rim."""
    cols = RAMPS[ramp]
    out = {}
    for (x, y) in pts:
        idx = base
        if (x + 1, y + 1) not in pts or (x, y + 1) not in pts:
            idx = base - 1
        elif (x - 1, y) not in pts or (x, y - 1) not in pts:
            idx = min(3, base + 1)
        out[(x, y)] = cols[idx]
    return out


def flat(pts, col):
    return {p: col for p in pts}


# ---------------------------------------------------------------- stamping

def stamp(img, coloured, outline=OUTLINE, outline8=False):
    """Draw coloured pixels, first wrapping them in a 1px outline."""
    px = img.load()
    w, h = img.size
    pts = set(coloured)
    if outline is not None:
        nb = N8 if outline8 else N4
        for (x, y) in pts:
            for dx, dy in nb:
                q = (x + dx, y + dy)
                if q not in pts and 0 <= q[0] < w and 0 <= q[1] < h:
                    px[q] = outline
    for (x, y), c in coloured.items():
        if 0 <= x < w and 0 <= y < h:
            if c[3] == 255 or px[x, y][3] == 0:
                px[x, y] = c
            else:
                px[x, y] = blend(px[x, y], c)


def blend(dst, src):
    a = src[3] / 255.0
    da = dst[3] / 255.0
    oa = a + da * (1 - a)
    if oa <= 0:
        return (0, 0, 0, 0)
    rgb = [round((src[i] * a + dst[i] * da * (1 - a)) / oa) for i in range(3)]
    return (rgb[0], rgb[1], rgb[2], round(oa * 255))


def put(img, pts, col):
    px = img.load()
    w, h = img.size
    for (x, y) in pts:
        if 0 <= x < w and 0 <= y < h:
            px[x, y] = col


def outline_all(img, col=OUTLINE):
    """Outline the whole picture against transparency."""
    px = img.load()
    w, h = img.size
    add = []
    for y in range(h):
        for x in range(w):
            if px[x, y][3] == 0:
                for dx, dy in N4:
                    qx, qy = x + dx, y + dy
                    if 0 <= qx < w and 0 <= qy < h and px[qx, qy][3] > 0 and px[qx, qy] != col:
                        add.append((x, y))
                        break
    for p in add:
        px[p] = col


def upscale(img, k):
    return img.resize((img.width * k, img.height * k), Image.NEAREST)


def strip(frames):
    """Join equal frames left to right."""
    w, h = frames[0].size
    out = new(w * len(frames), h)
    for i, f in enumerate(frames):
        out.paste(f, (i * w, 0))
    return out


def img(name, frames, origin=(0, 0), mask=None, speed=0, masks=None):
    """An image for build_images: its frames, origin, collision box (the
    whole frame unless given) and animation speed; `masks`, one box (or
    None) a frame, where frames collide differently."""
    w, h = frames[0].size
    out = {"name": name, "frames": frames, "origin": list(origin),
           "mask": list(mask or [0, 0, w - 1, h - 1]), "speed": speed}
    if masks is not None:
        out["masks"] = masks
    return out


def bayer(x, y):
    """4x4 ordered-dither threshold in [0, 1)."""
    m = ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))
    return (m[y % 4][x % 4] + 0.5) / 16.0
