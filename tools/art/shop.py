"""Shop and social art: the shop's board, its four tabs (closed and open),
the arrow, the character button in its four looks (picked, pick, buy, share
to unlock), the video button, and the menu's share, follow, Game Jolt and
Facebook buttons (Facebook signed in and signed out).

Drawn at half size and doubled, like the other interface art; labels in the
game's pixel font."""
from menus import (GLYPH_HEIGHT, button_body, centred_text, coin, labelled_button,
                   text_pixels, text_width)
from palette import OUTLINE, WHITE, tone
from pixel import (ellipse, flat, img, new, polygon, put, rect, rim_shade,
                   rounded_rect, sphere_shade, stamp, thick_line, upscale)

BOARD_W, BOARD_H = 515, 330  # half size: 1030 x 660 on screen
# The board's anchor (where the shop places it) from its left edge, in screen
# pixels: 30 px more board to the right of it than to the left, so the money
# line near the right edge has room for six digits.
BOARD_ANCHOR_X = 500


def board():
    """A wooden frame around a light paper face, with a darker header strip."""
    w, h = BOARD_W, BOARD_H
    im = new(w, h)
    frame = rounded_rect(0, 0, w - 1, h - 1, 8)
    stamp(im, rim_shade(frame, "brown", 2))
    face = rounded_rect(6, 6, w - 7, h - 7, 5)
    put(im, face, tone("cream", 3))
    header = {p for p in face if p[1] < 34}
    put(im, header, tone("cream", 2))
    put(im, {(x, 34) for x in range(7, w - 7)}, tone("cream", 1))
    # A faint grid on the paper, like a shop's price board.
    put(im, {(x, y) for (x, y) in face if y > 40 and (x % 16 == 0 or y % 16 == 0)}, tone("cream", 2))
    for cx in (14, w - 15):  # rivets at the foot; the header keeps its corners for the texts
        for cy in (h - 15,):
            stamp(im, sphere_shade(ellipse(cx, cy, 3, 3), "grey", cx, cy, 3, 3, bias=0.2))
    return upscale(im, 2)


def tab(label, ramp, opened):
    w, h = 100, 22
    im = new(w, h)
    mid = button_body(im, w, h, ramp if opened else "steel")
    colour = WHITE if opened else tone("steel", 3)
    stamp(im, flat(centred_text(label, w / 2, mid), colour), OUTLINE)
    if opened:
        put(im, {(x, h - 1) for x in range(8, w - 8)}, tone("yellow", 2))
    return upscale(im, 2)


def arrow():
    w, h = 32, 32
    im = new(w, h)
    body = rounded_rect(1, 1, w - 2, h - 2, 7)
    stamp(im, rim_shade(body, "orange", 2))
    head = polygon([(10, 7), (24, 16), (10, 25)])
    stamp(im, flat(head, WHITE), OUTLINE)
    return upscale(im, 2)


def share_icon(im, cx, cy):
    bubble = rounded_rect(round(cx) - 7, round(cy) - 5, round(cx) + 7, round(cy) + 4, 3)
    tail = polygon([(round(cx) - 4, round(cy) + 3), (round(cx) - 6, round(cy) + 8), (round(cx), round(cy) + 3)])
    stamp(im, flat(bubble | tail, WHITE))


def character_button(look):
    """0 picked, 1 pick, 2 buy (the price is drawn on its right half), 3 share to unlock."""
    w, h = 150, 30  # the price is drawn 60 pixels right of the middle
    ramp, label = {0: ("grey", "PICKED"), 1: ("green", "PICK"), 2: ("orange", "BUY"),
                   3: ("cyan", "SHARE TO UNLOCK")}[look]
    im = new(w, h)
    mid = button_body(im, w, h, ramp)
    if look == 2:
        coin(im, 26, mid)
        stamp(im, flat(text_pixels(label, 38, round(mid - GLYPH_HEIGHT / 2)), WHITE), OUTLINE)
        put(im, {(84, y) for y in range(6, h - 8)}, tone(ramp, 1))
    elif look == 3:
        share_icon(im, 13, mid)
        stamp(im, flat(centred_text(label, 87, mid), WHITE), OUTLINE)
    else:
        if look == 0:
            tick = thick_line(12, round(mid), 16, round(mid) + 4, 1) | thick_line(16, round(mid) + 4, 24, round(mid) - 5, 1)
            stamp(im, flat(tick, tone("green", 3)))
        stamp(im, flat(centred_text(label, w / 2 + (6 if look == 0 else 0), mid), WHITE), OUTLINE)
    return upscale(im, 2)


