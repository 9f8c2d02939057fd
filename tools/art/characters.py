"""The seven playable characters, drawn procedurally from poses.

Every character is built from the same skeleton (feet, back hand, body,
head accessories, front hand, face) so they share one style and one
collision box, but each has its own silhouette, colours and face.
All frames are 32x32, facing right, feet on the bottom row (y = 31).
"""
import math

from PIL import Image

from palette import RAMPS, tone
from pixel import (ellipse, flat, line, new, polygon, rect, rim_shade,
                   rounded_rect, shift, sphere_shade, stamp, thick_line)

SIZE = 32
ORIGIN = [16, 16]
MASK = [9, 4, 22, 31]
BACK_FOOT = (12.5, 29.5)
FRONT_FOOT = (19.5, 29.5)
BACK_HAND = (9.0, 21.0)
FRONT_HAND = (22.0, 21.0)


def pose(**kw):
    p = {"bob": 0, "lean": 0, "breath": 0, "stretch": 0,
         "feet": ((0, 0), (0, 0)), "hands": ((0, 0), (0, 0)),
         "look": (0, 0), "blink": False, "sway": 0, "wall": False}
    p.update(kw)
    return p


# ---------------------------------------------------------------- poses

def idle_poses():
    breath = [0, 0, 1, 1]
    sway = [0, 1, 1, 0]
    return [pose(breath=b, sway=s, hands=((0, b), (0, b)), blink=(i == 3))
            for i, (b, s) in enumerate(zip(breath, sway))]


def run_poses():
    out = []
    for i in range(6):
        p = 2 * math.pi * i / 6
        front = (round(3 * math.cos(p)), -round(max(0.0, -math.sin(p)) * 2))
        back = (round(3 * math.cos(p + math.pi)), -round(max(0.0, -math.sin(p + math.pi)) * 2))
        hf = (round(-2 * math.cos(p)), -1)
        hb = (round(2 * math.cos(p)), -1)
        bob = -1 if i in (1, 2, 4, 5) else 0
        out.append(pose(bob=bob, lean=1, feet=(back, front), hands=(hb, hf), sway=-1))
    return out


def jump_up_pose():
    return pose(bob=-1, stretch=1, feet=((-1, 0), (1, -1)), hands=((-1, -5), (1, -5)), sway=-1)


def jump_mid_poses():
    return [pose(bob=-1, feet=((-1, -2), (1, -2)), hands=((-1, -2), (1, -2)), sway=0),
            pose(bob=-1, feet=((-1, -2), (1, -2)), hands=((-1, -3), (1, -3)), sway=1)]


def jump_down_pose():
    return pose(bob=0, feet=((-2, 0), (2, -1)), hands=((-2, -7), (2, -7)), look=(0, 1), sway=1)


def slide_pose():
    return pose(lean=-1, bob=-1, feet=((-2, -2), (1, -1)), hands=((0, -8), (-1, -3)),
                look=(0, 0), sway=1, wall=True)


# ---------------------------------------------------------------- shared parts

def foot_part(p, which, ramp, rx=2.2, ry=1.3):
    base = BACK_FOOT if which == 0 else FRONT_FOOT
    dx, dy = p["feet"][which]
    cx, cy = base[0] + dx, base[1] + dy
    pts = ellipse(cx + 0.5, cy, rx, ry)
    return rim_shade(pts, ramp, 1 if which == 0 else 2)


def hand_part(p, which, ramp, r=1.2):
    base = BACK_HAND if which == 0 else FRONT_HAND
    dx, dy = p["hands"][which]
    cx, cy = base[0] + dx + p["lean"], base[1] + dy + p["bob"]
    # a 2x2 mitten (3x3 for big hands) reads better than a tiny circle
    k = 1 if r < 1.5 else 2
    x0, y0 = round(cx - 0.5), round(cy - 0.5)
    pts = rect(x0, y0, x0 + k, y0 + k)
    return rim_shade(pts, ramp, 2 if which == 1 else 1)


def body_box(p, cx=15.5, cy=18.5, rx=6.0, ry=9.0):
    """Centre and radii of the main body for a pose (breathing squashes it)."""
    b, s = p["breath"], p["stretch"]
    return (cx + p["lean"], cy + p["bob"] + 0.5 * b - 0.5 * s, rx + 0.35 * b - 0.3 * s,
            ry - 0.5 * b + 0.5 * s)


