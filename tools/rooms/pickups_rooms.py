#!/usr/bin/env python3
"""Writes the rooms around the levels as Tiled JSON maps into rooms/: the
story's entry room (for now a short fade on into the first level) and the
room after the last level, which says more levels are coming.
Run from anywhere: python3 tools/rooms/pickups_rooms.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_rooms import (CELL, ROOMS, Ground, Map, chapter1_backgrounds,  # noqa: E402
                        tiles_c1_tileset)


class RoomGround(Ground):
    """Ground cells of a room of any size, drawn with the same Tiles_C1 rules."""

    def __init__(self, columns, rows, floor_row):
        self.columns, self.rows = columns, rows
        self.solid = [[r >= floor_row for _ in range(columns)] for r in range(rows)]

    def at(self, c, r):
        if r < 0:
            return False
        if c < 0 or c >= self.columns or r >= self.rows:
            return True
        return self.solid[r][c]

    def frames(self):
        return [[self.frame(c, r) for c in range(self.columns)] for r in range(self.rows)]


def story_entry_room():
    """Until the story is told here, the room only fades on to the next room."""
    m = Map("Room_Story1_Chapter1TheVoidPart1", 80, 45, 16)
    m.prop("speed", "int", 60)
    m.prop("view_width", "int", 1280)
    m.prop("view_height", "int", 720)
    chapter1_backgrounds(m)
    m.obj("Obj_SplashEffectOut", 0, 0)
    m.write()


def more_levels_soon_room():
    """A level without an exit: the player can walk about and read the sign."""
    columns, rows, floor_row = 40, 23, 18
    floor = floor_row * CELL
    m = Map("Room_MoreLvlsSoon", columns, rows, CELL)
    m.prop("speed", "int", 60)
    m.prop("view_width", "int", 1280)
    m.prop("view_height", "int", 720)
    m.prop("view_follow", "string", "oCamera")
    m.prop("view_border_x", "int", 0)
    m.prop("view_border_y", "int", 0)
    chapter1_backgrounds(m)
    m.tilesets.append(tiles_c1_tileset())
    ground = RoomGround(columns, rows, floor_row)
    ground.fill(0, 0, 0, rows - 1)
    ground.fill(columns - 1, columns - 1, 0, rows - 1)
    m.obj("Obj_Controller", 64, 64)
    m.obj("Obj_Respawn", 160, floor - 16)
    m.obj("Obj_Sign_MoreLvlsSoon", 640, floor - 1)
    for x in (300, 980):
        m.obj("Obj_Decoration_C1_Flower", x, floor - 1)
    for x in (420, 860, 1120):
        m.obj("Obj_Decoration_C1_Grass", x, floor - 1)
    m.tiles("ground", ground.frames(), solid=True)
    m.write()


if __name__ == "__main__":
    os.makedirs(ROOMS, exist_ok=True)
    story_entry_room()
    more_levels_soon_room()
