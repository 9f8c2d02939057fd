"""Interface art: HUD panels, title logo, play button, splash cards,
on-screen touch keys, title clouds and the controls sign."""
import math
import os

import grids
from palette import OUTLINE, RAMPS, WHITE, tone
from pixel import (ellipse, flat, img, line, new, polygon, put, rect, rim_shade,
                   rounded_rect, sphere_shade, stamp, thick_line, upscale)

HERE = os.path.dirname(os.path.abspath(__file__))

# 5x7 letters for the logo and the play button
BIG = {
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "N": ["#...#", "##..#", "##..#", "#.#.#", "#..##", "#..##", "#...#"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
}

# 3x5 letters for tiny labels
SMALL = {
    "A": [".#.", "#.#", "###", "#.#", "#.#"], "C": [".##", "#..", "#..", "#..", ".##"],
    "D": ["##.", "#.#", "#.#", "#.#", "##."], "E": ["###", "#..", "##.", "#..", "###"],
    "J": ["..#", "..#", "..#", "#.#", ".#."], "M": ["#.#", "###", "###", "#.#", "#.#"],
    "O": ["###", "#.#", "#.#", "#.#", "###"], "P": ["##.", "#.#", "##.", "#..", "#.."],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"], "S": [".##", "#..", ".#.", "..#", "##."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."], "U": ["#.#", "#.#", "#.#", "#.#", "###"],
    "V": ["#.#", "#.#", "#.#", "#.#", ".#."], " ": ["...", "...", "...", "...", "..."],
    # the rest of the letters, the digits and the arrows, for keys the player binds
    "B": ["##.", "#.#", "##.", "#.#", "##."], "F": ["###", "#..", "##.", "#..", "#.."],
    "G": [".##", "#..", "#.#", "#.#", ".##"], "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"], "K": ["#.#", "#.#", "##.", "#.#", "#.#"],
    "L": ["#..", "#..", "#..", "#..", "###"], "N": ["##.", "#.#", "#.#", "#.#", "#.#"],
    "Q": [".#.", "#.#", "#.#", "##.", ".##"], "W": ["#.#", "#.#", "###", "###", "#.#"],
    "X": ["#.#", "#.#", ".#.", "#.#", "#.#"], "Y": ["#.#", "#.#", ".#.", ".#.", ".#."],
    "Z": ["###", "..#", ".#.", "#..", "###"], "0": [".#.", "#.#", "#.#", "#.#", ".#."],
    "1": [".#.", "##.", ".#.", ".#.", "###"], "2": ["##.", "..#", ".#.", "#..", "###"],
    "3": ["##.", "..#", ".#.", "..#", "##."], "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "##.", "..#", "##."], "6": [".##", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."], "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "##."], "<": ["..#", ".#.", "#..", ".#.", "..#"],
    ">": ["#..", ".#.", "..#", ".#.", "#.."], "^": [".#.", "###", ".#.", ".#.", ".#."],
    "v": [".#.", ".#.", ".#.", "###", ".#."],
}
# The order of the frames of Spr_Sign_Glyphs (the sign's letters, white).
SIGN_GLYPHS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<>^v"
SIGN_KEY_LETTERS = 5  # the longest key name a sign's keycap holds


def glyph_pixels(font, text, x0, y0, cell=1, gap=1):
    pts = set()
    x = x0
    for ch in text:
        rows = font[ch]
        for gy, row in enumerate(rows):
            for gx, c in enumerate(row):
                if c == "#":
                    pts |= rect(x + gx * cell, y0 + gy * cell, x + gx * cell + cell - 1, y0 + gy * cell + cell - 1)
        x += (len(rows[0]) + gap) * cell
    return pts


def text_width(font, text, cell=1, gap=1):
    return sum((len(font[c][0]) + gap) * cell for c in text) - gap * cell


# ---------------------------------------------------------------- HUD

def skull_icon():
    return next(i for i in grids.parse(os.path.join(HERE, "grids", "hud_icons.txt"))
                if i["name"] == "Icon_Skull")["frames"][0]


