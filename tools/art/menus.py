"""Menu art: the main menu's buttons, the studio logo, back and full-screen
buttons, the settings screen's steppers, meter, key buttons and switches, the four chapter cards and their locked look, the level-select
buttons of each chapter, the medals and a background per level select.

Labels use the game's own pixel font (Px IBM VGA8 at its native 16 px, no
smoothing), drawn at half size and doubled like the other interface art."""
import math
import os
import random

from PIL import Image, ImageDraw, ImageFont

from palette import OUTLINE, RAMPS, WHITE, tone
from pixel import (bayer, ellipse, flat, img, line, new, polygon, put, rect,
                   rim_shade, rounded_rect, sphere_shade, stamp, thick_line,
                   upscale)
from world import ridge

HERE = os.path.dirname(os.path.abspath(__file__))
FONT_FILE = os.path.join(HERE, "..", "..", "assets", "fonts", "Px_IBM_VGA8.ttf")
FONT = ImageFont.truetype(FONT_FILE, 16)
GLYPH_TOP = 2     # the font's ink starts two rows below the cell's top
GLYPH_HEIGHT = 10  # capitals and digits are ten rows tall

CHAPTER_RAMPS = {1: "green", 2: "cyan", 3: "red", 4: "purple"}


# ---------------------------------------------------------------- letters

def text_pixels(text, x0, y0, size=1):
    """Pixels of `text` in the pixel font; (x0, y0) is the top of the capitals."""
    w = round(FONT.getlength(text))
    canvas = Image.new("L", (w + 2, 20), 0)
    draw = ImageDraw.Draw(canvas)
    draw.fontmode = "1"
    draw.text((0, 0), text, font=FONT, fill=255)
    px = canvas.load()
    pts = set()
    for y in range(canvas.height):
        for x in range(canvas.width):
            if px[x, y]:
                for dy in range(size):
                    for dx in range(size):
                        pts.add((x0 + x * size + dx, y0 + (y - GLYPH_TOP) * size + dy))
    return pts


def text_width(text, size=1):
    return round(FONT.getlength(text)) * size


def centred_text(text, cx, cy, size=1):
    return text_pixels(text, round(cx - text_width(text, size) / 2), round(cy - GLYPH_HEIGHT * size / 2), size)


# ---------------------------------------------------------------- icons (1x, about 12 px)

def gear_icon(cx, cy):
    pts = ellipse(cx, cy, 5, 5)
    for k in range(8):
        a = k * math.pi / 4
        tx, ty = cx + math.cos(a) * 6, cy + math.sin(a) * 6
        pts |= ellipse(tx, ty, 1.4, 1.4)
    return pts - ellipse(cx, cy, 1.8, 1.8)


def scroll_icon(cx, cy):
    body = rect(round(cx) - 4, round(cy) - 5, round(cx) + 4, round(cy) + 5)
    rolls = rect(round(cx) - 6, round(cy) - 6, round(cx) + 6, round(cy) - 5) | \
        rect(round(cx) - 6, round(cy) + 5, round(cx) + 6, round(cy) + 6)
    return body | rolls


def scroll_lines(cx, cy):
    return {(x, y) for y in (round(cy) - 2, round(cy), round(cy) + 2) for x in range(round(cx) - 2, round(cx) + 3)}


def door_icon(cx, cy):
    return rect(round(cx) - 4, round(cy) - 6, round(cx) + 4, round(cy) + 6)


def arrow_left(cx, cy, size=6):
    return polygon([(cx - size, cy), (cx, cy - size), (cx, cy - size / 2), (cx + size, cy - size / 2),
                    (cx + size, cy + size / 2), (cx, cy + size / 2), (cx, cy + size)])


def padlock(cx, cy, scale=1.0):
    s = scale
    shackle = ellipse(cx, cy - 4 * s, 4.5 * s, 5 * s) - ellipse(cx, cy - 4 * s, 2.5 * s, 3 * s)
    shackle = {p for p in shackle if p[1] <= cy}
    body = rounded_rect(round(cx - 6 * s), round(cy - 1 * s), round(cx + 6 * s), round(cy + 8 * s), max(1, round(s)))
    return shackle, body


