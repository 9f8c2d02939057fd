"""LAN art: the multiplayer screen's two buttons, the host and join buttons,
the set-up screen's game buttons (frame 0 not picked, frame 1 picked), its
rounds steppers and Done button, the lobby's start button, and the welcome
card of the game rooms (one frame per game, in the order of the set-up),
the marker that floats above a machine's own character, and the two game
pieces: TheBoulder's stone ball and SuicideSquad's bomb.

Buttons are the menus' buttons, drawn at half size and doubled, with
centred origins as the menus have."""
from menus import labelled_button, panel, step_button, centred_text, text_width
from palette import OUTLINE, WHITE, tone
from pixel import ellipse, flat, img, line, new, polygon, rounded_rect, put, rect, sphere_shade, stamp, upscale

GAMES = ("Coloryze", "ShyFloor", "SuicideSquad", "RocketRain", "TheBoulder", "BlockCrush", "GemFinders",
         "GiveMeMyJelly")
TITLES = {"Coloryze": "COLORYZE", "ShyFloor": "SHY FLOOR", "SuicideSquad": "SUICIDE SQUAD",
          "RocketRain": "ROCKET RAIN", "TheBoulder": "THE BOULDER", "BlockCrush": "BLOCK CRUSH",
          "GemFinders": "GEM FINDERS", "GiveMeMyJelly": "GIVE ME MY JELLY"}


def centred(name, frames):
    w, h = frames[0].size
    return img(name, frames, origin=(w // 2, h // 2))


def welcome_card(game):
    """A dark board with the game's name and the rule of every game."""
    w, h = 320, 120
    im = new(w, h)
    body = rounded_rect(0, 0, w - 1, h - 1, 6)
    put(im, body, (27, 20, 36, 230))
    edge = body - rounded_rect(2, 2, w - 3, h - 3, 5)
    put(im, edge, tone("navy", 2, 240))
    stamp(im, flat(centred_text(TITLES[game], w / 2, 38), WHITE), OUTLINE)
    stamp(im, flat(centred_text("LAST ONE STANDING WINS", w / 2, 76), tone("yellow", 3)), OUTLINE)
    return upscale(im, 2)


def you_marker():
    """A small yellow arrow pointing down at the own character; its origin is
    the arrow's tip, so it stands where it is drawn."""
    w, h = 11, 8
    im = new(w, h)
    stamp(im, flat(polygon([(1, 1), (9, 1), (5, 6)]), tone("yellow", 3)), OUTLINE)
    return img("Spr_You", [upscale(im, 2)], origin=(w - 1, 2 * h - 2))


BOULDER_SIZE = 64  # pixels across; the boulder collides with its whole round box


def boulder():
    """A grey stone ball with a few cracks, lit from the top left; its origin
    is its centre."""
    n = BOULDER_SIZE // 2
    im = new(n, n)
    c = (n - 1) / 2
    body = ellipse(c, c, c - 1, c - 1)
    stamp(im, sphere_shade(body, "stone", c, c, c - 1, c - 1))
    cracks = line(9, 8, 13, 13) | line(13, 13, 12, 18) | line(20, 19, 24, 22) | line(19, 6, 21, 10)
    put(im, cracks & body, tone("stone", 0))
    big = upscale(im, 2)
    return img("Spr_Multiplayer_Boulder", [big], origin=(n, n), mask=(4, 4, BOULDER_SIZE - 5, BOULDER_SIZE - 5))


def bomb():
    """A round black bomb with a lit fuse; its origin is its centre, where it
    sits on its holder."""
    w, h = 14, 16
    im = new(w, h)
    body = ellipse(6.5, 9.5, 5.5, 5.5)
    stamp(im, sphere_shade(body, "oil", 6.5, 9.5, 5.5, 5.5, bias=0.3))
    put(im, ellipse(4.5, 7.5, 1, 1), tone("grey", 3))
    stamp(im, flat(rect(5, 2, 8, 3), tone("steel", 2)))
    put(im, line(8, 2, 10, 0), tone("brown", 2))
    put(im, {(11, 0), (10, 1)}, tone("orange", 3))
    put(im, {(12, 1)}, tone("yellow", 3))
    return img("Spr_Multiplayer_Bomb", [upscale(im, 2)], origin=(w, h + 3))


def make():
    out = [
        centred("Spr_Button_Host", [labelled_button("HOST A GAME", "green", 168, 36)]),
        centred("Spr_Button_Join", [labelled_button("JOIN A GAME", "navy", 168, 36)]),
        centred("Spr_Button_RoundsUp", [step_button(1)]),
        centred("Spr_Button_RoundsDown", [step_button(-1)]),
        centred("Spr_Button_Done", [labelled_button("DONE", "green", 112, 28)]),
        centred("Spr_Button_Start", [labelled_button("START", "green", 112, 28)]),
        centred("Spr_LAN_Welcome", [welcome_card(g) for g in GAMES]),
        you_marker(),
        boulder(),
        bomb(),
    ]
    for g in GAMES:
        out.append(centred("Spr_Button_LAN_" + g, [labelled_button(TITLES[g], "steel", 168, 36),
                                                    labelled_button(TITLES[g], "green", 168, 36)]))
    return out