def clock_icon():
    im = new(12, 12)
    stamp(im, rim_shade(rect(5, 0, 6, 1), "steel", 2))
    face = ellipse(5.5, 6.5, 4.6, 4.6)
    stamp(im, {**rim_shade(face, "grey", 3)})
    hands = line(5, 7, 5, 3) | line(5, 7, 8, 7)
    put(im, hands, OUTLINE)
    put(im, {(5, 7)}, tone("red", 2))
    return im


def coin_icon():
    im = new(12, 12)
    face = ellipse(5.5, 5.5, 4.4, 4.8)
    stamp(im, sphere_shade(face, "yellow", 5.5, 5.5, 4.4, 4.8, bias=0.15))
    inner = ellipse(5.5, 5.5, 2.6, 3.0)
    ring = {p for p in inner if any(q not in inner for q in ((p[0] + 1, p[1]), (p[0] - 1, p[1]), (p[0], p[1] + 1), (p[0], p[1] - 1)))}
    put(im, ring, tone("yellow", 1))
    put(im, {(5, 3), (5, 4), (5, 5), (5, 6), (5, 7)}, tone("yellow", 0))
    put(im, {(3, 2), (2, 3), (2, 4)}, tone("yellow", 3))
    return im


def watch_eye(tag="navy"):
    """The level select's watch control: an open eye on a dark round tag,
    drawn at half size (20 x 12) and shown at 40 x 24. On an orange tag it
    marks a run kept by another build of the game."""
    im = new(20, 12)
    stamp(im, rim_shade(rounded_rect(0, 0, 19, 11, 4), tag, 1))
    white = ellipse(9.5, 5.5, 7.2, 3.6)
    put(im, white, WHITE)
    put(im, ellipse(9.5, 5.5, 2.9, 2.9) & white, tone("mint", 1))
    put(im, ellipse(9.5, 5.5, 1.4, 1.4), OUTLINE)
    put(im, {(8, 4)}, WHITE)
    lid = {p for p in white if (p[0], p[1] - 1) not in white}
    put(im, lid, tone("navy", 0))
    return upscale(im, 2)


def hud_panel(width, icon):
    """Panel hanging from the top edge; drawn half size then doubled."""
    w, h = width // 2 + width % 2, 32
    im = new(w, h)
    body = rounded_rect(1, -4, w - 2, 26, 3)
    stamp(im, {p: tone("cream", 3) for p in body})
    px = im.load()
    for x in range(2, w - 2):
        for y in (24, 25):
            if (x, y) in body and (x, y + 1) in body:
                px[x, y] = tone("cream", 2)
    for x in range(3, w - 3):
        px[x, 6] = WHITE
    im.alpha_composite(icon, (4, 10))
    big = upscale(im, 2)
    if big.width != width:
        big = big.crop((0, 0, width, 64))
    return big


# ---------------------------------------------------------------- title & button

def title_logo():
    w, h = 160, 40
    im = new(w, h)
    text = "BRINKHOP"
    cell, space = 3, 3
    tw = sum(len(BIG[c][0]) * cell + 1 + space for c in text) - space
    x = (w - tw) // 2
    letters = []
    for i, ch in enumerate(text):
        dy = round(math.sin(i * 0.9) * 1.5)
        pts = glyph_pixels(BIG, ch, x, 7 + dy, cell)
        letters.append((pts, 7 + dy))
        x += len(BIG[ch][0]) * cell + 1 + space
    union = set()
    for pts, _ in letters:
        union |= pts
    union |= {(x + 1, y) for (x, y) in union}  # bolder strokes
    rim = set()
    for (x, y) in union:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, -1), (1, -1), (-1, 1)):
            if (x + dx, y + dy) not in union:
                rim.add((x + dx, y + dy))
    solid = union | rim
    depth = {(x, y + k) for (x, y) in solid for k in (1, 2, 3)} - solid
    stamp(im, flat(depth, tone("purple", 1)), OUTLINE)
    put(im, rim, OUTLINE)
    tops = {}
    for pts, top in letters:
        for (x, y) in pts:
            tops[(x, y)] = tops[(x + 1, y)] = top
    cols = {}
    for (x, y) in union:
        t = (y - tops[(x, y)]) / 21
        if (x, y - 1) not in union:
            cols[(x, y)] = tone("yellow", 3)
        elif t < 0.45:
            cols[(x, y)] = tone("yellow", 2)
        elif t < 0.6 and (x + y) % 2:
            cols[(x, y)] = tone("yellow", 2)
        else:
            cols[(x, y)] = tone("orange", 2)
    put(im, set(cols), (0, 0, 0, 0))
    stamp(im, cols, None)
    return upscale(im, 4)


