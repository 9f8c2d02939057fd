#!/usr/bin/env python3
"""Writes the test room of the lights, rooms/Room_Test_Lights.json. Run from
anywhere: python3 tools/rooms/lights_rooms.py

A lit room (it holds the lightmap) with the chapter-1 look, on the usual
grid of 32-px cells, two screens wide. Left to right: the start, a lantern
under a ledge, a brick wall that casts shadows, a lava pool with its glow,
a laser turret hanging from a roof over a shelter (its beam's tip glows red
on the shelter), an example
light of a random colour behind a brick pillar, and the door."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_rooms import (CELL, FLOOR, GROUND_ROW, ROWS, Ground, checkpoint, door, lamp,  # noqa: E402
                        lava_glow, level_map, shadow_wall, start, x_of, y_of)

ROOM = "Room_Test_Lights"
COLUMNS = 80


def centre_of(column):
    return x_of(column) + CELL // 2


def test_room():
    m = level_map(ROOM, COLUMNS, ROWS, lit=True)
    ground = Ground(columns=COLUMNS)
    ground.walls()
    start(m)

    # A lantern under a ledge, and a brick wall beside it.
    ground.fill(8, 13, 10, 10)
    lamp(m, centre_of(10), y_of(11))
    shadow_wall(m, x_of(15), FLOOR - 3 * CELL, 2 * CELL, 3 * CELL)

    # A lava pool to jump, and its glow.
    pool_from, pool_to = 24, 27
    ground.carve(pool_from, pool_to, GROUND_ROW, ROWS - 1)
    for c in range(pool_from, pool_to + 1):
        m.obj("Obj_LavaUP", x_of(c), FLOOR)
        for r in range(GROUND_ROW + 1, ROWS):
            m.obj("Obj_Lava", x_of(c), r * CELL)
    lava_glow(m, x_of(pool_from), x_of(pool_to + 1), FLOOR)
    checkpoint(m, 31)

    # A laser turret hanging from a roof, resting pointing down, and a
    # shelter under it as wide as the roof: the beam burns on the shelter
    # (its tip glows red) while the player walks beneath.
    ground.fill(36, 44, 9, 10)
    m.obj("Obj_Laser", centre_of(40), 11 * CELL + 12, direction=270)
    ground.fill(36, 44, 14, 14)
    checkpoint(m, 48)

    # An example light behind a brick pillar.
    m.obj("Obj_QOV_LightEngine_Light_Example", centre_of(55), FLOOR - 7 * CELL)
    shadow_wall(m, x_of(58), FLOOR - 5 * CELL, CELL, 5 * CELL)
    shadow_wall(m, x_of(62), FLOOR - 2 * CELL, 3 * CELL, CELL)

    door(m, COLUMNS - 5)
    m.tiles("ground", ground.frames(), solid=True)
    m.write()


if __name__ == "__main__":
    test_room()
