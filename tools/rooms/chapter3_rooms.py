#!/usr/bin/env python3
"""Writes the levels of chapter 3, the chapter of laser turrets and large
crates in the dark, as Tiled JSON maps into rooms/ (level 10, ICY's arena,
is made by boss_rooms.py). Run from anywhere: python3 tools/rooms/chapter3_rooms.py

Chapter 3 is the frozen land under the ice: snow over blue frozen rock
(Tiles_C3), the winter backgrounds Spr_BG_C3_0 to _2, and every level lit
by the light engine: the lightmap darkens it, and only the player, the
hanging lanterns, the glow over each lava pool and the burning tips of the
laser beams bring it up to its colours. Brick walls cast shadows.

Every saw carries its set-up ("Mode" "" fixed; "Move" with "Direction"
"H"/"V", "Speed", "p1", "p2"; "Move" with "Circle", "Angle", "R"), every
push block its "Type" (0 small, 1 large, 64 px square), and a laser turret
its resting "direction" only where the level's table gives one (the others
rest at 0, pointing right). A turret turns toward a player within 270 px
and burns along its beam, which stops at walls, spikes and crates: a large
crate pushed ahead is a moving shield."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_room import GROUND, LevelRoom, frozen_map  # noqa: E402
from make_rooms import ROWS, lava_glow, shadow_wall, x_of, y_of  # noqa: E402

TURRET_OFF = 12               # a turret's centre from the surface it is mounted on


class Level(LevelRoom):
    NAME = "Room_C3_Lvl%d"
    SEED_OFFSET = 300
    LEDGE_THICKNESS = 13      # the ice slab of Tiles_C3's ledge frames
    LIT = True
    ZERO_OFFSET_X = True

    def __init__(self, number, columns, rows=ROWS):
        super().__init__(number, columns, rows)
        self.hops = []

    def new_map(self):
        return frozen_map(self.name, self.columns, self.rows)

    def trench(self, c0, c1, depth, top=GROUND):
        """A dip `depth` cells deep in the floor whose top is `top`."""
        self.ground.carve(c0, c1, 0, top + depth - 1)

    def lava(self, c0, c1, top=GROUND):
        """A pool of lava from column c0 to c1, its surface at `top`, and
        its glow: two cells deep on rock."""
        self.pit(c0, c1)
        self.solid(c0, c1, top + 2, self.rows - 1)
        for c in range(c0, c1 + 1):
            self.m.obj("Obj_LavaUP", x_of(c), y_of(top))
            self.m.obj("Obj_Lava", x_of(c), y_of(top + 1))
        lava_glow(self.m, x_of(c0), x_of(c1 + 1), y_of(top))

    def crate(self, column, top=GROUND, large=True):
        """A push block, large unless said otherwise."""
        super().crate(column, top, large)

    def turret(self, x, y, **direction):
        """A laser turret centred at (x, y); `direction=` its resting angle."""
        self.m.obj("Obj_Laser", x, y, **direction)

    def brick(self, c0, c1, r0, r1):
        """A brick wall from cell (c0, r0) to (c1, r1) that casts shadows."""
        shadow_wall(self.m, x_of(c0), y_of(r0), x_of(c1 - c0 + 1), y_of(r1 - r0 + 1))


def climb_back(L, c):
    """A climb that turns back on itself: a slab at column c one step up,
    a second to its left a step higher, a third over the first, and the
    wall's top a step above that, from column c + 5 on (the caller lays
    the wall's ground). Holding right never leads up it."""
    floor_y = y_of(GROUND)
    L.ledge(x_of(c), floor_y - 48, 4)
    L.ledge(x_of(c - 5) + 16, floor_y - 96, 4)
    L.ledge(x_of(c) + 16, floor_y - 144, 4)


# Where a clean run presses jump before each obstacle a course lays (pixels
# before the obstacle's left edge) and how long it holds it: the plans of
# the levels are written from these.
HOPS = {"spikes": (59, 10), "spike": (48, 8), "pit": (38, 20), "pit3": (41, 20), "lava": (50, 14),
        "lava4": (37, 20), "saw": (55, 10), "saws": (62, 20), "step": (46, 8), "pit5": (14, 20),
        "spikes3": (56, 14)}