def play_icon(im, cx, cy):
    body = rounded_rect(round(cx) - 8, round(cy) - 6, round(cx) + 8, round(cy) + 5, 3)
    stamp(im, flat(body, WHITE))
    put(im, polygon([(round(cx) - 2, round(cy) - 3), (round(cx) + 4, round(cy)), (round(cx) - 2, round(cy) + 3)]),
        tone("red", 1))


def follow_icon(im, cx, cy):
    head = ellipse(cx - 2, cy - 3, 3, 3)
    shoulders = rounded_rect(round(cx) - 7, round(cy) + 1, round(cx) + 3, round(cy) + 7, 3)
    plus = rect(round(cx) + 4, round(cy) - 1, round(cx) + 8, round(cy)) | rect(round(cx) + 5, round(cy) - 3,
                                                                                   round(cx) + 6, round(cy) + 2)
    stamp(im, flat(head | shoulders | plus, WHITE))


def letters_icon(text):
    def draw(im, cx, cy):
        stamp(im, flat(centred_text(text, cx, cy), WHITE), OUTLINE)
    return draw


def round_button(ramp, icon):
    w = h = 28
    im = new(w, h)
    mid = button_body(im, w, h, ramp)
    icon(im, w / 2, mid)
    return upscale(im, 2)


def make():
    tabs = [("Char", "CHARACTERS", "green"), ("CharSpecial", "SPECIAL", "purple"),
            ("Modes", "MODES", "navy"), ("LevelEditor", "EDITOR", "orange")]
    out = [img("Spr_Shop_Background", [board()], origin=(BOARD_ANCHOR_X, BOARD_H))]
    for name, label, ramp in tabs:
        out.append(img("Spr_Shop_Tab_" + name, [tab(label, ramp, False), tab(label, ramp, True)], origin=(100, 22)))
    out += [
        img("Spr_Shop_Arrow", [arrow()], origin=(32, 32)),
        img("Spr_Shop_CharacterButton", [character_button(k) for k in range(4)], origin=(150, 30)),
        img("Spr_Shop_YouTube", [labelled_button("VIDEOS", "red", 96, 26, play_icon)], origin=(96, 26)),
        img("Spr_Social_TwitterShare", [round_button("cyan", share_icon)], origin=(28, 28)),
        img("Spr_Social_TwitterFollow", [round_button("navy", follow_icon)], origin=(28, 28)),
        img("Spr_Social_GameJolt", [round_button("green", letters_icon("GJ"))], origin=(28, 28)),
        img("Spr_Social_Facebook", [round_button("navy", letters_icon("f")), round_button("grey", letters_icon("f"))],
            origin=(28, 28)),
        # Game Jolt sign-in: grey while logged out, green while logged in.
        img("Spr_Social_GameJoltLogin", [round_button("grey", letters_icon("GJ")),
                                         round_button("green", letters_icon("GJ"))], origin=(28, 28)),
        # Google Play (Android): sign-in (green signed in, grey signed out),
        # achievements and leaderboards.
        img("Spr_LoginAndroid", [round_button("green", letters_icon("G")), round_button("grey", letters_icon("G"))],
            origin=(28, 28)),
        img("Spr_AchievementsShow", [round_button("orange", letters_icon("A"))], origin=(28, 28)),
        img("Spr_LeaderboardsShow", [round_button("purple", letters_icon("LB"))], origin=(28, 28)),
    ]
    return out