def eyes_pair(img, p, xs, y, h=3, white=None, pupil=None):
    """Two small eyes; xs are the left columns of each 2-wide eye."""
    white = white or tone("grey", 3)
    pupil = pupil or RAMPS["oil"][0]
    lx, ly = p["look"]
    ox = p["lean"]
    oy = p["bob"] + p["breath"]
    if p["blink"]:
        for x in xs:
            stamp(img, flat(rect(x + ox, y + oy + h - 1, x + ox + 1, y + oy + h - 1), pupil), None)
        return
    for x in xs:
        stamp(img, flat(rect(x + ox, y + oy, x + ox + 1, y + oy + h - 1), white), None)
        px = x + ox + 1
        py0 = y + oy + 1 + ly
        stamp(img, flat(rect(px, py0, px, min(py0 + 1, y + oy + h - 1)), pupil), None)


def frame_for(draw, p):
    img = new(SIZE, SIZE)
    draw(img, p)
    return img


# ---------------------------------------------------------------- characters

def draw_tobo(img, p):
    stamp(img, foot_part(p, 0, "brown"))
    stamp(img, hand_part(p, 0, "red"))
    stamp(img, foot_part(p, 1, "brown"))
    cx, cy, rx, ry = body_box(p, cy=19.0, ry=8.5)
    body = ellipse(cx, cy, rx, ry)
    tuft = {(round(cx) - 1 + p["sway"], round(cy - ry) - 1), (round(cx) + p["sway"], round(cy - ry) - 2),
            (round(cx) + 1 + p["sway"], round(cy - ry) - 2), (round(cx), round(cy - ry) - 1)}
    stamp(img, rim_shade(tuft, "red", 2))
    stamp(img, sphere_shade(body, "red", cx, cy, rx, ry))
    belly = ellipse(cx + 2, cy + 4.5, 2.6, 2.4) & body
    stamp(img, flat(belly, tone("cream", 2)), None)
    stamp(img, hand_part(p, 1, "red"))
    eyes_pair(img, p, (16, 19), 13, 3)


def draw_rask(img, p):
    cx, cy, rx, ry = body_box(p, cy=19.0, ry=8.5)
    sw = p["sway"]
    tail = ellipse(cx - 7 + sw * 0.5, cy + 2, 2.6, 4.5)
    tip = {q for q in tail if q[1] < cy - 0.5}
    stamp(img, {**rim_shade(tail, "purple", 2), **flat(tip, tone("cream", 3))})
    stamp(img, foot_part(p, 0, "purple", ry=1.3))
    stamp(img, hand_part(p, 0, "purple"))
    stamp(img, foot_part(p, 1, "purple"))
    top = cy - ry
    back_ear = polygon([(cx - 5.5, top + 4), (cx - 4 + sw, top - 5), (cx - 0.5, top + 2)])
    front_ear = polygon([(cx + 0.5, top + 2), (cx + 4 + sw, top - 5), (cx + 5.5, top + 4)])
    for ear in (back_ear, front_ear):
        stamp(img, rim_shade(ear, "purple", 2))
        inner = {q for q in ear if (q[0] + 1, q[1]) in ear and (q[0] - 1, q[1]) in ear
                 and (q[0], q[1] - 1) in ear and q[1] > top - 2}
        stamp(img, flat(inner, tone("pink", 2)), None)
    body = ellipse(cx, cy, rx, ry)
    stamp(img, sphere_shade(body, "purple", cx, cy, rx, ry))
    muzzle = ellipse(cx + 4, cy + 1.5, 2.5, 2.0) & body
    stamp(img, flat(muzzle, tone("cream", 3)), None)
    stamp(img, flat({(round(cx) + 5, round(cy))}, RAMPS["oil"][0]), None)
    stamp(img, hand_part(p, 1, "purple"))
    eyes_pair(img, p, (15, 18), 13, 2, white=tone("yellow", 2))
    if not p["blink"]:
        oy = p["bob"] + p["breath"]
        brow = {(15 + p["lean"], 12 + oy), (16 + p["lean"], 12 + oy), (18 + p["lean"], 12 + oy),
                (19 + p["lean"], 12 + oy)}
        stamp(img, flat(brow, tone("purple", 0)), None)