def course(L, c, items, top=GROUND, gap=5):
    """Lays a run of obstacles from column c along the floor whose top is
    row `top`, `gap` cells of flat ground between them: "spikes" (two),
    "spike", "spikes3", "pit" (four cells), "pit3", "pit5" (five, a full
    jump from the rim), "lava" (three cells), "lava4",
    "saw" (a fixed blade), "saws" (two side by side) and "step" (a step
    up for five cells and down again). Returns the column after the last
    one, and keeps in L.hops where a clean run jumps."""
    widths = {"spikes": 2, "spike": 1, "pit": 4, "pit3": 3, "lava": 3, "lava4": 4, "saw": 1, "saws": 2, "step": 5,
              "pit5": 5, "spikes3": 3}
    for item in items:
        w = widths[item]
        if item.startswith("spike"):
            L.spikes(c, c + w - 1, top)
        elif item.startswith("pit"):
            L.pit(c, c + w - 1)
        elif item.startswith("lava"):
            L.lava(c, c + w - 1, top)
        elif item.startswith("saw"):
            for k in range(w):
                L.sunk_saw(c + k, top)
        else:
            L.floor(c, c + w - 1, top - 1)
        before, hold = HOPS[item]
        L.hops.append((x_of(c) - before, hold, item))
        c += w + gap
    return c


# ---------------------------------------------------------------- level 1

def level1():
    """Into the dark: lanterns over the first pits, a blade rising and
    sinking in a pit, a fixed blade; a large crate to push into a spiked
    trench, where it lies as the bridge; a blade orbiting over a pit and
    a pair turning together over the next, their arms layered;
    a second lift in a pit, a lava pool, a stair up to the high
    ground, a climb
    that turns back on itself up to the high ground, and along it to
    the door over pits, spikes and lava."""
    L = Level(1, 300)
    floor_y = y_of(GROUND)
    L.floor(1, 298)
    L.start(3)
    L.ceiling(1, 12, 5)
    L.lamp(6, 5)
    # Part one: pits, a step, a lift, a fixed blade.
    L.pit(16, 18)
    L.lamp(17, 7)
    L.ceiling(15, 19, 7)
    L.floor(24, 29, GROUND - 1)
    L.pit(34, 37)
    L.lift(x_of(35) + 32, floor_y - 150, floor_y + 60, 3.0)
    L.sunk_saw(44)
    L.lamp(44, 9)
    L.ceiling(41, 47, 9)
    L.spikes(51, 52)
    L.checkpoint(58)
    # Part two: the large crate over the spiked trench.
    L.crate(62)
    # The trench is as wide as the crate and its far side a step higher,
    # so the crate stops over it and drops in flush with the floor.
    L.trench(70, 71, 2)
    L.spikes(70, 71, GROUND + 2)
    L.floor(72, 79, GROUND - 1)
    L.lamp(70, 7)
    L.ceiling(67, 73, 7)
    L.floor(80, 84, GROUND - 2)
    L.floor(85, 89, GROUND - 3)
    L.pit(90, 93)
    L.floor(94, 98, GROUND - 3)
    L.checkpoint(97, GROUND - 3)
    # Part three: the orbits.
    L.pit(104, 107)
    L.orbit(x_of(106), floor_y - 48, 1.8, 72, depth=2)
    L.coins(x_of(105), floor_y - 160, 3)
    L.lamp(106, 6)
    L.ceiling(102, 110, 6)
    L.pit(116, 119)
    L.orbit(x_of(117), floor_y, 2.0, 40, depth=1)
    L.orbit(x_of(119), floor_y, 2.0, 40, depth=3)
    L.lava(127, 130)
    L.checkpoint(136)
    # Part four: a lift in a pit, a lava pool, the shaft and the climb.
    L.pit(141, 144)
    L.lift(x_of(142) + 32, floor_y - 150, floor_y + 60, 3.5)
    L.lava(150, 152)
    L.spikes(158, 159)
    # Slabs of ice as a stair up onto the high ground.
    for k in range(3):
        L.ledge(x_of(165 + 5 * k), floor_y - 48 * (k + 1), 5)
    L.floor(180, 190, GROUND - 6)
    L.lamp(176, 6)
    L.ceiling(174, 178, 6)
    L.brick(186, 187, 5, 8)
    L.ceiling(182, 190, 4)
    L.checkpoint(185, GROUND - 6)
    L.pit(191, 196)
    L.floor(197, 230)
    # The climb back: slabs to the left in front of a wall, then right
    # onto its top.
    L.floor(214, 298, GROUND - 6)
    climb_back(L, 209)
    L.chest(x_of(203), floor_y)
    L.lamp(207, 5)
    L.ceiling(205, 212, 5)
    L.checkpoint(216, GROUND - 6)
    # Part five, along the high ground: pits, spikes, lava, a stair.
    high = GROUND - 6
    L.pit(222, 225)
    L.lamp(228, 4)
    L.ceiling(226, 230, 4)
    L.spikes(232, 233, high)
    L.lava(239, 242, high)
    L.pit(248, 251)
    L.spikes(257, 257, high)
    L.floor(262, 266, high - 1)
    L.floor(267, 298, high - 2)
    L.pit(272, 275)
    L.lamp(283, 3)
    L.ceiling(280, 286, 3)
    L.door(292, high - 2)
    L.ceiling(1, 298, 1)          # the cave's roof
    L.write()