def play_button():
    w, h = 120, 45
    im = new(w, h)
    body = rounded_rect(2, 2, w - 3, h - 4, 6)
    base = rounded_rect(2, 5, w - 3, h - 2, 6)
    stamp(im, flat(base, tone("green", 0)))
    stamp(im, rim_shade(body, "green", 2))
    px = im.load()
    for x in range(8, w - 8):
        px[x, 4] = tone("green", 3)
    tri = polygon([(22, 11), (22, 34), (38, 22.5)])
    stamp(im, flat(tri, WHITE), OUTLINE)
    letters = glyph_pixels(BIG, "PLAY", 46, 9, 2, 1)
    stamp(im, flat(letters, WHITE), OUTLINE)
    return upscale(im, 2)


# ---------------------------------------------------------------- splash cards

def splash(colour, logo=False):
    im = new(32, 18)
    put(im, rect(0, 0, 31, 17), colour)
    if logo:
        mark = ellipse(15.5, 8.5, 3.2, 3.0)
        put(im, mark, tone("red", 2))
        put(im, {(16, 7), (18, 7)}, WHITE)
        put(im, {(16, 8), (18, 8)}, OUTLINE)
        put(im, {(13, 13), (14, 13), (15, 13), (16, 13), (17, 13), (18, 13)}, tone("grey", 1))
    return im


# ---------------------------------------------------------------- touch keys

def key_base():
    w = 30
    im = new(w, w)
    stamp(im, flat(rounded_rect(1, 2, w - 2, w - 2, 6), tone("grey", 1)))
    stamp(im, flat(rounded_rect(1, 1, w - 2, w - 4, 6), tone("grey", 3)))
    px = im.load()
    for x in range(7, w - 7):
        px[x, 3] = (255, 255, 255, 255)
    return im


def arrow_key(direction):
    im = key_base()
    if direction == "left":
        shape = polygon([(6.5, 13.5), (14, 6.5), (14, 11), (23, 11), (23, 16), (14, 16), (14, 20.5)])
    elif direction == "right":
        shape = polygon([(23.5, 13.5), (16, 6.5), (16, 11), (7, 11), (7, 16), (16, 16), (16, 20.5)])
    else:
        shape = polygon([(15, 5.5), (22.5, 13), (18, 13), (18, 22), (12, 22), (12, 13), (7.5, 13)])
    stamp(im, flat(shape, tone("navy", 1)), OUTLINE)
    return upscale(im, 5)


# ---------------------------------------------------------------- clouds

def cloud(k):
    w, h = 80, 32
    im = new(w, h)
    shapes = [
        [(20, 20, 12, 9), (38, 14, 15, 12), (58, 19, 13, 9), (40, 23, 30, 6)],
        [(16, 22, 10, 7), (30, 16, 12, 10), (47, 12, 14, 11), (63, 20, 11, 8), (40, 24, 30, 5)],
        [(26, 19, 14, 10), (48, 17, 16, 12), (36, 24, 26, 5)],
    ][k]
    pts = set()
    for (cx, cy, rx, ry) in shapes:
        pts |= ellipse(cx, cy, rx, ry)
    pts = {p for p in pts if 0 < p[0] < w - 1 and 0 < p[1] < h - 1 and p[1] <= 28}
    cols = {}
    for (x, y) in pts:
        if (x, y + 2) not in pts or y > 25:
            cols[(x, y)] = tone("sky", 2)
        elif (x, y - 1) not in pts:
            cols[(x, y)] = (255, 255, 255, 255)
        else:
            cols[(x, y)] = WHITE
    stamp(im, cols, tone("sky", 1))
    return upscale(im, 2)