def draw_glimp(img, p):
    cx, cy, rx, ry = body_box(p, cy=20.5, ry=7.0)
    sw = p["sway"]
    top = cy - ry
    stalk = line(round(cx - 1), round(top), round(cx - 2 + sw), round(top) - 5)
    stamp(img, flat(stalk, tone("mint", 1)))
    bulb = ellipse(cx - 2 + sw, top - 6.5, 1.6, 1.6)
    stamp(img, rim_shade(bulb, "yellow", 3))
    stamp(img, foot_part(p, 0, "mint", rx=2.0))
    stamp(img, hand_part(p, 0, "mint"))
    stamp(img, foot_part(p, 1, "mint", rx=2.0))
    body = ellipse(cx, cy, rx, ry)
    stamp(img, sphere_shade(body, "mint", cx, cy, rx, ry))
    spots = {(round(cx) - 4, round(cy) + 2), (round(cx) - 3, round(cy) + 4), (round(cx) + 1, round(cy) + 5)}
    stamp(img, flat(spots & body, tone("mint", 3)), None)
    stamp(img, hand_part(p, 1, "mint"))
    # one big eye
    ex, ey = round(cx) + 2, round(cy) - 2 + p["breath"]
    lx, ly = p["look"]
    if p["blink"]:
        stamp(img, flat(rect(ex - 2, ey + 1, ex + 2, ey + 1), RAMPS["oil"][0]), None)
    else:
        eye = ellipse(ex, ey, 2.6, 2.6)
        stamp(img, flat(eye, tone("grey", 3)), tone("mint", 0))
        stamp(img, flat(rect(ex + 1, ey - 1 + ly, ex + 2, ey + ly), RAMPS["oil"][0]), None)
        stamp(img, flat({(ex + 1, ey - 1 + ly)}, tone("cyan", 1)), None)
    stamp(img, flat({(ex + 1, ey + 4), (ex + 2, ey + 4)}, tone("mint", 0)), None)


def draw_cubernaut(img, p):
    b = p["breath"]
    lean, bob = p["lean"], p["bob"]
    x0, x1 = 10 + lean, 21 + lean
    y0, y1 = 6 + bob + b - p["stretch"], 17 + bob
    sw = p["sway"]
    ant = line(x0 + 2, y0 - 1, x0 + 2 + sw, y0 - 4)
    stamp(img, flat(ant, tone("steel", 1)))
    stamp(img, rim_shade(ellipse(x0 + 2 + sw, y0 - 5, 1.2, 1.2), "red", 3))
    stamp(img, foot_part(p, 0, "steel"))
    stamp(img, hand_part(p, 0, "grey"))
    stamp(img, foot_part(p, 1, "steel"))
    suit = rounded_rect(x0 + 2, y1 + 1, x1 - 2, 27 + min(0, bob), 1)
    stamp(img, rim_shade(suit, "grey", 2))
    stamp(img, flat(rect(x0 + 6, y1 + 3, x0 + 7, y1 + 4), tone("yellow", 2)), None)
    head = rect(x0, y0, x1, y1)
    cols = {}
    for (x, y) in head:
        idx = 2
        if y <= y0 + 1:
            idx = 3
        if x >= x1 - 1:
            idx = 1
        if y == y1:
            idx = 1
        cols[(x, y)] = tone("steel", idx)
    stamp(img, cols)
    visor = rect(x0 + 4, y0 + 3, x1, y0 + 8)
    stamp(img, flat(visor, tone("navy", 0)), None)
    stamp(img, flat({(x0 + 5, y0 + 3), (x0 + 6, y0 + 3), (x0 + 5, y0 + 4)}, tone("cyan", 3)), None)
    lx, ly = p["look"]
    eye_y = y0 + 5 + ly
    if p["blink"]:
        eyes = {(x0 + 7, eye_y + 1), (x0 + 8, eye_y + 1), (x0 + 10, eye_y + 1), (x0 + 11, eye_y + 1)}
    else:
        eyes = rect(x0 + 8, eye_y, x0 + 8, eye_y + 1) | rect(x0 + 11, eye_y, x0 + 11, eye_y + 1)
    stamp(img, flat(eyes, tone("cyan", 2)), None)
    stamp(img, hand_part(p, 1, "grey"))