# ---------------------------------------------------------------- level 2

def level2():
    """Laser turrets: a blade sliding along the floor and a lift in a pit,
    then a turret hanging over a long shelter, its beam burning on the
    roof while the player runs beneath; two lifts in pits; a turret on the
    roof of a low tunnel, resting up and to the left, so that the run into
    the tunnel has the moment its turn takes; a turret on the face of a
    hanging wall, its beam along the floor just over the player's head,
    and the passage under the wall; a blade orbiting over a pit, a last
    lift, lava and spikes along the high ground, and the climb that turns
    back on itself up to the door."""
    L = Level(2, 330)
    floor_y = y_of(GROUND)
    L.floor(1, 328)
    L.start(3)
    L.ceiling(1, 10, 4)
    L.lamp(6, 4)
    # Part one: the slider, a lift, the first turret over its shelter.
    L.slider(10, 22, floor_y - 20, 3.0, start=x_of(21))
    L.pit(27, 30)
    L.lift(x_of(28) + 32, floor_y - 110, floor_y + 130, 3.0)
    L.ceiling(37, 40, 9)
    L.turret(x_of(39), y_of(10) + TURRET_OFF, direction=280)
    L.solid(33, 44, 14, 14)             # the shelter
    L.spikes(50, 51)
    L.checkpoint(56)
    # Part two: two lifts, then the tunnel under the second turret.
    L.pit(60, 63)
    L.lift(x_of(61) + 32, floor_y - 110, floor_y + 130, 3.5)
    L.pit(68, 71)
    L.lift(x_of(69) + 32, floor_y - 110, floor_y + 130, 3.0)
    L.lamp(70, 6)
    L.ceiling(67, 73, 6)
    L.solid(80, 92, GROUND - 2, GROUND - 2)   # the tunnel's roof
    L.turret(x_of(84), y_of(GROUND - 2) - TURRET_OFF, direction=120)
    L.lava(97, 99)
    L.checkpoint(104)
    # Part three: the hanging wall's turret, the orbit.
    L.spikes(108, 109)
    L.solid(122, 125, 2, GROUND - 7)
    L.brick(122, 125, GROUND - 6, GROUND - 3)
    L.turret(x_of(122) - TURRET_OFF, y_of(GROUND - 2) - TURRET_OFF, direction=180)
    L.pit(130, 133)
    L.orbit(x_of(132), floor_y - 40, 1.8, 64)
    L.lamp(132, 6)
    L.ceiling(129, 135, 6)
    L.spikes(139, 140)
    L.checkpoint(144)
    # Part four: the last lift, lava, a stair onto the high ground.
    L.pit(146, 149)
    L.lift(x_of(147) + 32, floor_y - 110, floor_y + 130, 3.5)
    L.lava(155, 157)
    L.spikes(163, 164)
    for k in range(3):
        L.ledge(x_of(169 + 5 * k), floor_y - 48 * (k + 1), 5)
    high = GROUND - 6
    L.floor(185, 230, high)
    L.lamp(187, 4)
    L.ceiling(185, 190, 4)
    L.checkpoint(189, high)
    # Part five: along the high ground and down.
    L.pit(195, 198)
    L.spikes(204, 205, high)
    L.lava(211, 214, high)
    L.pit(220, 223)
    L.spikes(228, 228, high)
    L.pit(231, 235)
    L.floor(236, 328)
    L.checkpoint(242)
    L.spikes(248, 249)
    L.floor(254, 258, GROUND - 1)
    L.lava(263, 265)
    L.spikes(271, 272)
    L.floor(277, 280, GROUND - 1)
    L.pit(285, 288)
    # The climb back up to the door.
    L.floor(299, 328, GROUND - 6)
    climb_back(L, 294)
    L.chest(x_of(289) + 16, floor_y)
    L.lamp(292, 5)
    L.ceiling(290, 297, 5)
    L.door(320, GROUND - 6)
    L.ceiling(1, 328, 1)
    L.write()


# ---------------------------------------------------------------- level 3