def stamp_padlock(im, cx, cy, scale=1.0):
    shackle, body = padlock(cx, cy, scale)
    stamp(im, rim_shade(shackle, "steel", 2))
    stamp(im, rim_shade(body, "yellow", 2))
    hole = ellipse(cx, cy + 2.5 * scale, 1.2 * scale, 1.2 * scale) | rect(round(cx), round(cy + 3 * scale),
                                                                           round(cx), round(cy + 5.5 * scale))
    put(im, hole, OUTLINE)


def clock_icon(cx, cy):
    face = ellipse(cx, cy, 5, 5)
    return face, line(round(cx), round(cy), round(cx), round(cy) - 3) | line(round(cx), round(cy), round(cx) + 2,
                                                                              round(cy))


def skull_icon(cx, cy):
    head = ellipse(cx, cy - 1, 5, 4.5) | rect(round(cx) - 3, round(cy) + 2, round(cx) + 3, round(cy) + 5)
    eyes = ellipse(cx - 2, cy - 1, 1.2, 1.2) | ellipse(cx + 2, cy - 1, 1.2, 1.2)
    teeth = {(round(cx) - 2, round(cy) + 4), (round(cx), round(cy) + 4), (round(cx) + 2, round(cy) + 4)}
    return head, eyes | teeth


# ---------------------------------------------------------------- buttons

def button_body(im, w, h, ramp):
    """A raised, rounded button filling the picture: a darker base under a lit face."""
    base = rounded_rect(1, 3, w - 2, h - 2, 5)
    face = rounded_rect(1, 1, w - 2, h - 5, 5)
    stamp(im, flat(base, tone(ramp, 0)))
    stamp(im, rim_shade(face, ramp, 2))
    put(im, {(x, 3) for x in range(7, w - 7)}, tone(ramp, 3))
    return (h - 4) / 2  # the middle of the face


def labelled_button(label, ramp, w, h, icon=None):
    """A button with an optional icon at its left and a white label."""
    im = new(w, h)
    mid = button_body(im, w, h, ramp)
    if icon:
        ix = 14
        icon(im, ix, mid)
        cx = ix + 8 + (w - ix - 8) / 2 - 2
    else:
        cx = w / 2
    stamp(im, flat(centred_text(label, cx, mid), WHITE), OUTLINE)
    return upscale(im, 2)


def gear(im, cx, cy):
    stamp(im, rim_shade(gear_icon(cx, cy), "grey", 2))


def scroll(im, cx, cy):
    stamp(im, rim_shade(scroll_icon(cx, cy), "cream", 2))
    put(im, scroll_lines(cx, cy), tone("brown", 1))


def door(im, cx, cy):
    stamp(im, rim_shade(door_icon(cx, cy), "brown", 2))
    put(im, {(round(cx) + 2, round(cy))}, tone("yellow", 3))


def coin(im, cx, cy):
    face = ellipse(cx, cy, 5, 5.5)
    stamp(im, sphere_shade(face, "yellow", cx, cy, 5, 5.5, bias=0.15))
    put(im, line(round(cx), round(cy) - 3, round(cx), round(cy) + 3), tone("yellow", 0))


def back_arrow(im, cx, cy):
    stamp(im, flat(arrow_left(cx, cy), WHITE))


def full_screen_button(on, label="FULL SCREEN"):
    """A switch: frame 0 off (the window, no vsync), frame 1 on."""
    w, h = 168, 36
    im = new(w, h)
    mid = button_body(im, w, h, "steel" if not on else "navy")
    stamp(im, flat(text_pixels(label, 12, round(mid - GLYPH_HEIGHT / 2)), WHITE), OUTLINE)
    track = rounded_rect(116, round(mid) - 7, 156, round(mid) + 6, 6)
    stamp(im, flat(track, tone("green", 1) if on else tone("grey", 0)))
    knob_x = 149 if on else 123
    stamp(im, sphere_shade(ellipse(knob_x, mid - 0.5, 5.5, 5.5), "grey", knob_x, mid - 0.5, 5.5, 5.5, bias=0.2))
    return upscale(im, 2)


def step_button(sign):
    """A small square - or + button of the settings screen."""
    w = h = 18
    im = new(w, h)
    mid = button_body(im, w, h, "steel")
    cx, cy = 8.5, round(mid)
    bar = rect(5, cy - 1, 12, cy)
    if sign > 0:
        bar |= rect(8, cy - 4, 9, cy + 3)
    stamp(im, flat(bar, WHITE), OUTLINE)
    return upscale(im, 2)


