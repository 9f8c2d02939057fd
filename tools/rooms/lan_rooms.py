#!/usr/bin/env python3
"""Writes the multiplayer screen and the LAN rooms as Tiled JSON maps into
rooms/: the choice between split screen and LAN, the choice between hosting
and joining, the host's games set-up, the lobby, the eight game rooms (plain
one-screen arenas: a floor, two walls and the welcome card) and the scores
room. Run from anywhere: python3 tools/rooms/lan_rooms.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_rooms import CELL, Ground, chapter1_backgrounds, level_map, screen_map  # noqa: E402
from menu_rooms import BACK_AT, CENTRE, HEIGHT, WIDTH, heading, menu_map  # noqa: E402

GAMES = ("Coloryze", "ShyFloor", "SuicideSquad", "RocketRain", "TheBoulder", "BlockCrush", "GemFinders",
         "GiveMeMyJelly")
ROUNDS_X = 1085          # the set-up draws "ROUNDS" at y 60 and the number at y 190
ARENA_COLUMNS, ARENA_ROWS, ARENA_FLOOR_ROW = WIDTH // CELL, 23, 20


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
    for k in range(4):
        m.obj("Obj_Menu_Multiplayer_LAN_Lobby_CharacterShow%d" % (k + 1), 200 + k * 250, 590)
    m.write()


def game_room(game, frame):
    m = level_map("Room_Multiplayer_LAN_Game_" + game, ARENA_COLUMNS, ARENA_ROWS)
    ground = Ground(ARENA_COLUMNS, ARENA_ROWS, ARENA_FLOOR_ROW)
    ground.walls()
    m.tiles("ground", ground.frames(), solid=True)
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