def level3():
    """Turrets that turn from rest: spikes, a pit, a fixed blade, then a
    turret resting straight up on the roof of a low tunnel, a pit to clear
    in its reach before the tunnel; a spring up onto a shelf, where a
    turret resting up and to the right sits on the face of a hanging wall
    over the passage under it; a bridge of fading blocks over a pit, lava,
    a stair of slabs, the high ground, and the climb that turns back on
    itself to the door."""
    L = Level(3, 298)
    floor_y = y_of(GROUND)
    L.floor(1, 296)
    L.start(3)
    L.ceiling(1, 10, 4)
    L.lamp(6, 4)
    # Part one: spikes, a pit, the blade, the roof turret.
    L.spikes(11, 11)
    L.pit(16, 19)
    L.sunk_saw(25)
    L.lamp(25, 7)
    L.ceiling(22, 28, 7)
    L.pit(33, 35)
    L.solid(38, 50, GROUND - 2, GROUND - 2)   # the tunnel's roof
    L.turret(x_of(42), y_of(GROUND - 2) - TURRET_OFF, direction=90)
    L.spikes(55, 56)
    L.checkpoint(61)
    # Part two: the spring, the shelf and the wall turret.
    shelf = GROUND - 4
    L.floor(68, 90, shelf)
    L.spring(68)
    L.solid(78, 81, 2, shelf - 7)
    L.brick(78, 81, shelf - 6, shelf - 3)
    L.turret(x_of(78) - TURRET_OFF, y_of(shelf - 2) - TURRET_OFF, direction=50)
    L.lamp(86, 6)
    L.ceiling(84, 88, 6)
    # Down again, and across the fading bridge.
    L.pit(96, 101)
    for c in range(96, 102):
        L.thing("oFadeBlock", x_of(c), floor_y)
    L.checkpoint(106)
    # Part three: lava, spikes, a stair of slabs onto the high ground.
    L.lava(110, 112)
    L.spikes(118, 119)
    L.pit(124, 127)
    for k in range(3):
        L.ledge(x_of(133 + 5 * k), floor_y - 48 * (k + 1), 5)
    high = GROUND - 6
    L.floor(149, 200, high)
    L.lamp(152, 4)
    L.ceiling(150, 155, 4)
    L.checkpoint(154, high)
    # Part four: along the high ground and down.
    L.pit(160, 163)
    L.spikes(169, 170, high)
    L.lava(176, 179, high)
    L.pit(185, 188)
    L.spikes(194, 194, high)
    L.pit(201, 205)
    L.floor(206, 296)
    L.checkpoint(211)
    L.spikes(217, 218)
    L.floor(223, 227, GROUND - 1)
    L.lava(232, 234)
    L.spikes(240, 241)
    L.pit(246, 249)
    # The climb back up to the door.
    L.lava(254, 256)
    L.floor(267, 296, GROUND - 6)
    climb_back(L, 262)
    L.chest(x_of(257) + 16, floor_y)
    L.lamp(260, 5)
    L.ceiling(258, 265, 5)
    L.door(288, GROUND - 6)
    L.ceiling(1, 296, 1)
    L.write()


# ---------------------------------------------------------------- level 4

def high_road(L, c, end):
    """A stair of three slabs from column c up onto high ground six cells
    up, from c + 16 to `end`, with a checkpoint, pits, spikes and lava
    along it; it ends in a pit down to the floor at end + 1 ... end + 5.
    Returns the column where the floor resumes."""
    floor_y = y_of(GROUND)
    for k in range(3):
        L.ledge(x_of(c + 5 * k), floor_y - 48 * (k + 1), 5)
    high = GROUND - 6
    L.floor(c + 16, end, high)
    L.lamp(c + 19, 4)
    L.ceiling(c + 17, c + 22, 4)
    L.checkpoint(c + 21, high)
    L.pit(c + 27, c + 30)
    L.spikes(c + 36, c + 37, high)
    L.lava(c + 43, c + 46, high)
    L.pit(c + 52, c + 55)
    L.spikes(c + 61, c + 61, high)
    L.pit(end + 1, end + 5)
    return end + 6