def meter(filled, steps=10):
    """Ten segments, `filled` of them lit: a loudness from 0 to 100 %."""
    w, h = 102, 12
    im = new(w, h)
    stamp(im, flat(rounded_rect(0, 0, w - 1, h - 1, 2), tone("navy", 0)))
    for k in range(steps):
        x0 = 2 + k * 10
        seg = rect(x0, 2, x0 + 7, h - 3)
        if k < filled:
            stamp(im, rim_shade(seg, "green" if k < 7 else ("yellow" if k < 9 else "orange"), 1))
        else:
            put(im, seg, tone("grey", 0))
    return upscale(im, 2)


def key_button(waiting):
    """The face a bound key's name is written on; orange while it waits for a key."""
    w, h = 120, 22
    im = new(w, h)
    button_body(im, w, h, "orange" if waiting else "steel")
    return upscale(im, 2)


def studio_logo():
    w, h = 72, 52
    im = new(w, h)
    badge = ellipse(35.5, 25.5, 34.5, 24.5)
    stamp(im, rim_shade(badge, "purple", 1))
    inner = ellipse(35.5, 25.5, 31, 21)
    put(im, {p for p in badge - inner if p[1] < 26}, tone("purple", 2))
    stamp(im, flat(centred_text("QOV", 36, 20, 2), tone("yellow", 2)), OUTLINE)
    stamp(im, flat(centred_text("STUDIO", 36, 39), tone("cream", 3)), OUTLINE)
    return upscale(im, 2)


# ---------------------------------------------------------------- chapter cards

def card_scene(chapter, w, h, locked=False):
    """A little landscape of the chapter, w x h at 1x."""
    im = new(w, h)
    px = im.load()
    skies = {1: ("sky", 3, 1), 2: ("cyan", 3, 2), 3: ("red", 1, 0), 4: ("purple", 1, 0)}
    ramp, light, dark = skies[chapter]
    for y in range(h):
        t = y / (h - 1)
        for x in range(w):
            px[x, y] = tone(ramp, light if bayer(x, y) > t else dark) if chapter in (1, 2) else \
                tone(ramp, dark if bayer(x, y) > t * 0.8 else light)
    rng = random.Random(chapter)
    if chapter == 4:
        for _ in range(26):
            put(im, {(rng.randrange(w), rng.randrange(h - 20))}, tone("lpink", 3))
    if chapter == 3:
        sun = ellipse(w * 0.72, h * 0.3, 7, 7)
        put(im, sun, tone("orange", 3))
    if chapter == 1:
        put(im, ellipse(w * 0.25, h * 0.28, 6, 6), tone("yellow", 3))
    far_ramp = {1: "far", 2: "steel", 3: "stone", 4: "navy"}[chapter]
    near_ramp = {1: "green", 2: "grey", 3: "dirt", 4: "purple"}[chapter]
    far = ridge(w, h * 0.62, [(3, 2, 0.4), (2, 5, 1.1)], [(w * 0.3, 26, 18), (w * 0.75, 20, 16)])
    near = ridge(w, h * 0.8, [(3, 1, 1.5), (2, 3, 0.2)], None)
    for x in range(w):
        for y in range(max(0, round(far[x])), h):
            snowy = chapter == 2 and y - far[x] < 4
            px[x, y] = tone(far_ramp, 3 if snowy else 1)
        for y in range(max(0, round(near[x])), h):
            px[x, y] = tone(near_ramp, 3 if y - near[x] < 1.5 else 2)
    if chapter == 3:  # a lava lake at the bottom
        for x in range(w):
            for y in range(h - 6, h):
                px[x, y] = tone("orange", 3 if (x + y) % 5 == 0 else 2)
    if chapter == 4:  # floating rocks over the void
        for (cx, cy, r) in ((w * 0.3, h * 0.45, 5), (w * 0.7, h * 0.55, 4)):
            stamp(im, rim_shade(ellipse(cx, cy, r * 1.6, r), "stone", 2), tone("purple", 0))
    if locked:
        grey = RAMPS["grey"]
        for y in range(h):
            for x in range(w):
                r, g, b, a = px[x, y]
                lum = (r * 3 + g * 6 + b) / 2550
                px[x, y] = grey[0] if lum < 0.3 else grey[1] if lum < 0.55 else grey[2]
    return im


