"""ICY, the third boss: a heavy snow beast with an ice-crystal back that
charges along the floor (four running frames), its dazed look when the
spikes throw it, and the ice shards that fall when it is hurt."""
from palette import OUTLINE, tone
from pixel import ellipse, img, new, polygon, put, rect, rim_shade, rounded_rect, sphere_shade, stamp

W, H = 48, 36
ORIGIN = (24, 18)
MASK = [4, 2, 43, 33]  # even about the origin, so on its back it takes the same room

# Leg swing by frame: (front pair, back pair) forward offsets.
STRIDE = [(2, -2), (0, 0), (-2, 2), (0, 0)]


def crystals(im):
    """Ice crystals along the back."""
    for k, (cx, hgt) in enumerate(((10, 7), (16, 9), (22, 8), (28, 6))):
        tri = polygon([(cx - 3.5, 9.5), (cx + 0.5, 9.5 - hgt), (cx + 4.5, 9.5)])
        stamp(im, rim_shade(tri, "ice", 2 + (k % 2)))


def body(im, front, back, dazed=False):
    for lx, swing in ((9, back), (15, back), (27, front), (33, front)):
        leg = rounded_rect(lx + swing, 24, lx + swing + 4, 33, 2)
        stamp(im, rim_shade(leg, "snow", 1))
        put(im, rect(lx + swing, 32, lx + swing + 4, 33), tone("glacier", 1))
    crystals(im)
    torso = ellipse(21, 18, 17, 10.5)
    stamp(im, sphere_shade(torso, "snow", 16, 13, 17, 10.5))
    head = ellipse(37, 17, 8, 7.5)
    stamp(im, sphere_shade(head, "snow", 35, 14, 8, 7.5))
    # a tusk of ice under the snout
    stamp(im, rim_shade(polygon([(40.5, 21.5), (45.5, 26.5), (43.5, 21.5)]), "ice", 3))
    if dazed:
        put(im, {(37, 13), (39, 15), (39, 13), (37, 15), (38, 14)}, OUTLINE)  # a cross for an eye
        put(im, rect(40, 19, 43, 19), OUTLINE)
    else:
        put(im, rect(37, 14, 39, 15), tone("red", 1))
        put(im, {(38, 14)}, tone("orange", 3))
        put(im, {(35, 12), (36, 12), (37, 13), (38, 13), (39, 13)}, OUTLINE)  # an angry brow
    # a frosty belly line
    put(im, {(x, 25) for x in range(12, 30, 3)}, tone("ice", 2))


def running(k):
    im = new(W, H)
    front, back = STRIDE[k]
    body(im, front, back)
    return im


def thrown():
    im = new(W, H)
    body(im, 3, -3, dazed=True)
    return im


def shard():
    """A falling icicle, point down."""
    im = new(12, 24)
    spike = polygon([(1.5, 1.5), (10.5, 1.5), (6.0, 23.0)])
    stamp(im, rim_shade(spike, "ice", 2))
    put(im, {(4, y) for y in range(3, 12)}, tone("ice", 3))
    return im


def make():
    return [
        img("Spr_Boss2", [running(k) for k in range(4)], origin=ORIGIN, mask=MASK, speed=0.32),
        img("Spr_Boss2_Hurt", [thrown()], origin=ORIGIN, mask=MASK),
        img("Spr_Boss2_Hielo", [shard()], origin=(6, 12), mask=[2, 2, 9, 21]),
    ]