def level4():
    """Three turrets and two sliders: spikes, a pit, a fixed blade and a
    blade sliding along the floor; a turret resting up and to the left on
    the roof of a low tunnel, a pit on the way in; a turret hanging over a
    long shelter, resting down and to the right, with two pits under the
    shelter's low roof to clear with short hops; a second slider, lava; a
    spring onto a shelf where a turret resting up and to the right sits on
    a hanging wall; a fading bridge, the high road and the climb back."""
    L = Level(4, 492)
    floor_y = y_of(GROUND)
    L.floor(1, 490)
    L.start(3)
    L.ceiling(1, 10, 4)
    L.lamp(6, 4)
    # Part one: spikes, a pit, the blade, the first slider.
    L.spikes(11, 11)
    L.pit(16, 19)
    L.sunk_saw(25)
    L.slider(32, 46, floor_y - 20, 3.0)
    L.lamp(39, 7)
    L.ceiling(37, 41, 7)
    L.spikes(52, 53)
    L.pit(58, 61)
    L.checkpoint(66)
    # Part two: the tunnel under the roof turret.
    L.pit(72, 74)
    L.solid(78, 90, GROUND - 2, GROUND - 2)
    L.turret(x_of(82), y_of(GROUND - 2) - TURRET_OFF, direction=110)
    L.lava(95, 97)
    L.spikes(103, 104)
    L.checkpoint(110)
    # Part three: the shelter with its two pits under the hanging turret.
    L.pit(123, 124)
    L.pit(131, 132)
    L.solid(118, 138, GROUND - 3, GROUND - 3)
    L.ceiling(126, 129, 9)
    L.turret(x_of(128), y_of(10) + TURRET_OFF, direction=310)
    L.spikes(143, 144)
    L.checkpoint(150)
    # Part four: the second slider, spikes, a pit, lava.
    L.slider(156, 172, floor_y - 20, 3.5, start=x_of(171))
    L.lamp(164, 7)
    L.ceiling(162, 166, 7)
    L.spikes(178, 179)
    L.pit(184, 187)
    L.lava(192, 194)
    L.checkpoint(200)
    # Part five: the spring, the shelf and the wall turret, the bridge.
    shelf = GROUND - 4
    L.floor(206, 230, shelf)
    L.spring(206)
    L.solid(216, 219, 2, shelf - 7)
    L.brick(216, 219, shelf - 6, shelf - 3)
    L.turret(x_of(216) - TURRET_OFF, y_of(shelf - 2) - TURRET_OFF, direction=60)
    L.lamp(225, 6)
    L.ceiling(223, 227, 6)
    L.pit(236, 241)
    for c in range(236, 242):
        L.thing("oFadeBlock", x_of(c), floor_y)
    L.checkpoint(246)
    # Part six: lava, spikes, a pit, the high road, the floor to the climb.
    L.lava(250, 252)
    L.spikes(258, 259)
    L.pit(264, 267)
    c = high_road(L, 273, 340)
    L.checkpoint(c + 5)
    L.spikes(c + 11, c + 12)
    L.floor(c + 17, c + 21, GROUND - 1)
    L.lava(c + 26, c + 28)
    L.spikes(c + 34, c + 35)
    L.pit(c + 40, c + 43)
    L.lava(c + 48, c + 50)
    L.spikes(c + 56, c + 57)
    L.pit(c + 62, c + 65)
    L.spikes(c + 71, c + 72)
    L.lava(c + 79, c + 81)
    L.spikes(c + 87, c + 88)
    a = c + 95
    L.floor(a + 5, 490, GROUND - 6)
    climb_back(L, a)
    L.chest(x_of(a - 5) + 16, floor_y)
    L.lamp(a - 2, 5)
    L.ceiling(a - 4, a + 3, 5)
    L.door(482, GROUND - 6)
    L.ceiling(1, 490, 1)
    L.write()


def shield_corridor(L, c, length, **direction):
    """A large crate at column c and, from c + 4, a low corridor `length`
    cells long with a turret on its far wall at floor height: crossed behind
    the crate pushed ahead until it covers the turret. At the corridor's end
    a spring lies in a dip the crate rides over and the player drops into;
    it throws the player up through a gap in the roof onto the crate, and a
    hop leads onto the roof, which runs on 14 cells past the far wall.
    Returns the column after it."""
    floor_y = y_of(GROUND)
    L.crate(c)
    corridor, end = c + 4, c + 4 + length
    L.solid(corridor, end + 14, GROUND - 3, GROUND - 3)      # its roof, and the ground over it
    L.solid(end + 1, end + 14, GROUND - 3, GROUND - 1)       # the far wall
    L.turret(x_of(end + 1) - TURRET_OFF, floor_y - 20, **direction)
    L.ground.carve(end - 3, end - 1, GROUND - 3, GROUND - 3)  # the way out, over the spring
    L.trench(end - 2, end - 2, 1)
    L.thing("oSpring", x_of(end - 2) + 8, y_of(GROUND + 1) - 16)
    L.lamp(corridor + 10, GROUND - 3)
    L.lamp(end + 8, 9)
    L.ceiling(end + 5, end + 11, 9)
    return end + 15