def draw_ferrow(img, p):
    cx, cy, rx, ry = body_box(p, cy=19.0, ry=8.5)
    sw = p["sway"]
    top = cy - ry
    plume = polygon([(cx - 1, top + 2), (cx - 3 + sw, top - 3), (cx - 8 + 2 * sw, top - 4),
                     (cx - 6 + sw, top - 1), (cx - 8 + sw, top + 2), (cx - 3, top + 4)])
    stamp(img, rim_shade(plume, "red", 2))
    stamp(img, foot_part(p, 0, "steel"))
    stamp(img, hand_part(p, 0, "steel"))
    stamp(img, foot_part(p, 1, "steel"))
    tunic = rounded_rect(round(cx - 5), round(cy + 1), round(cx + 4), 27 + min(0, p["bob"]), 2)
    stamp(img, rim_shade(tunic, "brown", 2))
    belt_y = round(cy) + 5
    stamp(img, flat({q for q in tunic if q[1] == belt_y}, tone("brown", 0)), None)
    stamp(img, flat({(round(cx), belt_y)}, tone("yellow", 2)), None)
    helm = ellipse(cx, cy - 2.5, rx, 6.5) | rect(round(cx - rx + 0.5), round(cy - 2.5), round(cx + rx - 0.5), round(cy + 1))
    stamp(img, sphere_shade(helm, "steel", cx, cy - 3, rx, 7.5))
    slit_y = round(cy) - 3
    slit = rect(round(cx) + 0, slit_y, round(cx) + 6, slit_y + 1)
    stamp(img, flat(slit & helm, tone("oil", 0)), None)
    lx, ly = p["look"]
    if not p["blink"]:
        glow = {(round(cx) + 3, slit_y + max(0, ly)), (round(cx) + 4, slit_y + max(0, ly))}
        stamp(img, flat(glow, tone("red", 3)), None)
    rivets = {(round(cx) - 3, round(cy) - 1), (round(cx) - 1, round(cy) - 7)}
    stamp(img, flat(rivets & helm, tone("steel", 3)), None)
    stamp(img, hand_part(p, 1, "steel"))


def draw_vindle(img, p):
    cx, cy, rx, ry = body_box(p, cy=19.5, rx=5.0, ry=7.0)
    sw = p["sway"]
    # thin stick legs from the body down to the feet
    for which, hip in ((0, cx - 2), (1, cx + 2)):
        base = BACK_FOOT if which == 0 else FRONT_FOOT
        fx = base[0] + p["feet"][which][0] + 0.5
        fy = base[1] + p["feet"][which][1]
        stamp(img, flat(line(round(hip), round(cy + ry - 1), round(fx), round(fy) - 1), tone("brown", 1)), None)
    stamp(img, foot_part(p, 0, "green", rx=1.8, ry=1.0))
    stamp(img, hand_part(p, 0, "green", r=1.0))
    stamp(img, foot_part(p, 1, "green", rx=1.8, ry=1.0))
    top = cy - ry
    leaf = polygon([(cx - 2, top + 2), (cx - 3 + sw, top - 3), (cx + 1 + sw, top - 7),
                    (cx + 7 + 2 * sw, top - 8), (cx + 5 + sw, top - 3), (cx + 1, top + 1)])
    stamp(img, rim_shade(leaf, "green", 2))
    vein = line(round(cx - 1), round(top), round(cx + 5 + 2 * sw), round(top - 6))
    stamp(img, flat(vein & leaf, tone("green", 1)), None)
    body = ellipse(cx, cy, rx, ry)
    stamp(img, sphere_shade(body, "green", cx, cy, rx, ry, bias=0.1))
    stamp(img, hand_part(p, 1, "green", r=1.0))
    oy = p["bob"] + p["breath"]
    lx, ly = p["look"]
    ex = [round(cx) + 1, round(cx) + 4]
    for x in ex:
        if p["blink"]:
            stamp(img, flat({(x, 18 + oy)}, tone("oil", 0)), None)
        else:
            stamp(img, flat({(x, 17 + oy + ly), (x, 18 + oy + ly)}, tone("oil", 0)), None)
    stamp(img, flat({(round(cx) + 4, 20 + oy)}, tone("pink", 2)), None)


