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

from make_rooms import (CELL, FLOOR, GROUND_ROW, ROWS, Ground, checkpoint, decorations, door,  # noqa: E402
                        ground_layers, level_map, start, x_of, y_of)

COLUMNS = 96                  # 3072 x 704
SPRING_WIDTH = 16
SAW_ABOVE_FLOOR = 24          # a saw is placed by its centre; its blade then touches the floor


def up_spring(m, left, floor_y):
    """An upward spring standing on the floor whose top is at floor_y."""
    m.obj("oSpring", left, floor_y - 16)


def blocks_room():
    m = level_map("Room_Test_Blocks", COLUMNS, ROWS)
    ground = Ground(COLUMNS)
    ground.walls()

    # Start: the respawn marker makes the player; a flat run to get going.
    start(m)
    m.obj("Obj_TreeParticleEmitter", 400, 0)

    # The spring ladder: three pillars, each four tiles higher than the last,
    # with a spring at the foot of each riser, so a player that runs into the
    # riser stands on it. A jump reaches none of the tops; a spring throws the
    # player well above the next one, and holding right carries it over.
    ground.fill(16, 19, 14, GROUND_ROW - 1)   # top at y = 448
    ground.fill(20, 23, 10, GROUND_ROW - 1)   # 320
    ground.fill(24, 27, 6, GROUND_ROW - 1)    # 192
    up_spring(m, x_of(16) - SPRING_WIDTH, FLOOR)
    up_spring(m, x_of(20) - SPRING_WIDTH, y_of(14))
    up_spring(m, x_of(24) - SPRING_WIDTH, y_of(10))

    # Down off the ladder to the first checkpoint.
    checkpoint(m, 31)

    # The fade-block bridge: eight blocks over a pit down to the bottom of
    # the room. Each crumbles ten frames after it is stepped on, so running
    # over keeps ahead of it and stopping drops the player.
    pit_from, pit_to = 40, 47
    ground.carve(pit_from, pit_to, GROUND_ROW, ROWS - 1)
    for c in range(pit_from, pit_to + 1):
        m.obj("oFadeBlock", x_of(c), FLOOR)
    checkpoint(m, 50)

    # The jump pad: a column of pad in front of a ledge ten tiles high, one
    # tile of air between them. Every press and every release of jump inside
    # the pad lifts the player; from high enough it drifts over to the ledge.
    m.obj("Obj_Jumper", x_of(56), y_of(3), 3 * CELL, FLOOR - y_of(3))
    ground.fill(60, 69, 8, GROUND_ROW - 1)    # top at y = 256
    checkpoint(m, 62, y_of(8))

    # Off the ledge (a run off it lands near column 79), a crate and a saw
    # before the door: the saw guards the way, and a crate pushed into it
    # breaks it (and breaks on it).
    m.obj("oPushBlock", x_of(84), FLOOR - CELL, Type=0)
    m.obj("Obj_Sierra", x_of(88), FLOOR - SAW_ABOVE_FLOOR, Mode="")
    door(m, 91)

    # Decorations on the flat stretches.
    decorations(m, SmallRock=(200, 1150, 2300), Grass=(330, 1700, 2450), Flower=(260, 1060, 2380), Rock=(1200,),
                DienteLeon=(2260,))
    m.obj("Obj_TreeParticleEmitter", 2000, 0)

    ground_layers(m, ground)
    m.write()


if __name__ == "__main__":
    blocks_room()
