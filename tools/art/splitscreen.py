"""Art of the multiplayer screens and the text box: the multiplayer screen's
split-screen and LAN buttons, the set-up's two control-mode buttons, the
frame around each character preview, and the text box's field."""
from menus import labelled_button
from palette import OUTLINE, tone
from pixel import bayer, flat, img, new, put, rect, rounded_rect, stamp, upscale

PREVIEW = 128 + 24   # a preview is a 32-px character drawn 4 times its size


def preview_frame():
    """A rounded frame around a preview: a dark, see-through inside and a
    lit rim, drawn half size."""
    s = PREVIEW // 2 + 8
    im = new(s, s)
    body = rounded_rect(0, 0, s - 1, s - 1, 6)
    inside = rounded_rect(3, 3, s - 4, s - 4, 4)
    put(im, inside, (27, 20, 36, 225))
    stamp(im, flat(body - inside, tone("navy", 2)))
    put(im, {(x, 1) for x in range(6, s - 6)}, tone("navy", 3))
    put(im, {(x, s - 2) for x in range(6, s - 6)}, tone("navy", 0))
    for (x, y) in inside:  # a faint floor under the character
        if y > s * 3 // 4 and bayer(x, y) < 0.35:
            im.putpixel((x, y), tone("steel", 1, 200))
    return upscale(im, 2)


def text_box(w, h):
    """A one-line field: white inside a dark rim (drawn at full size, so its
    text is never doubled)."""
    im = new(w, h)
    put(im, rect(0, 0, w - 1, h - 1), OUTLINE)
    put(im, rect(1, 1, w - 2, h - 2), tone("steel", 2))
    put(im, rect(2, 2, w - 3, h - 3), (255, 255, 255, 255))
    return im


def make():
    s = (PREVIEW // 2 + 8) * 2
    return [
        img("Spr_Button_DividedScreen", [labelled_button("SPLIT SCREEN", "green", 168, 36)], origin=(168, 36)),
        img("Spr_Button_LAN", [labelled_button("LAN", "navy", 168, 36)], origin=(168, 36)),
        img("Spr_Button_OneKeyboard", [labelled_button("ONE KEYBOARD", "orange", 168, 36)], origin=(168, 36)),
        img("Spr_Button_AllGamePads", [labelled_button("ALL GAMEPADS", "purple", 168, 36)], origin=(168, 36)),
        img("Spr_MarcoSelect", [preview_frame()], origin=(s // 2, s // 2)),
        img("Spr_TextBox", [text_box(320, 32)]),
    ]