# ---------------------------------------------------------------- level 5

def level5():
    """The large crate as a shield, in a field of blades: single blades and
    pairs to hop, a lift in a pit; a low corridor with a turret resting up
    and a little to the left on its far wall, crossed behind the large
    crate pushed ahead until it covers the turret, and a spring out of the
    corridor's end onto its roof; more blades, a second lift, the high road
    with its blades, a third lift, and the climb back."""
    L = Level(5, 640)
    floor_y = y_of(GROUND)
    L.floor(1, 638)
    L.start(3)
    L.ceiling(1, 10, 4)
    L.lamp(6, 4)
    # Part one: blades and a lift.
    c = course(L, 11, ["spike", "pit", "saw", "saws", "spikes"])
    L.pit(c, c + 3)
    L.lift(x_of(c + 1) + 32, floor_y - 110, floor_y + 130, 3.0)
    L.hops.append((x_of(c) - 38, 20, "lift"))
    c = course(L, c + 9, ["saw", "pit3", "saws"])
    L.checkpoint(c + 2)
    # Part two: the crate, the corridor and its turret.
    c = shield_corridor(L, c + 6, 30, direction=100)
    L.checkpoint(c + 3)
    # Part three: blades, the second lift, lava.
    c = course(L, c + 8, ["saws", "spikes", "saw", "lava"])
    L.pit(c, c + 3)
    L.lift(x_of(c + 1) + 32, floor_y - 110, floor_y + 130, 3.5)
    L.hops.append((x_of(c) - 38, 20, "lift"))
    c = course(L, c + 9, ["saws", "pit", "saw"])
    # Part four: the high road.
    c = high_road(L, c + 4, c + 88)
    L.checkpoint(c + 5)
    # Part five: the third lift, blades and lava to the climb.
    c = course(L, c + 10, ["saws", "lava", "spikes"])
    L.pit(c, c + 3)
    L.lift(x_of(c + 1) + 32, floor_y - 110, floor_y + 130, 3.0)
    L.hops.append((x_of(c) - 38, 20, "lift"))
    c = course(L, c + 9, ["saw", "pit", "saws", "lava", "step", "spikes", "pit3", "spike", "lava4", "spikes"])
    a = c + 8
    L.floor(a + 5, 638, GROUND - 6)
    climb_back(L, a)
    L.chest(x_of(a - 5) + 16, floor_y)
    L.lamp(a - 2, 5)
    L.ceiling(a - 4, a + 3, 5)
    L.door(630, GROUND - 6)
    L.ceiling(1, 638, 1)
    L.write()
    return L


# ---------------------------------------------------------------- level 6

def level6():
    """The crate under a turret: a slider to pass, then a large crate pushed
    in under a shelter over which a turret hangs, resting down and a little
    to the right; the crate drops into a spiked trench as the bridge and
    the step beyond it is climbed under the shelter's roof; a fixed blade,
    a lift in a pit, the high road, a long floor of spikes, pits and lava,
    and the climb back."""
    L = Level(6, 620)
    floor_y = y_of(GROUND)
    L.floor(1, 618)
    L.start(3)
    L.ceiling(1, 10, 4)
    L.lamp(6, 4)
    # Part one: a course, the slider.
    c = course(L, 11, ["spike", "pit", "spikes", "lava"])
    L.slider(c + 2, c + 16, floor_y - 20, 3.0)
    L.hops.append((x_of(c + 2) - 60, 0, "slider"))
    c = course(L, c + 21, ["pit3", "spikes", "pit"])
    L.checkpoint(c + 2)
    # Part two: the crate, the shelter, the trench and its step.
    L.crate(c + 6)
    shelter = c + 10
    trench = shelter + 8
    L.trench(trench, trench + 1, 2)
    L.spikes(trench, trench + 1, GROUND + 2)
    L.floor(trench + 2, shelter + 20, GROUND - 1)
    L.solid(shelter, shelter + 20, GROUND - 4, GROUND - 4)   # the shelter's roof
    L.ceiling(trench - 1, trench + 2, 9)
    L.turret(x_of(trench + 1), y_of(10) + TURRET_OFF, direction=290)
    L.hops.append((x_of(trench + 2) - 46, 8, "off the crate onto the step"))
    c = shelter + 21
    L.checkpoint(c + 4)
    # Part three: a fixed blade, the lift.
    c = course(L, c + 9, ["saw", "spikes"])
    L.pit(c, c + 3)
    L.lift(x_of(c + 1) + 32, floor_y - 110, floor_y + 130, 3.0)
    L.hops.append((x_of(c) - 38, 20, "lift"))
    c = course(L, c + 9, ["lava", "pit", "spike", "lava4"])
    # Part four: the high road.
    c = high_road(L, c + 4, c + 88)
    L.checkpoint(c + 5)
    # Part five: the long floor to the climb.
    c = course(L, c + 10, ["spikes", "pit", "lava", "step", "pit3", "spikes", "lava4", "spike", "pit",
                           "spikes", "lava", "pit3", "step", "spikes", "pit", "lava4", "spikes"])
    a = c + 8
    L.floor(a + 5, 618, GROUND - 6)
    climb_back(L, a)
    L.chest(x_of(a - 5) + 16, floor_y)
    L.lamp(a - 2, 5)
    L.ceiling(a - 4, a + 3, 5)
    L.door(610, GROUND - 6)
    L.ceiling(1, 618, 1)
    L.write()
    return L


