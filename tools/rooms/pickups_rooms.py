#!/usr/bin/env python3
"""Writes the room after the last level as a Tiled JSON map into rooms/: it
says more levels are coming. (The story's rooms come from story_rooms.py.)
Run from anywhere: python3 tools/rooms/pickups_rooms.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_rooms import CELL, ROOMS, Ground, decorations, ground_layers, level_map  # noqa: E402


def more_levels_soon_room():
    """A level without an exit: the player can walk about and read the sign."""
    columns, rows, floor_row = 40, 23, 18
    floor = floor_row * CELL
    m = level_map("Room_MoreLvlsSoon", columns, rows)
    ground = Ground(columns, rows, floor_row)
    ground.walls()
    m.obj("Obj_Controller", 64, 64)
    m.obj("Obj_Respawn", 160, floor - 16)
    m.obj("Obj_Sign_MoreLvlsSoon", 640, floor - 1)
    decorations(m, floor, Flower=(300, 980), Grass=(420, 860, 1120))
    ground_layers(m, ground)
    m.write()


if __name__ == "__main__":
    os.makedirs(ROOMS, exist_ok=True)
    more_levels_soon_room()
