#!/usr/bin/env python3
"""Writes the level editor's rooms as Tiled JSON maps into rooms/: the hub,
the create menu, the name entry, the edit room, the play menu and the
workshop browser.
Run from anywhere: python3 tools/rooms/editor_rooms.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_rooms import chapter1_backgrounds, screen_map  # noqa: E402
from menu_rooms import BACK_AT, BODY_FONT, CENTRE, heading, menu_map  # noqa: E402

# The edit room: the size the name entry's OK button gives a new level, on
# the level files' 20-pixel grid, seen through the game's 1280 x 720 screen.
EDIT_WIDTH, EDIT_HEIGHT, EDIT_GRID = 1800, 800, 20


def hub():
    m = menu_map("Room_LevelEditor")
    heading(m, "LEVEL EDITOR")
    m.obj("Obj_LevelEditor_Create", CENTRE, 300)
    m.obj("Obj_LevelEditor_Play", CENTRE, 384)
    m.obj("Obj_BackGeneral", *BACK_AT)
    m.write()


def create_menu():
    m = menu_map("Room_LevelEditor_Create")
    heading(m, "CREATE")
    m.obj("Obj_LevelEditor_Create_New", CENTRE, 340)
    m.obj("Obj_BackGeneral", *BACK_AT)
    m.write()


def name_entry():
    m = menu_map("Room_LevelEditor_Create_SetUp")
    heading(m, "NEW LEVEL")
    m.obj("Obj_MenuText", CENTRE, 160, font=BODY_FONT, scale=1.5,
          text="NAME YOUR LEVEL (AT LEAST 4 CHARACTERS), THEN OK.#A NAME ALREADY SAVED OPENS THAT LEVEL.")
    m.obj("Obj_textbox", 480, 260)
    m.obj("Obj_LevelEditor_Create_PreConfig_Ok", CENTRE, 480)
    m.obj("Obj_BackGeneral", *BACK_AT)
    m.write()


def edit_room():
    m = screen_map("Room_LevelEditor_EditRoom", EDIT_WIDTH // EDIT_GRID, EDIT_HEIGHT // EDIT_GRID, EDIT_GRID)
    chapter1_backgrounds(m)
    m.obj("Obj_PlayMenuMusic", 0, 0)
    m.obj("Obj_LEC_Controller", 0, 0)
    # The upload button keeps to the screen's bottom right as the view scrolls.
    m.obj("Obj_LEC_QuickBar_UploadLevel", 1140, 660)
    m.write()


def play_menu():
    m = menu_map("Room_LevelEditor_Play")
    heading(m, "PLAY")
    m.obj("Obj_LevelEditor_Play_SearchNew", CENTRE, 340)
    m.obj("Obj_BackGeneral", *BACK_AT)
    m.write()


def workshop_browser():
    m = menu_map("Room_LevelEditor_Play_SearchNew")
    heading(m, "SEARCH NEW")
    m.obj("Obj_MenuText", CENTRE, 108, font=BODY_FONT, scale=1.5,
          text="THE WORKSHOP'S TRENDING LEVELS. T ASKS AGAIN; THE WHEEL OR THE ARROW KEYS SCROLL.")
    m.obj("Obj_LevelEditor_SearchNew_Controller", 0, 0)
    m.obj("Obj_BackGeneral", *BACK_AT)
    m.write()


def workshop_test_room():
    """The workshop's two testers, outside the campaign after the other test
    rooms: the upload tester (its progress shows at the top left) and the
    download tester (its subscriptions above it, the item's details at x 400
    and 600)."""
    m = menu_map("Room_Test_Workshop")
    m.obj("Obj_SteamUploadTry", 1040, 360)
    m.obj("Obj_SteamDownloadTry", 160, 560)
    m.write()


if __name__ == "__main__":
    hub()
    create_menu()
    name_entry()
    edit_room()
    play_menu()
    workshop_browser()
    workshop_test_room()
