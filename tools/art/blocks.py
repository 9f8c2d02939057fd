"""Reactive blocks: the spring (resting and sprung), the fade block with its
crumbling frames, the invisible marker where a faded block comes back, and
the jump pad zone."""
import math
import random

from palette import OUTLINE, tone
from pixel import bayer, ellipse, flat, img, new, put, rect, rim_shade, rounded_rect, stamp, thick_line

SPRING = 16          # the spring's frame is 16 x 16, pointing up
SPRING_REST_TOP = 7  # top row of the resting spring: the collision box starts here
FADE_FRAMES = 4      # intact, then three stages of crumbling


# ---------------------------------------------------------------- spring

def spring(pad_top):
    """A steel coil on a base plate with a bouncy pad on top; the pad's top
    row is `pad_top` (lower means more stretched)."""
    im = new(SPRING, SPRING)
    stamp(im, rim_shade(rect(1, 13, 14, 14), "stone", 2))
    coil_top, coil_bottom = pad_top + 3, 12
    turns = max(2, (coil_bottom - coil_top) // 2)
    ys = [coil_top + round(k * (coil_bottom - coil_top) / turns) for k in range(turns + 1)]
    coil = set()
    for k in range(turns):  # a zigzag of wire from side to side
        x0, x1 = (4, 11) if k % 2 == 0 else (11, 4)
        coil |= thick_line(x0, ys[k], x1, ys[k + 1], 0)
    stamp(im, flat(coil, tone("steel", 3)), tone("steel", 0))
    stamp(im, rim_shade(rounded_rect(1, pad_top, 14, pad_top + 2, 1), "cyan", 2))
    put(im, {(x, pad_top) for x in range(3, 13)}, tone("cyan", 3))
    return im


def springs():
    rest = spring(SPRING_REST_TOP)
    sprung = spring(1)
    return [img("sSpring", [rest, sprung], origin=(0, 0), mask=[0, SPRING_REST_TOP, SPRING - 1, SPRING - 1])]


# ---------------------------------------------------------------- fade block

def fade_block(stage):
    """Pale sandstone bricks; each stage adds cracks and knocks off corners."""
    im = new(32, 32)
    stamp(im, rim_shade(rect(1, 1, 30, 30), "cream", 2), None)
    px = im.load()
    for x in range(1, 31):  # mortar lines between the brick rows
        for y in (11, 21):
            px[x, y] = tone("cream", 0)
    for y in range(1, 31):
        row = 0 if y < 11 else 1 if y < 21 else 2
        for x in ((16,), (8, 24), (16,))[row]:
            px[x, y] = tone("cream", 0)
    rng = random.Random(40 + stage)
    for _ in range(stage * 3):  # cracks
        x, y = rng.randrange(4, 28), rng.randrange(4, 28)
        dx, dy = rng.choice((-1, 1)), rng.choice((-1, 1))
        for _ in range(2 + stage):
            if 1 <= x <= 30 and 1 <= y <= 30:
                px[x, y] = tone("brown", 0)
            x += dx if rng.random() < 0.6 else 0
            y += dy
    chips = [(1, 1), (30, 30), (30, 1), (1, 30)][:stage]
    for (cx, cy) in chips:  # broken corners
        for (x, y) in ellipse(cx, cy, 1.0 + stage, 1.0 + stage):
            if 0 <= x < 32 and 0 <= y < 32:
                px[x, y] = (0, 0, 0, 0)
    for i in range(32):  # the outline, except where a corner broke off
        for (x, y) in ((i, 0), (i, 31), (0, i), (31, i)):
            if not any(math.hypot(x - cx, y - cy) <= 1.0 + stage for (cx, cy) in chips):
                px[x, y] = OUTLINE
    return im


def fade_block_pose():
    """A dashed outline of the block: seen in the contact sheet and by a
    designer, never in play."""
    im = new(32, 32)
    for i in range(32):
        if (i // 4) % 2 == 0:
            for (x, y) in ((i, 0), (i, 31), (0, i), (31, i)):
                put(im, {(x, y)}, tone("cream", 3, 160))
    return im


# ---------------------------------------------------------------- jump pad

def jump_pad_tile():
    """One seamless cell of the pad: a pale wash with an upward chevron; the
    pad repeats it over its area and draws its own rim."""
    im = new(32, 32)
    px = im.load()
    for y in range(32):
        for x in range(32):
            px[x, y] = tone("mint", 2, 70 + (12 if bayer(x, y) < (31 - y) / 64 else 0))
    chevron = thick_line(8, 21, 15, 14, 0) | thick_line(16, 14, 23, 21, 0)
    chevron |= {(x, y + 1) for (x, y) in chevron}
    stamp(im, flat(chevron, tone("mint", 3, 230)), tone("mint", 0, 200))
    return im


def make():
    out = springs()
    out.append(img("sFadeBlock", [fade_block(k) for k in range(FADE_FRAMES)]))
    out.append(img("Spr_FadeBlockPose", [fade_block_pose()]))
    out.append(img("Spr_Jumper", [jump_pad_tile()]))
    return out
