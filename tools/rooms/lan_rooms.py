#!/usr/bin/env python3
"""Writes the multiplayer screen and the LAN rooms as Tiled JSON maps into
rooms/: the choice between split screen and LAN, the choice between hosting
and joining, the host's games set-up, the lobby, the eight game rooms and the
scores room with its board. Run from anywhere: python3 tools/rooms/lan_rooms.py

Every game room is one screen over a bottomless pit, walled in on both
sides. The four players start on crates (large push blocks) standing on fade
blocks; under each crate a saw circles in the pit and, at its own time, cuts
the crate away, so that its player drops onto the fade blocks, which give
way: standing still loses, the first pad about 25 s after the start and the
last about 48 s. Everything else anyone can stand on is a fade block, gone
ten frames after a player touches it (it comes back only when no player is
left), so the arenas shrink as they are played. What kills: the pit, spikes,
and crates dropping onto a player."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_rooms import (CELL, PIT_DEEP, PIT_FIRSTGID, PIT_RIM, Ground, chapter1_backgrounds, level_map,  # noqa: E402
                        pit_tileset, screen_map)
from menu_rooms import BACK_AT, CENTRE, HEIGHT, WIDTH, heading  # noqa: E402

GAMES = ("Coloryze", "ShyFloor", "SuicideSquad", "RocketRain", "TheBoulder", "BlockCrush", "GemFinders",
         "GiveMeMyJelly")
ROUNDS_X = 1085          # the set-up draws "ROUNDS" at y 60 and the number at y 190
ARENA_COLUMNS, ARENA_ROWS, ARENA_FLOOR_ROW = WIDTH // CELL, 23, 20
# The players' places, one each, standing on the floor (a player's origin is
# the middle of its 32-pixel image, its feet 16 pixels below).


def quiet_map(name):
    """A menu room in front of the title's hills without the menu music."""
    m = screen_map(name, WIDTH // 16, HEIGHT // 16, 16)
    chapter1_backgrounds(m)
    return m


def user_type():
    m = quiet_map("Room_Multiplayer_LAN_UserType")
    m.prop("start", "string", "Room_Multiplayer_LAN_UserType_Start")
    heading(m, "LAN")
    m.obj("Obj_Menu_Multiplayer_LAN_UserType_Server", CENTRE, 300)
    m.obj("Obj_Menu_Multiplayer_LAN_UserType_Client", CENTRE, 400)
    m.obj("Obj_BackGeneral", *BACK_AT)
    m.write()


def set_up_games():
    """The eight games in two columns, the rounds on the right."""
    m = quiet_map("Room_Multiplayer_LAN_SetUpGames")
    heading(m, "PICK THE GAMES")
    for k, game in enumerate(GAMES):
        row, column = divmod(k, 2)
        m.obj("Obj_Menu_Multiplayer_LAN_GameSelect_" + game, 420 + column * 380, 170 + row * 110)
    m.obj("Obj_Menu_Multiplayer_LAN_ChangeRoundsUp", ROUNDS_X, 125)
    m.obj("Obj_Menu_Multiplayer_LAN_ChangeRoundsDown", ROUNDS_X, 255)
    m.obj("Obj_BackGeneral", *BACK_AT)
    m.write()


def lobby():
    """The four players stand along the bottom, under the host's texts."""
    m = quiet_map("Room_Multiplayer_LAN_Lobby")
    m.prop("start", "string", "Room_Multiplayer_LAN_Lobby_Start")
    for k in range(4):
        m.obj("Obj_Menu_Multiplayer_LAN_Lobby_CharacterShow%d" % (k + 1), 200 + k * 250, 590)
    m.write()


# ---------------------------------------------------------------- the arenas

PAD_COLUMNS = (4, 13, 25, 34)   # each pad's crate covers this column and the next
PAD_ROW = 12                    # the crate's top row; its fade blocks are two rows below
PAD_TOP = PAD_ROW * CELL
CRATE = 64                      # a large push block
PIT_SHADOW_ROW = 15            # the pit's shadow starts right below the floors
SAW_RADIUS = 96
SAW_BOX_HALF = 12               # half the saw's collision box
SAW_REACH = 8                   # how far into the crate the top of the saw's circle goes
FIRST_CONTACT = 66.4            # degrees: where on its circle the saw first touches its crate
COUNTDOWN = 185                 # frames from the room's start to the game's
PAD_BREAKS = (25, 32, 40, 48)   # seconds after the start, in the order of the pads' turns
GAME_FRAMES = 60                # the rooms run at 60 frames a second, the series counts 30 a second


def saw_step(seconds):
    """Degrees a frame that bring a saw starting at 0 degrees to its crate
    `seconds` after the game's start."""
    frames = COUNTDOWN + seconds * GAME_FRAMES
    return round(FIRST_CONTACT / frames, 5)


def pads(m, order):
    """The four pads with their players and saws; `order` names the pads in
    the order their saws reach them."""
    turn = {pad: k for k, pad in enumerate(order)}
    for k, c in enumerate(PAD_COLUMNS):
        x = c * CELL
        m.obj("oPushBlock", x, PAD_TOP, Type=1)
        for dc in (0, 1):
            m.obj("oFadeBlock", x + dc * CELL, PAD_TOP + CRATE)
        m.obj("Obj_MultiplayerLAN_Player%d_Client" % (k + 1), x + CRATE // 2, PAD_TOP - 16)
        # The circle's top reaches SAW_REACH pixels into the crate's bottom.
        centre_y = PAD_TOP + CRATE - SAW_REACH + SAW_BOX_HALF + SAW_RADIUS
        m.obj("Obj_Sierra", x + CRATE // 2, centre_y, Mode="Move", Direction="Circle", R=SAW_RADIUS,
              Angle=saw_step(PAD_BREAKS[turn[k]]))


def fade(m, c, r, n=1):
    """A row of n fade blocks from cell (c, r)."""
    for i in range(n):
        m.obj("oFadeBlock", (c + i) * CELL, r * CELL)


def spikes(m, c, r, n=1):
    """A row of n spikes standing on row r + 1."""
    for i in range(n):
        m.obj("Obj_Pinchos", (c + i) * CELL, r * CELL)


def between_pads():
    """The column ranges between and beside the pads, left to right."""
    edges = [1] + [x for c in PAD_COLUMNS for x in (c, c + 2)] + [ARENA_COLUMNS - 1]
    return [(edges[i], edges[i + 1] - 1) for i in range(0, len(edges), 2) if edges[i + 1] > edges[i]]


def coloryze(m):
    """Stepping stones: single fade blocks in a checkerboard at two heights."""
    for c0, c1 in between_pads():
        for c in range(c0, c1 + 1):
            fade(m, c, 14 if c % 2 else 11)
    for c in range(6, 34, 3):
        fade(m, c, 8)


def shy_floor(m):
    """One floor of fade blocks from wall to wall at the pads' feet: it gives
    way wherever anyone has stood."""
    for c0, c1 in between_pads():
        fade(m, c0, 14, c1 - c0 + 1)
    for c in (9, 20, 30):
        fade(m, c - 1, 10, 3)


def suicide_squad(m):
    """A wide floor to chase one another on, and a second tier above it."""
    for c0, c1 in between_pads():
        fade(m, c0, 14, c1 - c0 + 1)
    fade(m, 7, 9, 6)
    fade(m, 27, 9, 6)
    fade(m, 17, 6, 6)


def rocket_rain(m):
    """Stairs of fade blocks up to a summit of spikes in the middle."""
    for c0, c1 in between_pads():
        fade(m, c0, 14, c1 - c0 + 1)
    for i, c in enumerate(range(15, 20)):
        fade(m, c, 13 - i)
        fade(m, 39 - c, 13 - i)
    spikes(m, 20, 7)
    fade(m, 20, 8)


def the_boulder(m):
    """An open floor with gaps for the boulder to sweep, and its start."""
    for c0, c1 in between_pads():
        for c in range(c0, c1 + 1):
            if c % 4 != 3:
                fade(m, c, 14)
    m.obj("Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server", CENTRE, 160)


def block_crush(m):
    """Crates on fade shelves over the floor: jump into a shelf from below and
    its crate drops on whoever is under it (and then through the floor that
    gave way under the jumper)."""
    for c0, c1 in between_pads():
        fade(m, c0, 14, c1 - c0 + 1)
    # Shelves over the gaps between the saws' circles, so that no dropped
    # crate meets a saw.
    for c, large in ((9, False), (19, True), (30, False)):
        fade(m, c, 10, 2 if large else 1)
        m.obj("oPushBlock", c * CELL, 10 * CELL - (CRATE if large else CELL), Type=1 if large else 0)


def gem_finders(m):
    """Floating islands of fade blocks with spikes among them."""
    for c0, c1 in between_pads():
        fade(m, c0, 14, 1)
        fade(m, c1, 14, 1)
    for c, r, n in ((7, 11, 3), (17, 9, 6), (29, 11, 3), (10, 7, 2), (28, 7, 2)):
        fade(m, c, r, n)
    spikes(m, 19, 8, 2)


def give_me_my_jelly(m):
    """A tower of fade blocks in the middle, ringed by spikes at its foot."""
    for c0, c1 in between_pads():
        fade(m, c0, 14, c1 - c0 + 1)
    for r in range(8, 14):
        fade(m, 19, r, 2)
    spikes(m, 17, 13, 2)
    spikes(m, 21, 13, 2)
    fade(m, 17, 14, 2)
    fade(m, 21, 14, 2)


LAYOUTS = {"Coloryze": coloryze, "ShyFloor": shy_floor, "SuicideSquad": suicide_squad,
           "RocketRain": rocket_rain, "TheBoulder": the_boulder, "BlockCrush": block_crush,
           "GemFinders": gem_finders, "GiveMeMyJelly": give_me_my_jelly}


def game_room(game, frame):
    m = level_map("Room_Multiplayer_LAN_Game_" + game, ARENA_COLUMNS, ARENA_ROWS)
    # No floor: the pit is bottomless. The walls and the ceiling keep everyone in.
    ground = Ground(ARENA_COLUMNS, ARENA_ROWS, None)
    ground.walls()
    ground.fill(0, ARENA_COLUMNS - 1, 0, 0)  # and a ceiling
    # The pit's shadow from below the floors down, so that it reads as
    # deadly and not as the valley of the background behind it.
    m.tilesets.append(pit_tileset())
    shadow = [[-1] * ARENA_COLUMNS for _ in range(ARENA_ROWS)]
    for r in range(PIT_SHADOW_ROW, ARENA_ROWS):
        for c in range(1, ARENA_COLUMNS - 1):
            shadow[r][c] = PIT_RIM if r == PIT_SHADOW_ROW else PIT_DEEP
    m.tiles("pit shadow", shadow, solid=False, firstgid=PIT_FIRSTGID)
    m.tiles("ground", ground.frames(), solid=True)
    # Each game its own order of pads, so that a different corner goes first.
    order = [(frame + k) % 4 for k in range(4)]
    pads(m, order)
    LAYOUTS[game](m)
    if game == "SuicideSquad":
        m.obj("Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Client", -100, -100)
    m.obj("Obj_MultiplayerLAN_GameWelcome", CENTRE, HEIGHT // 2 - 60, image_index=frame)
    m.write()


def scores():
    m = quiet_map("Room_Multiplayer_LAN_Scores")
    m.prop("start", "string", "Room_Multiplayer_LAN_Scores_Start")
    m.obj("Obj_Multiplayer_LAN_DrawScores", 0, 0)
    m.write()


if __name__ == "__main__":
    user_type()
    set_up_games()
    lobby()
    for i, g in enumerate(GAMES):
        game_room(g, i)
    scores()