def chapter_card(chapter, locked=False):
    w, h = 120, 150
    im = new(w, h)
    ramp = "grey" if locked else CHAPTER_RAMPS[chapter]
    frame = rounded_rect(0, 0, w - 1, h - 1, 6)
    stamp(im, rim_shade(frame, ramp, 2 if not locked else 1), None)
    put(im, {(x, y) for (x, y) in frame if x in (0, w - 1) or y in (0, h - 1)}, OUTLINE)
    scene = card_scene(chapter, w - 16, 96, locked)
    im.alpha_composite(scene, (8, 8))
    put(im, {(x, y) for x in range(7, w - 7) for y in (7, 104)} | {(x, y) for y in range(7, 105) for x in (7, w - 8)},
        OUTLINE)
    label = "LOCKED" if locked else "CHAPTER %d" % chapter
    stamp(im, flat(centred_text(label, w / 2, 126), WHITE), OUTLINE)
    if locked:
        stamp_padlock(im, w / 2, 52, 2.0)
    return upscale(im, 2)


# ---------------------------------------------------------------- level-select buttons

# Where the game draws on a level button, in 1x pixels from its top-left:
# the medal's centre, the level number's centre and the record texts' centre.
LEVEL_W, LEVEL_H = 88, 112
MEDAL_AT = (18.5, 16.5)
NUMBER_AT = (59, 44)
TEXT_X = 51
TIME_Y, DEATHS_Y = 86, 101


def level_button(chapter, locked):
    w, h = LEVEL_W, LEVEL_H
    im = new(w, h)
    ramp = "grey" if locked else CHAPTER_RAMPS[chapter]
    body = rounded_rect(0, 0, w - 1, h - 1, 5)
    stamp(im, flat(body, tone(ramp, 0)), None)
    top = rounded_rect(2, 2, w - 3, 68, 4)
    stamp(im, rim_shade(top, ramp, 1 if not locked else 1), None)
    put(im, {(x, 4) for x in range(7, w - 7)}, tone(ramp, 2))
    # the medal's socket
    socket = ellipse(MEDAL_AT[0], MEDAL_AT[1], 12, 12)
    put(im, socket, tone(ramp, 0))
    if locked:
        stamp_padlock(im, w / 2, 85, 1.3)
    else:
        plate = rounded_rect(4, 74, w - 5, h - 5, 3)
        stamp(im, rim_shade(plate, "cream", 3), tone("cream", 0))
        clock_face, hands = clock_icon(13, TIME_Y)
        stamp(im, rim_shade(clock_face, "grey", 3), OUTLINE)
        put(im, hands, OUTLINE)
        skull, holes = skull_icon(13, DEATHS_Y)
        stamp(im, rim_shade(skull, "grey", 3), OUTLINE)
        put(im, holes, OUTLINE)
        put(im, {(x, 93) for x in range(8, w - 8)}, tone("cream", 2))
    inside = rounded_rect(1, 1, w - 2, h - 2, 4)
    put(im, body - inside, OUTLINE)
    return upscale(im, 2)


def medal(kind):
    """24 x 24 at 1x: gold, silver, copper, or the empty socket of no medal."""
    im = new(24, 24)
    c = 11.5
    if kind == "none":
        ring = ellipse(c, c, 9, 9) - ellipse(c, c, 7, 7)
        put(im, {p for p in ring if (p[0] + p[1]) % 3 != 0}, tone("grey", 1))
        stamp(im, flat(centred_text("?", 12, 12), tone("grey", 2)), None)
        return upscale(im, 2)
    ramp = {"gold": "yellow", "silver": "steel", "copper": "orange"}[kind]
    ribbon = polygon([(5, 0), (10, 0), (13, 9), (8, 9)]) | polygon([(14, 0), (19, 0), (16, 9), (11, 9)])
    stamp(im, flat(ribbon, tone("red", 2)))
    disc = ellipse(c, 13, 9, 9)
    stamp(im, sphere_shade(disc, ramp, c, 13, 9, 9, bias=0.1))
    star = polygon([(c + 0.5 + math.cos(math.pi / 2 + k * math.pi / 5) * (5 if k % 2 == 0 else 2.2),
                     13.5 - math.sin(math.pi / 2 + k * math.pi / 5) * (5 if k % 2 == 0 else 2.2)) for k in range(10)])
    put(im, star, tone(ramp, 3))
    put(im, {p for p in disc - ellipse(c, 13, 7.5, 7.5) if p[0] + p[1] > 26}, tone(ramp, 1))
    return upscale(im, 2)


