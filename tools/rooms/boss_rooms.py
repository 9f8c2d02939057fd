#!/usr/bin/env python3
"""Writes the boss arenas as Tiled JSON maps into rooms/: Room_C1_Lvl10,
VOVOVIVE's, Room_C2_Lvl10, ZORAZADID's, and Room_C3_Lvl10, ICY's. Run from
anywhere: python3 tools/rooms/boss_rooms.py

VOVOVIVE's arena is one screen, 640 x 384, shown whole: a floor whose top is at
y = 256, a cell higher (a stage) across its middle, the boss's head drifting above it on Path_Boss0, a hand either side.
The boss's display (hearts, name) is drawn on the face of the ground below
the floor, and the door appears at (592, 208) on the right once both hands
are gone."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_rooms import (CELL, Ground, chapter1_backgrounds, chapter2_backgrounds, chapter3_backgrounds,  # noqa: E402
                        decorations, screen_map, tiles_c1_tileset, tiles_c2_tileset, tiles_c3_tileset)

COLUMNS, ROWS = 20, 12
FLOOR_ROW = 8
FLOOR = FLOOR_ROW * CELL  # 256
BOSS_X, BOSS_Y = 320, 96

# Tiles_C1 frames: a grass top (with its left and right corners), and plain
# earth below it.
GRASS_TOP_LEFT, GRASS_TOP, GRASS_TOP_RIGHT, EARTH = 0, 1, 2, 4


# The boss's name, the hand labels and the hearts are drawn at y = 260 to 320
# across the middle of the arena: there the floor is one cell higher, a stage
# whose earth face carries them clear of the grass edge.
STAGE = range(6, 14)
STAGE_ROW = FLOOR_ROW - 1  # its top at y = 224


def floor_frames(stage=STAGE):
    """The floor, one cell higher across `stage` (no columns: flat)."""
    def frame(c, r):
        top = STAGE_ROW if c in stage else FLOOR_ROW
        if r < top:
            return -1
        if r > top:
            return EARTH
        if stage and c == stage[0]:
            return GRASS_TOP_LEFT
        return GRASS_TOP_RIGHT if stage and c == stage[-1] else GRASS_TOP
    return [[frame(c, r) for c in range(COLUMNS)] for r in range(ROWS)]


def boss_path():
    """A flat loop around the head's placed position, starting there, so the
    head sways left and right above the arena and comes back to its start."""
    points = []
    for x, y in ((0, 0), (60, -10), (110, 0), (60, 14), (0, 0), (-60, -10), (-110, 0), (-60, 14)):
        points.append((BOSS_X + x, BOSS_Y + y))
    points.append((BOSS_X, BOSS_Y))
    return points


def boss_room():
    # 16:9, shown at twice its size; the earth below is cut.
    m = screen_map("Room_C1_Lvl10", COLUMNS, ROWS, CELL, COLUMNS * CELL, 360)
    chapter1_backgrounds(m)
    m.tilesets.append(tiles_c1_tileset())

    m.obj("Obj_Controller", 0, 0)
    m.obj("Obj_Respawn", 48, FLOOR - 16)
    # Walls just outside the arena keep the player (and the hands) in it.
    m.obj("oBlock", -CELL, 0, CELL, FLOOR)
    m.obj("oBlock", COLUMNS * CELL, 0, CELL, FLOOR)

    m.path("Path_Boss0", boss_path())
    m.obj("Obj_Boss0", BOSS_X, BOSS_Y)
    m.obj("Obj_Boss0_HandR", BOSS_X - 80, BOSS_Y + 20)
    m.obj("Obj_Boss0_HandL", BOSS_X + 80, BOSS_Y + 20)

    decorations(m, FLOOR, Grass=(120, 470), Rock=(560,), SmallRock=(150,))

    m.tiles("ground", floor_frames(), solid=True)
    m.write()


ICY_FLOOR = 272          # the door at (592, 224) stands on it
ICY_SHIFT = ICY_FLOOR - FLOOR  # the ground layer is shifted down by this
ICY_X, ICY_Y = 560, ICY_FLOOR - 16
SPIKES_X = (192, 416)    # the left edges of the two beds of spikes; the middle stays clear for the name


def icy_room():
    m = screen_map("Room_C3_Lvl10", COLUMNS, ROWS, CELL, COLUMNS * CELL, 360)
    chapter3_backgrounds(m)
    m.tilesets.append(tiles_c3_tileset())

    m.obj("Obj_Controller", 0, 0)
    m.obj("Obj_Respawn", 48, ICY_FLOOR - 16)
    # Walls just outside the arena keep the player and the boss in it.
    m.obj("oBlock", -CELL, 0, CELL, ICY_FLOOR)
    m.obj("oBlock", COLUMNS * CELL, 0, CELL, ICY_FLOOR)
    for x in SPIKES_X:
        m.obj("Obj_Pinchos", x, ICY_FLOOR - CELL)
    m.obj("Obj_Boss2", ICY_X, ICY_Y)

    m.tiles("ground", floor_frames(stage=range(0)), solid=True)  # flat: the boss charges across
    m.layers[-1]["offsety"] = ICY_SHIFT
    m.write()


# ---------------------------------------------------------------- ZORAZADID

# One screen, 640 x 384 shown whole, in chapter 2's frozen look. The floor's
# top is at y = 272, where the door appears at (592, 224) at the end; the
# display (name, energy bar) is drawn on the rock face below it, rows 270 to
# 310. The machine stands in the middle above the arena, a hand either side.
# The floor is flat and open: there is no shelter, the shots are dodged. Walls
# and a ceiling just outside the screen keep the orbs and grenades bouncing
# inside.
B1_FLOOR = 272
B1_SHIFT = B1_FLOOR - 8 * CELL  # the ground layer lies 16 px lower than the grid
B1_BODY = (320, 150)
B1_HAND_R = (232, 142)  # the boss's right hand, left on the screen
B1_HAND_L = (408, 142)
B1_ORBS_MEET = (320, 56)  # where the volley orbs gather, above the head and below the HUD
B1_MOUNTAINS_UP = (-190, -290, -330)  # far peaks, ridges, near hills


def orb_path(hand, outward):
    """From a hand out and up, then over to the point above the head."""
    hx, hy = hand
    mx, my = B1_ORBS_MEET
    bend = [(0, 0), (18, -24), (20, -50), (4, -72), (-28, -84)]
    points = [(hx - outward * dx, hy + dy) for dx, dy in bend]
    return points + [(mx, my)]


def boss1_room():
    m = screen_map("Room_C2_Lvl10", COLUMNS, ROWS, CELL, COLUMNS * CELL, 360)
    chapter2_backgrounds(m)
    for layer, up in zip(m.layers[1:], B1_MOUNTAINS_UP):  # their feet, not their sky, in the short view
        layer["offsety"] = up
    m.tilesets.append(tiles_c2_tileset())

    m.obj("Obj_Controller", 0, 0)
    m.obj("Obj_Respawn", 48, B1_FLOOR - 16)
    m.obj("oBlock", -CELL, -CELL, CELL, B1_FLOOR + CELL)
    m.obj("oBlock", COLUMNS * CELL, -CELL, CELL, B1_FLOOR + CELL)
    m.obj("oBlock", -CELL, -CELL, COLUMNS * CELL + 2 * CELL, CELL)

    m.path("Path_Boss1_OrbRight", orb_path(B1_HAND_R, 1))
    m.path("Path_Boss1_OrbLeft", orb_path(B1_HAND_L, -1))
    m.obj("Obj_Boss1_Body", *B1_BODY)
    m.obj("Obj_Boss1_Head", B1_BODY[0], B1_BODY[1] - 40)
    m.obj("Obj_Boss1_HandR", *B1_HAND_R)
    m.obj("Obj_Boss1_HandL", *B1_HAND_L)

    ground = Ground(COLUMNS, ROWS, 8)
    m.tiles("ground", ground.frames(), solid=True)
    m.layers[-1]["offsety"] = B1_SHIFT
    m.write()


if __name__ == "__main__":
    boss_room()
    boss1_room()
    icy_room()
