"""Pause-menu art: the five buttons of the pause menu (resume, settings,
chapters, exit, skip level), in the style of the main menu's buttons but
flatter, so four of them stack 50 px apart on the view."""
from menus import door, gear, labelled_button
from palette import WHITE, tone
from pixel import flat, img, polygon, put, rect, stamp

W, H = 120, 22  # drawn at half size, shown at 240 x 44


def play_triangle(cx, cy, size=5):
    return polygon([(cx - size + 1, cy - size), (cx + size, cy), (cx - size + 1, cy + size)])


def resume(im, cx, cy):
    stamp(im, flat(play_triangle(cx, cy), WHITE))


def skip(im, cx, cy):
    stamp(im, flat(play_triangle(cx - 3, cy, 4) | play_triangle(cx + 3, cy, 4), WHITE))


def chapters(im, cx, cy):
    """Four little cards, as on the chapter selector."""
    x0, y0 = round(cx) - 5, round(cy) - 5
    for dx in (0, 6):
        for dy in (0, 6):
            put(im, rect(x0 + dx, y0 + dy, x0 + dx + 4, y0 + dy + 4), tone("cream", 3))


def make():
    def button(name, label, ramp, icon):
        return img(name, [labelled_button(label, ramp, W, H, icon)], origin=(W, H))

    return [
        button("Spr_Pausa_Resume", "RESUME", "green", resume),
        button("Spr_Pausa_Settings", "SETTINGS", "steel", gear),
        button("Spr_Pausa_LevelSelector", "CHAPTERS", "navy", chapters),
        button("Spr_Pausa_ExitGame", "EXIT GAME", "red", door),
        button("Spr_Pausa_SkipLvl", "SKIP LEVEL", "orange", skip),
    ]