# ---------------------------------------------------------------- level 7

def level7():
    """Layered blades: a small crate pushed against a wall two cells high
    as the step onto it; an arm of two blades turning over a pit round a
    fixed hub blade, drawn in layers; a fixed pair and a last blade; a
    turret resting almost straight up on the roof of a low tunnel, a pit
    in its reach; the high road and the climb back."""
    L = Level(7, 350)
    floor_y = y_of(GROUND)
    L.floor(1, 348)
    L.start(3)
    L.ceiling(1, 10, 4)
    L.lamp(6, 4)
    # Part one: a course, the crate and the wall.
    c = course(L, 11, ["spike", "pit", "spikes", "lava"])
    L.crate(c + 3, large=False)
    wall = c + 12
    L.floor(wall, wall + 30, GROUND - 2)
    L.hops.append((x_of(wall) - 40, 10, "onto the crate"))
    L.hops.append((x_of(wall) + 10, 10, "onto the wall"))
    c = course(L, wall + 6, ["pit", "spikes", "pit3"], top=GROUND - 2)
    L.checkpoint(c + 2, GROUND - 2)
    L.floor(c + 5, c + 40)
    # Part two: the arm of blades over the pit, the fixed pair.
    hub = c + 12
    L.pit(hub - 2, hub + 1)
    L.saw(x_of(hub), floor_y + 8, depth=1)
    L.orbit(x_of(hub), floor_y + 8, 1.5, 40, depth=2)
    L.orbit(x_of(hub), floor_y + 8, 1.5, 80, depth=3)
    L.hops.append((x_of(hub - 2) - 38, 20, "arm"))
    L.lamp(hub, 6)
    L.ceiling(hub - 3, hub + 3, 6)
    pair = hub + 9
    L.sunk_saw(pair, depth=1)
    L.sunk_saw(pair + 1, depth=1)
    L.hops.append((x_of(pair) - 62, 20, "the pair"))
    L.sunk_saw(pair + 8)
    L.hops.append((x_of(pair + 8) - 55, 10, "a blade"))
    c = pair + 12
    L.checkpoint(c)
    # Part three: the tunnel under the roof turret, a pit in its reach.
    L.pit(c + 6, c + 8)
    L.hops.append((x_of(c + 6) - 41, 20, "the pit"))
    L.solid(c + 12, c + 24, GROUND - 2, GROUND - 2)
    L.turret(x_of(c + 16), y_of(GROUND - 2) - TURRET_OFF, direction=80)
    c = course(L, c + 29, ["lava", "spikes", "pit"])
    # Part four: the high road, the floor and the climb.
    c = high_road(L, c + 4, c + 88)
    L.checkpoint(c + 5)
    c = course(L, c + 10, ["spikes", "lava4", "pit3", "spike", "pit"])
    a = c + 8
    L.floor(a + 5, 348, GROUND - 6)
    climb_back(L, a)
    L.chest(x_of(a - 5) + 16, floor_y)
    L.lamp(a - 2, 5)
    L.ceiling(a - 4, a + 3, 5)
    L.door(340, GROUND - 6)
    L.ceiling(1, 348, 1)
    L.write()
    return L


# ---------------------------------------------------------------- level 8