def draw_lumvik(img, p):
    cx, cy, rx, ry = body_box(p, cy=19.5, ry=8.0)
    sw = p["sway"]
    top = cy - ry
    pts = [(round(cx - 1), round(top)), (round(cx), round(top) - 3), (round(cx + 3), round(top) - 5),
           (round(cx + 6 + sw), round(top) - 4), (round(cx + 7 + sw), round(top) - 2)]
    stalk = set()
    for a, b in zip(pts, pts[1:]):
        stalk |= line(a[0], a[1], b[0], b[1])
    stamp(img, flat(stalk, tone("navy", 2)))
    bx, by = cx + 7 + sw, top
    halo = ellipse(bx, by, 3.2, 3.2)
    stamp(img, flat(halo, tone("yellow", 3, 80)), None)
    stamp(img, rim_shade(ellipse(bx, by, 1.6, 1.6), "yellow", 3))
    stamp(img, foot_part(p, 0, "navy"))
    stamp(img, hand_part(p, 0, "navy"))
    stamp(img, foot_part(p, 1, "navy"))
    body = ellipse(cx, cy, rx, ry)
    stamp(img, sphere_shade(body, "navy", cx, cy, rx, ry, bias=0.05))
    spots = {(round(cx) - 4, round(cy) + 1), (round(cx) - 3, round(cy) + 3), (round(cx) - 5, round(cy) + 4)}
    stamp(img, flat(spots & body, tone("cyan", 2)), None)
    mouth_y = round(cy) + 3 + p["breath"]
    mouth = rect(round(cx) + 1, mouth_y, round(cx) + 5, mouth_y)
    stamp(img, flat(mouth & body, tone("oil", 0)), None)
    stamp(img, flat({(round(cx) + 2, mouth_y + 1), (round(cx) + 4, mouth_y + 1)} & body, tone("grey", 3)), None)
    stamp(img, hand_part(p, 1, "navy"))
    eyes_pair(img, p, (16, 19), 14, 3, pupil=tone("cyan", 1))


TURNS = (Image.Transpose.ROTATE_270, Image.Transpose.ROTATE_180, Image.Transpose.ROTATE_90)

CHARACTERS = {
    "Tobo": draw_tobo,
    "Rask": draw_rask,
    "Glimp": draw_glimp,
    "Cubernaut": draw_cubernaut,
    "Ferrow": draw_ferrow,
    "Vindle": draw_vindle,
    "Lumvik": draw_lumvik,
}


def image(name, frames, speed):
    return {"name": name, "frames": frames, "origin": list(ORIGIN), "mask": list(MASK), "speed": speed}


def make():
    out = []
    for name, draw in CHARACTERS.items():
        out.append(image(f"sPlayerIdle_{name}", [frame_for(draw, q) for q in idle_poses()], 0.1))
        out.append(image(f"sPlayerRun_{name}", [frame_for(draw, q) for q in run_poses()], 0.5))
        out.append(image(f"sPlayerJumpM_{name}", [frame_for(draw, q) for q in jump_mid_poses()], 0.2))
        out.append(image(f"sPlayerJumpU_{name}", [frame_for(draw, jump_up_pose())], 0))
        out.append(image(f"sPlayerJumpD_{name}", [frame_for(draw, jump_down_pose())], 0))
        out.append(image(f"sPlayerSlide_{name}", [frame_for(draw, slide_pose())], 0))
    peek = [pose(lean=l, hands=((0, 0), (-1, -8 if i else 0)), look=(0, -1 if i == 2 else 0), blink=(i == 3))
            for i, l in enumerate([0, 1, 2, 2])]
    out.append(image("sPlayerAsomar_Tobo", [frame_for(draw_tobo, q) for q in peek], 0.1))
    tumble = frame_for(draw_tobo, jump_down_pose())
    out.append(image("sPlayerFall_Tobo", [tumble] + [tumble.transpose(t) for t in TURNS], 0.25))
    return out
