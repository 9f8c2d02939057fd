#!/usr/bin/env python3
"""Writes Room_Shop, the shop, as a Tiled JSON map into rooms/: the shop's
board in the middle of the menu hills (every position of the shop counts
from the board), its four tabs under the header, the controller that draws
the open page and makes the character pieces, and the back button.
Run from anywhere: python3 tools/rooms/shop_rooms.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from menu_rooms import BACK_AT, CENTRE, HEIGHT, menu_map  # noqa: E402

# The board stands right of the middle, clear of the back button in the
# bottom-left corner; its face runs from 500 px left of it to 530 px right.
BOARD = (CENTRE + 60, HEIGHT // 2)
BOARD_FACE_MIDDLE = BOARD[0] + 15
TABS = ("Obj_Shop_Select_Char", "Obj_Shop_Select_CharSpecial", "Obj_Shop_Select_Modes",
        "Obj_Shop_Select_LevelEditor")
TAB_Y = BOARD[1] - 225
TAB_STEP = 215


def shop():
    m = menu_map("Room_Shop")
    m.obj("Obj_Shop_Background", *BOARD)
    m.obj("Obj_ShopController", 0, 0)
    for i, kind in enumerate(TABS):
        m.obj(kind, BOARD_FACE_MIDDLE + round((i - 1.5) * TAB_STEP), TAB_Y)
    m.obj("Obj_Back", *BACK_AT)
    m.write()


if __name__ == "__main__":
    shop()