# ---------------------------------------------------------------- level-select backgrounds

BACKDROPS = {
    # sky ramp and its light/dark ends, far ridge ramp, near ridge ramp
    1: ("sky", (3, 1), "far", "hill"),
    2: ("cyan", (3, 2), "steel", "grey"),
    3: ("red", (1, 0), "stone", "dirt"),
    4: ("purple", (1, 0), "navy", "purple"),
}


def select_background(chapter):
    w, h = 640, 360
    im = new(w, h)
    px = im.load()
    sky_ramp, (light, dark), far_ramp, near_ramp = BACKDROPS[chapter]
    for y in range(h):
        t = y / (h - 1)
        for x in range(w):
            up = t if chapter <= 2 else 1 - t
            px[x, y] = tone(sky_ramp, dark if bayer(x, y) > up else light)
    rng = random.Random(40 + chapter)
    if chapter == 4:
        for _ in range(220):
            x, y = rng.randrange(w), rng.randrange(h)
            px[x, y] = tone("lpink", 3) if rng.random() < 0.3 else tone("purple", 2)
    far = ridge(w, 270, [(10, 2, 0.3), (5, 5, 1.7), (2, 11, 0.4)],
                [(90, 70, 55), (300, 90, 70), (520, 60, 50)])
    near = ridge(w, 315, [(8, 1, 1.1), (4, 4, 0.2), (1.5, 13, 2.2)], None)
    for x in range(w):
        for y in range(max(0, round(far[x])), h):
            idx = 1 if bayer(x, y) < min(1.0, (y - far[x]) / 60) else 2
            if chapter == 2 and y - far[x] < 8:
                idx = 3
            px[x, y] = tone(far_ramp, idx)
        for y in range(max(0, round(near[x])), h):
            idx = 3 if y - near[x] < 1.5 else 2 if bayer(x, y) > (y - near[x]) / 40 else 1
            px[x, y] = tone(near_ramp, idx)
    if chapter == 3:  # glowing lava along the bottom
        for x in range(w):
            surface = h - 14 + round(2 * math.sin(x / 17.0))
            for y in range(surface, h):
                px[x, y] = tone("orange", 3 if y == surface else 2 if bayer(x, y) > 0.3 else 1)
    if chapter == 4:  # rocks floating in the void
        for (cx, cy, r) in ((120, 120, 14), (470, 90, 10), (580, 190, 8), (260, 60, 6)):
            stamp(im, rim_shade(ellipse(cx, cy, r * 1.7, r), "stone", 2), tone("purple", 0))
    # a darker band behind the heading
    for y in range(0, 44):
        for x in range(w):
            if bayer(x, y) < 0.55:
                r, g, b, a = px[x, y]
                px[x, y] = (r * 3 // 5, g * 3 // 5, b * 3 // 5, 255)
    return upscale(im, 2)


def panel(w, h):
    """A dark, see-through board behind longer texts, drawn half size."""
    im = new(w, h)
    body = rounded_rect(0, 0, w - 1, h - 1, 6)
    put(im, body, (27, 20, 36, 200))
    edge = body - rounded_rect(2, 2, w - 3, h - 3, 5)
    put(im, edge, tone("navy", 2, 230))
    return upscale(im, 2)


def light_board(w, h):
    """A pale board that black texts stand on, drawn half size."""
    im = new(w, h)
    body = rounded_rect(0, 0, w - 1, h - 1, 5)
    put(im, body, (236, 231, 219, 255))
    edge = body - rounded_rect(2, 2, w - 3, h - 3, 4)
    put(im, edge, tone("navy", 2, 255))
    return upscale(im, 2)


def no_preview(w, h):
    """The picture a workshop entry shows until its preview is in: a grey
    frame with a small sun and hills."""
    im = new(w, h)
    put(im, rounded_rect(0, 0, w - 1, h - 1, 3), (120, 126, 140, 255))
    put(im, rounded_rect(2, 2, w - 3, h - 3, 2), (176, 182, 196, 255))
    stamp(im, flat(ellipse(w * 0.7, h * 0.3, 4, 4), (240, 240, 246, 255)))
    hills = {(x, y) for x in range(2, w - 2) for y in range(2, h - 2)
             if y > h * 0.72 - 6 * math.sin((x + 4) / w * math.pi * 2)}
    put(im, hills, (98, 104, 120, 255))
    return upscale(im, 2)


def make():
    out = [
        # The workshop: the edit room's upload button, the browser's entries
        # and their preview placeholder, the two testers.
        img("Spr_LEC_QuickBar_UploadLevel", [labelled_button("UPLOAD", "green", 112, 28)], origin=(112, 28)),
        img("Spr_LevelEditor_SearchNew_Base", [light_board(280, 47)], origin=(260, 51)),
        img("Spr_LevelEditor_ImgPreview", [no_preview(72, 44)], origin=(72, 44)),
        img("Spr_Button_SteamUploadTry", [labelled_button("UPLOAD TEST", "navy", 112, 28)], origin=(112, 28)),
        img("Spr_Button_SteamDownloadTry", [labelled_button("DOWNLOAD TEST", "navy", 112, 28)], origin=(112, 28)),
        img("Spr_Button_OnePlayer", [labelled_button("ONE PLAYER", "green", 168, 36)], origin=(168, 36)),
        img("Spr_Button_Multiplayer", [labelled_button("MULTIPLAYER", "navy", 168, 36)], origin=(168, 36)),
        img("Spr_Button_LevelEditor", [labelled_button("LEVEL EDITOR", "purple", 168, 36)], origin=(168, 36)),
        img("Spr_Button_Shop", [labelled_button("SHOP", "orange", 168, 36, coin)], origin=(168, 36)),
        img("Spr_Button_Settings", [labelled_button("SETTINGS", "steel", 112, 28, gear)], origin=(112, 28)),
        img("Spr_Button_Credits", [labelled_button("CREDITS", "steel", 112, 28, scroll)], origin=(112, 28)),
        img("Spr_Button_Exit", [labelled_button("EXIT", "red", 112, 28, door)], origin=(112, 28)),
        img("Spr_Button_Back", [labelled_button("BACK", "steel", 88, 28, back_arrow)], origin=(88, 28)),
        # The level editor's screens.
        img("Spr_Button_LE_Create", [labelled_button("CREATE", "purple", 168, 36)], origin=(168, 36)),
        img("Spr_Button_LE_Play", [labelled_button("PLAY", "green", 168, 36)], origin=(168, 36)),
        img("Spr_Button_LE_New", [labelled_button("NEW LEVEL", "purple", 168, 36)], origin=(168, 36)),
        img("Spr_Button_LE_SearchNew", [labelled_button("SEARCH NEW", "navy", 168, 36)], origin=(168, 36)),
        img("Spr_Button_LE_Ok", [labelled_button("OK", "green", 88, 28)], origin=(88, 28)),
        img("Spr_Button_FullScreen", [full_screen_button(False), full_screen_button(True)], origin=(168, 36)),
        img("Spr_Button_Vsync", [full_screen_button(False, "VSYNC"), full_screen_button(True, "VSYNC")],
            origin=(168, 36)),
        img("Spr_Button_Minus", [step_button(-1)], origin=(18, 18)),
        img("Spr_Button_Plus", [step_button(1)], origin=(18, 18)),
        img("Spr_SettingsMeter", [meter(k) for k in range(11)], origin=(102, 12)),
        img("Spr_Button_Key", [key_button(False), key_button(True)], origin=(120, 22)),
        img("Spr_Button_Defaults", [labelled_button("DEFAULTS", "steel", 112, 28)], origin=(112, 28)),
        img("Spr_SettingsPanel", [panel(300, 266)]),
        img("Spr_QOV", [studio_logo()], origin=(72, 52)),
        img("Spr_ChapterLocked", [chapter_card(1, locked=True)], origin=(120, 150)),
        img("Spr_Medalla", [medal(k) for k in ("gold", "silver", "copper", "none")], origin=(24, 24)),
        img("Spr_MenuPanel", [panel(480, 270)]),
        img("Spr_MenuPanelSmall", [panel(400, 120)]),
    ]
    for chapter in range(1, 5):
        out.append(img("Spr_Chapter%d" % chapter, [chapter_card(chapter)], origin=(120, 150)))
        out.append(img("Spr_BaseLvlSelector_C%d" % chapter,
                       [level_button(chapter, False), level_button(chapter, True)], origin=(88, 108)))
        out.append(img("Spr_BG_LvlSelect_C%d" % chapter, [select_background(chapter)]))
    return out
