#!/usr/bin/env python3
"""Writes the reactive-blocks test room Room_Test_Blocks as a Tiled JSON map
into rooms/. Run from anywhere: python3 tools/rooms/blocks_rooms.py

Left to right: a spring ladder up three pillars, a bridge of fade blocks
over a pit, a jump-pad column up to a high ledge, and a crate to push into
the saw that guards the door. The room has the chapter-1 look of the test
level (Tiles_C1 ground, the hill backgrounds) and a checkpoint after each
part."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_rooms import (CELL, FLOOR, GROUND_ROW, ON_FLOOR, ROWS, Ground, Map,  # noqa: E402
                        chapter1_backgrounds, tiles_c1_tileset, x_of)

COLUMNS = 96                  # 3072 x 704
SPRING_WIDTH = 16
SAW_ABOVE_FLOOR = 24          # a saw is placed by its centre; its blade then touches the floor


class RoomGround(Ground):
    """The test level's ground, for a room of another width."""

    def __init__(self, columns):
        self.columns = columns
        self.solid = [[r >= GROUND_ROW for _ in range(columns)] for r in range(ROWS)]

    def at(self, c, r):
        if r < 0:
            return False
        if c < 0 or c >= self.columns or r >= ROWS:
            return True
        return self.solid[r][c]

    def frames(self):
        return [[self.frame(c, r) for c in range(self.columns)] for r in range(ROWS)]


def top_of(row):
    return row * CELL


def up_spring(m, left, floor_y):
    """An upward spring standing on the floor whose top is at floor_y."""
    m.obj("oSpring", left, floor_y - 16)


def blocks_room():
    m = Map("Room_Test_Blocks", COLUMNS, ROWS, CELL)
    m.prop("speed", "int", 60)
    m.prop("view_width", "int", 1280)
    m.prop("view_height", "int", 720)
    m.prop("view_follow", "string", "oCamera")
    m.prop("view_border_x", "int", 0)
    m.prop("view_border_y", "int", 0)
    chapter1_backgrounds(m)
    m.tilesets.append(tiles_c1_tileset())
    ground = RoomGround(COLUMNS)

    # Walls at both ends keep the player in the room.
    ground.fill(0, 0, 0, ROWS - 1)
    ground.fill(COLUMNS - 1, COLUMNS - 1, 0, ROWS - 1)

    # Start: the respawn marker makes the player; a flat run to get going.
    m.obj("Obj_Respawn", 96, FLOOR - 16)
    m.obj("Obj_Controller", 64, 64)
    m.obj("Obj_TreeParticleEmitter", 400, 0)

    # The spring ladder: three pillars, each four tiles higher than the last,
    # with a spring at the foot of each riser, so a player that runs into the
    # riser stands on it. A jump reaches none of the tops; a spring throws the
    # player well above the next one, and holding right carries it over.
    ground.fill(16, 19, 14, GROUND_ROW - 1)   # top at y = 448
    ground.fill(20, 23, 10, GROUND_ROW - 1)   # 320
    ground.fill(24, 27, 6, GROUND_ROW - 1)    # 192
    up_spring(m, x_of(16) - SPRING_WIDTH, FLOOR)
    up_spring(m, x_of(20) - SPRING_WIDTH, top_of(14))
    up_spring(m, x_of(24) - SPRING_WIDTH, top_of(10))

    # Down off the ladder to the first checkpoint.
    m.obj("Obj_CheckPointOff", x_of(31), FLOOR - 32)

    # The fade-block bridge: eight blocks over a pit down to the bottom of
    # the room. Each crumbles ten frames after it is stepped on, so running
    # over keeps ahead of it and stopping drops the player.
    pit_from, pit_to = 40, 47
    ground.carve(pit_from, pit_to, GROUND_ROW, ROWS - 1)
    for c in range(pit_from, pit_to + 1):
        m.obj("oFadeBlock", x_of(c), FLOOR)
    m.obj("Obj_CheckPointOff", x_of(50), FLOOR - 32)

    # The jump pad: a column of pad in front of a ledge ten tiles high, one
    # tile of air between them. Every press and every release of jump inside
    # the pad lifts the player; from high enough it drifts over to the ledge.
    m.obj("Obj_Jumper", x_of(56), top_of(3), 3 * CELL, FLOOR - top_of(3))
    ground.fill(60, 69, 8, GROUND_ROW - 1)    # top at y = 256
    m.obj("Obj_CheckPointOff", x_of(62), top_of(8) - 32)

    # Off the ledge (a run off it lands near column 79), a crate and a saw
    # before the door: the saw guards the way, and a crate pushed into it
    # breaks it (and breaks on it).
    m.obj("oPushBlock", x_of(84), FLOOR - CELL, Type=0)
    m.obj("Obj_Sierra", x_of(88), FLOOR - SAW_ABOVE_FLOOR, Mode="")
    m.obj("Obj_Door", x_of(91), FLOOR - 48)

    # Decorations on the flat stretches.
    for x in (200, 1150, 2300):
        m.obj("Obj_Decoration_C1_SmallRock", x, ON_FLOOR)
    for x in (330, 1700, 2450):
        m.obj("Obj_Decoration_C1_Grass", x, ON_FLOOR)
    for x in (260, 1060, 2380):
        m.obj("Obj_Decoration_C1_Flower", x, ON_FLOOR)
    m.obj("Obj_Decoration_C1_Rock", 1200, ON_FLOOR)
    m.obj("Obj_Decoration_C1_DienteLeon", 2260, ON_FLOOR)
    m.obj("Obj_TreeParticleEmitter", 2000, 0)

    m.tiles("ground", ground.frames(), solid=True)
    m.write()


if __name__ == "__main__":
    blocks_room()