def level8():
    """Wider gaps: pits of five cells cleared only by full jumps from the
    rim and beds of three spikes among the shorter ones; a blade orbiting
    over a pit and a fixed blade; the large crate down the low corridor to
    cover the turret on its far wall, resting almost straight up; the high
    road and the climb back."""
    L = Level(8, 470)
    floor_y = y_of(GROUND)
    L.floor(1, 468)
    L.start(3)
    L.ceiling(1, 10, 4)
    L.lamp(6, 4)
    # Part one: wide pits and spike beds, the orbit, the blade.
    c = course(L, 11, ["spike", "pit", "spikes3", "pit5", "lava"])
    L.pit(c, c + 3)
    L.orbit(x_of(c + 2), floor_y - 40, 1.8, 64)
    L.hops.append((x_of(c) - 38, 20, "orbit"))
    L.lamp(c + 2, 6)
    L.ceiling(c - 1, c + 5, 6)
    c = course(L, c + 9, ["saw", "pit5", "spikes3", "lava4"])
    L.checkpoint(c + 2)
    # Part two: the crate down the corridor.
    c = shield_corridor(L, c + 6, 34, direction=80)
    L.hops.append((0, 0, "corridor"))
    L.checkpoint(c + 3)
    # Part three: a course, the high road.
    c = course(L, c + 8, ["pit5", "spikes3", "lava4", "pit", "spikes", "pit5"])
    c = high_road(L, c + 4, c + 88)
    L.checkpoint(c + 5)
    # Part four: the floor to the climb.
    c = course(L, c + 10, ["spikes3", "pit5", "lava", "step", "pit5", "spikes3", "lava4", "pit3", "pit5",
                           "spikes"])
    a = c + 8
    L.floor(a + 5, 468, GROUND - 6)
    climb_back(L, a)
    L.chest(x_of(a - 5) + 16, floor_y)
    L.lamp(a - 2, 5)
    L.ceiling(a - 4, a + 3, 5)
    L.door(460, GROUND - 6)
    L.ceiling(1, 468, 1)
    L.write()
    return L


# ---------------------------------------------------------------- level 9

def level9():
    """The chapter's end: wide pits and spike beds throughout, a slider,
    two lifts one after the other, a turret on the face of a hanging wall
    resting up and a little to the right with a pit to clear in its reach
    before the passage under the wall, a third lift, the high road and the
    climb back."""
    L = Level(9, 420)
    floor_y = y_of(GROUND)
    L.floor(1, 418)
    L.start(3)
    L.ceiling(1, 10, 4)
    L.lamp(6, 4)
    # Part one: a course, the slider, a course.
    c = course(L, 11, ["spike", "pit5", "spikes3", "lava4"])
    L.slider(c + 2, c + 16, floor_y - 20, 3.5)
    L.hops.append((x_of(c + 2) - 60, 0, "slider"))
    c = course(L, c + 21, ["pit5", "spikes"])
    L.checkpoint(c + 2)
    # Part two: two lifts in a row, a course.
    for speed in (3.0, 3.5):
        L.pit(c + 6, c + 9)
        L.lift(x_of(c + 7) + 32, floor_y - 110, floor_y + 130, speed)
        L.hops.append((x_of(c + 6) - 38, 20, "lift"))
        c += 9
    c = course(L, c + 5, ["spikes3", "pit", "lava"])
    L.checkpoint(c + 2)
    # Part three: the wall turret with a pit in its reach.
    L.pit(c + 7, c + 9)
    L.hops.append((x_of(c + 7) - 41, 20, "the pit under the turret's eye"))
    wall = c + 14
    L.solid(wall, wall + 3, 2, GROUND - 7)
    L.brick(wall, wall + 3, GROUND - 6, GROUND - 3)
    L.turret(x_of(wall) - TURRET_OFF, y_of(GROUND - 2) - TURRET_OFF, direction=70)
    L.lamp(wall + 8, 6)
    L.ceiling(wall + 6, wall + 10, 6)
    c = course(L, wall + 9, ["lava4", "pit5", "spikes3"])
    # Part four: the third lift, the high road.
    L.pit(c, c + 3)
    L.lift(x_of(c + 1) + 32, floor_y - 110, floor_y + 130, 3.0)
    L.hops.append((x_of(c) - 38, 20, "lift"))
    c = high_road(L, c + 9, c + 93)
    L.checkpoint(c + 5)
    # Part five: the floor to the climb.
    c = course(L, c + 10, ["pit5", "spikes3", "lava4", "pit5", "step", "spikes3", "pit5", "lava"])
    a = c + 8
    L.floor(a + 5, 418, GROUND - 6)
    climb_back(L, a)
    L.chest(x_of(a - 5) + 16, floor_y)
    L.lamp(a - 2, 5)
    L.ceiling(a - 4, a + 3, 5)
    L.door(410, GROUND - 6)
    L.ceiling(1, 418, 1)
    L.write()
    return L


LEVELS = [level1, level2, level3, level4, level5, level6, level7, level8, level9]

if __name__ == "__main__":
    for make in LEVELS:
        make()