# ---------------------------------------------------------------- controls sign

def keycap_body(im, x0, y0, x1):
    stamp(im, flat(rounded_rect(x0 + 1, y0 + 1, x1 - 1, y0 + 8, 1), tone("grey", 1)))
    put(im, rect(x0 + 1, y0 + 1, x1 - 1, y0 + 7) - {(x0 + 1, y0 + 1), (x1 - 1, y0 + 1)}, tone("grey", 3))


def keycap(im, x0, y0, label):
    x1 = x0 + text_width(SMALL, label) + 3
    keycap_body(im, x0, y0, x1)
    put(im, glyph_pixels(SMALL, label, x0 + 2, y0 + 2), OUTLINE)
    return x1


def sign_keycaps():
    """Frame n - 1: an empty keycap for a key name of n letters, at the
    frame's left edge, as the sign draws one."""
    frames = []
    for n in range(1, SIGN_KEY_LETTERS + 1):
        im = new(4 * SIGN_KEY_LETTERS + 4, 10)
        keycap_body(im, 0, 0, 4 * n + 2)
        frames.append(im)
    return frames


def sign_glyph(ch):
    im = new(3, 5)
    put(im, glyph_pixels(SMALL, ch, 0, 0), WHITE)
    return im


def sign_blank():
    """The controls sign without its keys and words: the game writes the
    keys the player bound on it."""
    return sign_controls(rows=False)


def sign_controls(rows=True):
    im = new(64, 48)
    for x0 in (10, 50):
        stamp(im, rim_shade(rect(x0, 34, x0 + 3, 47), "brown", 1))
    board = rounded_rect(1, 1, 62, 37, 2)
    stamp(im, rim_shade(board, "brown", 2))
    px = im.load()
    for x in range(3, 61):
        for y in (13, 24):
            px[x, y] = tone("brown", 1)
    for (y0, keys, label) in ((3, ["A", "D"], "MOVE"), (14, ["SPACE"], "JUMP"), (25, ["R"], "RESTART")):
        if not rows:
            break
        x = 5
        for k in keys:
            x = keycap(im, x, y0, k) + 2
        put(im, glyph_pixels(SMALL, label, x + 2, y0 + 2), tone("cream", 3))
    return im


def make():
    return [
        img("Spr_HUD_Deaths", [hud_panel(200, skull_icon())]),
        img("Spr_HUD_Time", [hud_panel(220, clock_icon())]),
        img("Spr_HUD_Money", [hud_panel(202, coin_icon())]),
        img("Spr_WatchEye", [watch_eye(), watch_eye("orange")], origin=(20, 12)),
        img("Spr_SplashFront", [splash(WHITE, logo=True)]),
        img("Spr_SplashBack", [splash((0, 0, 0, 255))]),
        img("Spr_SplashEffect", [splash((0, 0, 0, 255))]),
        img("Spr_Title", [title_logo()], origin=(320, 80)),
        img("Spr_Play", [play_button()], origin=(120, 45)),
        img("Spr_KeyDirection", [arrow_key("left"), arrow_key("right")]),
        img("Spr_JumpKey", [arrow_key("up")]),
        img("Spr_Cloud", [cloud(k) for k in range(3)]),
        img("Spr_Sign_Controls", [sign_controls()], origin=(32, 47)),
        img("Spr_Sign_ControlsBlank", [sign_blank()], origin=(32, 47)),
        img("Spr_Sign_Keycap", sign_keycaps()),
        img("Spr_Sign_Glyphs", [sign_glyph(c) for c in SIGN_GLYPHS]),
    ]
