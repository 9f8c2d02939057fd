#!/usr/bin/env python3
"""Writes the rooms around the levels as Tiled JSON maps into rooms/: the
story's entry room (for now a short fade on into the first level) and the
room after the last level, which says more levels are coming.
Run from anywhere: python3 tools/rooms/pickups_rooms.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_rooms import (CELL, ROOMS, Ground, chapter1_backgrounds, decorations, ground_layers, level_map,  # noqa: E402
                        screen_map)


def story_entry_room():
    """Until the story is told here, the room only fades on to the next room."""
    m = screen_map("Room_Story1_Chapter1TheVoidPart1", 80, 45, 16)
    chapter1_backgrounds(m)
    m.obj("Obj_SplashEffectOut", 0, 0)
    m.write()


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
    story_entry_room()
    more_levels_soon_room()
