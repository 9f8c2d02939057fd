#!/usr/bin/env python3
"""Writes the test room of the shooting traps and the enemies,
rooms/Room_Test_Enemies.json. Run from anywhere:
python3 tools/rooms/enemies_rooms.py

It looks like the chapter-1 test level (Tiles_C1 ground, the chapter-1
hills) and is laid out on the same grid of 32-px cells. Left to right: a
safe start, an arrow corridor, a missile run, a laser room whose glass roof
does not stop the beam, an acid gun, a walker to stomp between two
bumps, a patroller and a spitter, a crawler circling a pillar that hangs
over the floor, the three eye turrets, and the door; a checkpoint before
most parts."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_rooms import (CELL, COLUMNS, FLOOR, GROUND_ROW, ROWS, Ground, checkpoint, decorations,  # noqa: E402
                        ground_layers, level_map, start, x_of)

ROOM = "Room_Test_Enemies"


def centre_of(column):
    return x_of(column) + CELL // 2


def arrow_corridor(m, ground):
    """A low corridor: shooters in its floor fire straight up into the
    ceiling every 50 frames, all on one beat; cross between volleys."""
    ground.fill(34, 52, 12, 14)
    for column in (38, 43, 48):
        m.obj("Obj_ArrowShooter", centre_of(column), FLOOR - 16)


def missile_run(m, ground):
    """Launchers wake when the player comes within 160 pixels; the missiles
    rise, then home in. Steps and pillars to put between them and you."""
    for launcher, step in ((62, 67), (74, 79)):
        m.obj("Obj_MisilLauncher", centre_of(launcher), FLOOR - 16)
        ground.fill(step, step, GROUND_ROW - 1, GROUND_ROW - 1)
        ground.fill(step + 1, step + 1, GROUND_ROW - 2, GROUND_ROW - 1)


def laser_room(m, ground):
    """A turret hangs from the ceiling and rests pointing down. A solid
    roof shelters the player from its beam; the glass roof beside it does
    not."""
    ground.fill(92, 112, 9, 10)
    m.obj("Obj_Laser", centre_of(102), 11 * CELL + 12, direction=270)
    ground.fill(97, 99, 14, 14)
    for column in (105, 106, 107):
        m.obj("oBlockTransparent", x_of(column), 14 * CELL)


def acid_gun(m, ground):
    """A gun on a low ledge lobs acid back along the floor; its puddles
    burn for about two seconds."""
    ground.fill(116, 118, GROUND_ROW - 1, GROUND_ROW - 1)
    m.obj("Obj_AcidGun", centre_of(117), FLOOR - CELL - 10, mirror=True)


def walkers(m, ground):
    """A walker paces between two bumps: land on it from above. Beyond,
    a patroller walks five cells left and back, and a spitter lobs its
    bullets both ways."""
    for column in (126, 140):
        ground.fill(column, column, GROUND_ROW - 1, GROUND_ROW - 1)
    m.obj("Obj_Enemy0", centre_of(134), FLOOR - 16, dir=1)
    m.obj("Obj_Enemy1", centre_of(151), FLOOR - 16)
    m.obj("Obj_Enemy2", x_of(156) + 6, FLOOR - 16)


def crawler_pillar(m, ground):
    """A pillar hangs two cells above the floor; a crawler runs round it
    clockwise. Pass underneath while it is on top."""
    ground.fill(163, 164, 11, 15)
    m.obj("Obj_Enemy3", centre_of(163), 11 * CELL - 10)


def eyes(m, ground):
    """Green, red and blue eyes float above the floor and shoot at a player
    within their range; low walls in between take some of the shots."""
    for kind, column in (("Obj_OjoVerde", 177), ("Obj_OjoRojo", 184), ("Obj_OjoAzul", 191)):
        m.obj(kind, centre_of(column), FLOOR - 4 * CELL)
    for column in (180, 187, 193):
        ground.fill(column, column, GROUND_ROW - 1, GROUND_ROW - 1)


def test_room():
    m = level_map(ROOM, COLUMNS, ROWS)
    ground = Ground()
    ground.walls()

    start(m)
    m.obj("Obj_TreeParticleEmitter", 600, 0)
    checkpoint(m, 30)
    arrow_corridor(m, ground)
    checkpoint(m, 56)
    missile_run(m, ground)
    checkpoint(m, 88)
    laser_room(m, ground)
    acid_gun(m, ground)
    checkpoint(m, 122)
    walkers(m, ground)
    checkpoint(m, 159)
    crawler_pillar(m, ground)
    checkpoint(m, 167)
    eyes(m, ground)
    decorations(m, SmallRock=(160, 1600, 2900, 4100), Grass=(330, 1800, 3700), Flower=(420, 2600))
    m.obj("Obj_Door", x_of(COLUMNS - 4), FLOOR - 64)

    ground_layers(m, ground)
    m.write()


if __name__ == "__main__":
    test_room()
