#!/usr/bin/env python3
"""Writes the two levels of chapter 4 as Tiled JSON maps into rooms/.
Run from anywhere: python3 tools/rooms/chapter4_rooms.py

Chapter 4 mixes everything the campaign has taught, at its hardest, in
chapter 3's frozen land (Tiles_C3, Spr_BG_C3_0 to _2) and in the dark: both
levels are lit, by the player, the lanterns hanging from their ceilings,
the glow over each lava pool and the laser's burning tip.

The levels keep to the settings they are made with: level 1 six fixed
blades, two orbiting blades and one laser turret resting at 40 degrees;
level 2 one blade sliding across, three sliding up and down and one small
crate.

Neither level has a gold time, so no run earns a medal there. Our pace goal
is a clean run under 60 s each: the replays of rooms/replays/ reach the door
well within it, each in about 22 s. Three checkpoints split each level into
four parts of about four to eight seconds."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_room import GROUND, SAW_RIDE, LevelRoom, frozen_map  # noqa: E402
from make_rooms import CELL, x_of, y_of  # noqa: E402


class Level(LevelRoom):
    NAME = "Room_C4_Lvl%d"
    LID = True
    LIT = True

    def new_map(self):
        return frozen_map(self.name, self.columns, self.rows)

    def ceiling(self, c0, c1, bottom, lamp_at=None):
        """Rock hanging from the top of the room down to row `bottom`, a
        lantern under it at column `lamp_at`."""
        super().ceiling(c0, c1, bottom)
        if lamp_at is not None:
            self.lamp(lamp_at, bottom)

    def beat_walker(self, column, c0, c1, top=GROUND):
        """A walker (walking left) on a beat from c0 to c1 between two
        kerbs; the ground and kerbs under it never sleep, as it does not."""
        self.floor(c0 - 1, c0 - 1, top - 1)
        self.floor(c1 + 1, c1 + 1, top - 1)
        self.walker(column, top)
        self.walker_ground(c0, c1, top)


# ---------------------------------------------------------------- level 1

def level1():
    """Blades, a laser and the old traps: spikes, a fixed blade and a lava
    pool; an arrow shooter between a pair of blades; a blade orbiting over
    a pit; a spring up onto a ledge with a blade on it;
    the laser turret in the corner of a stepped rock, resting up and to
    the right, to run under and on beneath the low rock before its beam
    comes down; a crumbling bridge; a blade orbiting low over the floor
    and two fixed blades; a pad column up to stones that fade over a pit,
    and oil running into spikes; a boost zone over a wide pit, a thunder
    port and emerging spikes before the door."""
    L = Level(1, 223)
    L.floor(1, 221)
    L.start(3)
    floor_y = y_of(GROUND)
    L.ceiling(1, 8, 2, lamp_at=5)
    L.spikes(9, 11)
    L.sunk_saw(15)
    L.lava_pool(19, 23)
    L.shooter(27)
    L.sunk_saw(31)
    L.sunk_saw(32)
    L.ceiling(24, 34, 5, lamp_at=29)
    L.pit(40, 43)
    L.orbit(x_of(42), floor_y - 40, 3.0, 70)
    L.coins(x_of(41), floor_y - 150, 3)
    # A spring up a two-cell wall onto the ledge, a blade on it, and down
    # again.
    L.spring(47)
    L.floor(47, 66, GROUND - 2)
    L.sunk_saw(60, GROUND - 2)
    L.checkpoint(69)
    # The laser hangs in the corner of a stepped rock, resting up and to the
    # right. Whoever comes within its reach makes it turn the short way,
    # down across the floor ahead: run on at once, in under the low rock
    # beyond it, which takes the beam.
    L.ceiling(73, 79, GROUND - 7, lamp_at=74)
    L.ceiling(80, 88, GROUND - 3)
    L.thing("Obj_Laser", x_of(79) + 16, y_of(GROUND - 6) + 12, direction=40)
    L.spikes(91, 92)
    # A bridge that crumbles behind the player over a pit.
    L.pit(98, 104)
    L.fade_blocks(range(98, 105), GROUND)
    L.orbit(x_of(110), floor_y - 64, -3.0, 52)
    L.sunk_saw(114)
    L.sunk_saw(119)
    L.checkpoint(122)
    # A pad column up to a high shelf, stones that fade along it over a
    # pit, and down onto oil that runs into spikes: jump them from the oil.
    L.thing("Obj_Jumper", x_of(125), y_of(4), 3 * CELL, (GROUND - 4) * CELL)
    L.floor(128, 137, GROUND - 8)
    L.ceiling(128, 136, 2, lamp_at=132)
    L.pit(138, 150)
    L.fade_blocks((139, 140, 142, 143, 145, 146, 148, 149), GROUND - 8)
    L.floor(151, 155, GROUND - 8)
    L.thing("Obj_Oil", x_of(160), floor_y - 8, 8 * CELL, 8)
    L.spikes(168, 170)
    L.checkpoint(174)
    # A boost zone carries the jump over a wide pit; then a thunder port to
    # pass between its strikes, and emerging spikes to hop.
    L.thing("Obj_Potenciador", x_of(177), floor_y - 160, 6 * CELL, 160)
    L.pit(183, 189)
    L.thing("Obj_ThunderPort", x_of(196) + 16, floor_y - 16)
    for c in range(207, 210):
        L.thing("Obj_PinchosSalir", x_of(c), floor_y - 32)
    L.chest(x_of(213), y_of(GROUND))
    L.door(216)
    L.ceiling(213, 221, 3, lamp_at=217)
    L.write()


# ---------------------------------------------------------------- level 2

def level2():
    """Lifts, a slider and the rest: spikes and a lift in a pit; a walker
    coming between two kerbs; a crate to push against a two-cell wall and
    climb, a lift over the plateau; a missile launcher with a roof ahead
    to shelter under; a blade sliding the length of a floor with spikes
    to hop on the way; a pit with the last lift in it, and a blue eye
    over spikes; shooters in a ceiling over a pit, a spring up a wall, a
    walker on the high ground and spikes; a slow zone over two pits, a
    flame thrower and a green eye over low walls before the door."""
    L = Level(2, 210)
    L.floor(1, 208)
    L.start(3)
    floor_y = y_of(GROUND)
    L.ceiling(1, 8, 2, lamp_at=5)
    L.spikes(9, 10)
    L.pit(15, 18)
    L.lift(x_of(17), floor_y - 150, floor_y + 60, 3.5)
    L.beat_walker(26, 21, 29)
    # The crate is the step up the wall.
    L.thing("oPushBlock", x_of(33), floor_y - 32, Type=0)
    L.floor(38, 52, GROUND - 2)
    L.lift(x_of(46), y_of(GROUND - 2) - 190, y_of(GROUND - 2), 4.0)
    L.ceiling(42, 50, 5, lamp_at=46)
    # The launcher wakes as the run comes down; the roof takes its missile.
    L.launcher(56)
    L.ceiling(59, 65, GROUND - 2)
    L.checkpoint(68)
    L.slider(70, 96, floor_y - SAW_RIDE, 5.0)
    L.spikes(78, 80)
    L.spikes(92, 94)
    L.pit(103, 106)
    L.lift(x_of(105), floor_y - 150, floor_y + 60, 4.5)
    L.eye("Obj_OjoAzul", 112, 9)
    L.spikes(114, 116)
    L.checkpoint(120)
    # Shooters in a ceiling over a pit, a spring up a wall, a walker on
    # the high ground between kerbs, and down again over spikes.
    L.pit(124, 127)
    L.ceiling(122, 130, 4)
    for c in (123, 128):
        L.thing("Obj_ArrowShooter", x_of(c) + 16, y_of(5) + 16)
        L.m.turn_last(180)
    L.spring(135)
    L.floor(135, 156, GROUND - 4)
    L.beat_walker(150, 146, 151, GROUND - 4)
    L.floor(157, 208, GROUND - 1)
    L.spikes(164, 166, GROUND - 1)
    L.checkpoint(169, GROUND - 1)
    # A slow zone over two pits, a flame thrower in the floor to pass
    # while it rests, and a green eye over low walls that take its shots,
    # spikes behind each.
    top_y = y_of(GROUND - 1)
    L.thing("Obj_Ralentizador", x_of(172), top_y - 160, 10 * CELL, 160)
    L.pit(174, 175)
    L.pit(178, 179)
    L.thing("Obj_FlameThrower", x_of(187), top_y - 16)
    L.m.turn_last(-90)
    L.eye("Obj_OjoVerde", 194, 8)
    for c in (191, 197):
        L.floor(c, c, GROUND - 2)
        L.spikes(c + 1, c + 2, GROUND - 1)
    L.chest(x_of(201), y_of(GROUND - 1))
    L.door(204, GROUND - 1)
    L.ceiling(201, 208, 3, lamp_at=205)
    L.write()


LEVELS = [level1, level2]

if __name__ == "__main__":
    for make in LEVELS:
        make()
