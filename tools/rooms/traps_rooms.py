#!/usr/bin/env python3
"""Writes the traps test room Room_Test_Traps as a Tiled JSON map into
rooms/. Run from anywhere: python3 tools/rooms/traps_rooms.py

Left to right, with a checkpoint after every second trap: static spikes, a
fixed saw, a push block to shove into a second fixed saw (both break), a saw
sliding between two bumpers, a circling saw, a vertical saw, a strip of
emerging spikes, a lava pool, a flame thrower pointing up, a turning flame
thrower, a shock-wave generator, a thunder port and the door. The room has
the chapter-1 look (Tiles_C1 ground, the hill backgrounds)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_rooms import (CELL, FLOOR, GROUND_ROW, ROWS, Ground, checkpoint, decorations, door,  # noqa: E402
                        ground_layers, level_map, x_of)

COLUMNS = 110                 # 3520 x 704
SAW_ON_FLOOR = FLOOR - 14     # a blade half sunk in the floor


def traps_room():
    m = level_map("Room_Test_Traps", COLUMNS, ROWS)
    ground = Ground(COLUMNS)
    ground.walls()

    m.obj("Obj_Controller", 64, 64)
    m.obj("Obj_Respawn", 96, FLOOR - 16)

    # Spikes to hop over, then a fixed saw sunk in the floor.
    for c in (9, 10):
        m.obj("Obj_Pinchos", x_of(c), FLOOR - 32)
    m.obj("Obj_Sierra", x_of(17), SAW_ON_FLOOR, Mode="")

    # A crate in front of a fixed saw: push it in and both break.
    m.obj("oPushBlock", x_of(21), FLOOR - 32, Type=0)
    m.obj("Obj_Sierra", x_of(25), SAW_ON_FLOOR, Mode="")
    checkpoint(m, 27)

    # A saw sliding on the floor between two bumpers: jump it as it comes.
    left, right = 30, 40
    m.obj("Obj_SierraCollider", x_of(left), FLOOR - 32)
    m.obj("Obj_SierraCollider", x_of(right), FLOOR - 32)
    m.obj("Obj_Sierra", x_of(35), FLOOR - 20, Mode="Move", Direction="H", Speed=3.0,
          p1=x_of(left) + 16, p2=x_of(right) + 16)

    # A saw circling a hub above the path: run under it behind the blade.
    m.obj("Obj_Sierra", x_of(47), FLOOR - 150, Mode="Move", Direction="Circle", Angle=2.0, R=110, depth=1)
    checkpoint(m, 53)

    # A saw going up and down a pole: pass while it is up.
    top, bottom = FLOOR - 260, FLOOR - 20
    m.obj("Obj_SierraCollider", x_of(58) - 16, top - 48)
    m.obj("Obj_SierraCollider", x_of(58) - 16, FLOOR)
    m.obj("Obj_Sierra", x_of(58), FLOOR - 140, Mode="Move", Direction="V", Speed=2.5, p1=top, p2=bottom)

    # Emerging spikes: cross while they are down.
    for c in range(62, 65):
        m.obj("Obj_PinchosSalir", x_of(c), FLOOR - 32)
    checkpoint(m, 68)

    # A lava pool to jump.
    pool_from, pool_to = 72, 75
    ground.carve(pool_from, pool_to, GROUND_ROW, ROWS - 1)
    for c in range(pool_from, pool_to + 1):
        m.obj("Obj_LavaUP", x_of(c), FLOOR)
        for r in range(GROUND_ROW + 1, ROWS):
            m.obj("Obj_Lava", x_of(c), r * CELL)

    # A flame thrower in the floor pointing up, then a turning one on a
    # block in the air, low enough for its flames to reach the path: run
    # past each while it rests.
    m.obj("Obj_FlameThrower", x_of(80), FLOOR - 16)
    m.turn_last(-90)
    ground.fill(86, 86, GROUND_ROW - 4, GROUND_ROW - 4)
    m.obj("Obj_FlameThrowerRotative", x_of(86) + 16, FLOOR - 4 * CELL - 16)
    checkpoint(m, 91)

    # A shock-wave generator on a ledge, a thunder port on the floor.
    ground.fill(94, 96, GROUND_ROW - 4, GROUND_ROW - 4)
    m.obj("Obj_GeneradorOndaExplosiva", x_of(95) + 16, FLOOR - 4 * CELL - 16)
    m.obj("Obj_ThunderPort", x_of(103) + 16, FLOOR - 16)

    door(m, 108)

    decorations(m, Grass=(200, 1500, 3000), SmallRock=(420, 2100))

    ground_layers(m, ground)
    m.write()


if __name__ == "__main__":
    traps_room()
