#!/usr/bin/env python3
"""Writes the levels of chapter 2, the chapter of saws, as Tiled JSON maps
into rooms/ (level 10, the boss arena, is made by its own script).
Run from anywhere: python3 tools/rooms/chapter2_rooms.py

Chapter 2 is the sawmill quarry at dusk: slate ground under moss (Tiles_C2),
the dusk backgrounds Spr_BG_C2_0 to _3, and sawn logs, stumps, ferns and
mushrooms (Deco_C2) laid on a tile layer that does not collide.

Every saw carries its set-up: "Mode" "" for a fixed blade; "Mode" "Move"
with "Direction" "H" or "V", a "Speed" and its rail's ends "p1", "p2" for a
sliding blade, which runs between two bumpers (Obj_SierraCollider) inside
the rail's ends; "Mode" "Move" with "Direction" "Circle", an "Angle" step
and a radius "R" for a blade on an orbiting arm. Every push block carries
its "Type"."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_room import GROUND, SAW_RIDE, SAW_SUNK, LevelRoom, relooked_map  # noqa: E402
from make_rooms import IMAGES, chapter2_backgrounds, tiles_c2_tileset, x_of, y_of  # noqa: E402

DECO_FRAMES = 7               # Deco_C2: two ferns, mushrooms, a stump, stones, logs, a lantern post


def tileset(name, first, count):
    return {"firstgid": first, "name": name, "tilewidth": 32, "tileheight": 32, "tilecount": count,
            "columns": count, "margin": 0, "spacing": 0, "image": IMAGES + name + ".png",
            "imagewidth": 32 * count, "imageheight": 32}


class Level(LevelRoom):
    NAME = "Room_C2_Lvl%d"
    SEED_OFFSET = 200
    ZERO_OFFSET_X = True

    def new_map(self):
        """The dusk backgrounds, Tiles_C2 and the decorations' Deco_C2."""
        return relooked_map(self.name, self.columns, self.rows, chapter2_backgrounds,
                            [tiles_c2_tileset(), tileset("Deco_C2", 17, DECO_FRAMES)])

    def pit(self, c0, c1):
        """Nothing down to the bottom of the room, and no decoration on
        either rim."""
        super().pit(c0, c1)
        self.keep_clear.update((c0 - 1, c1 + 1))

    def start(self, column, top=GROUND):
        super().start(column, top)
        self.keep_clear.add(column)

    # ------------------------------------------------------------ look

    def decorate(self, density=0.2):
        """Ferns, mushrooms, stumps, stones, log piles and lantern posts on
        open flat ground, never beside a hazard or the door."""
        g = self.ground
        frames = [[-1] * self.columns for _ in range(self.rows)]
        weights = [0, 0, 0, 1, 1, 2, 3, 4, 4, 5, 6]
        for c in range(2, self.columns - 2):
            if c in self.keep_clear:
                continue
            for r in range(2, self.rows):
                surface = g.solid[r][c] and not g.solid[r - 1][c] and not g.solid[r - 2][c]
                if surface and g.at(c - 1, r) and g.at(c + 1, r) and self.rng.random() < density:
                    frames[r - 1][c] = 16 + self.rng.choice(weights)
        self.decor = frames

    def ground_layers(self):
        """The ground alone: no pit shadow at dusk."""
        self.m.tiles("ground", self.ground.frames(), solid=True)

    def layers(self):
        super().layers()
        if getattr(self, "decor", None):
            self.m.tiles("decorations", self.decor, solid=False)


# ---------------------------------------------------------------- the later parts

# Each level goes on past its first run with parts that need no settings
# (spikes, pits, lava, stairs, ledge climbs, wall-jump shafts), so that a
# clean run takes about the level's gold time. A part starts and ends on the
# floor at row GROUND, entered at a run; its width is in columns.

def part_flat(L, c):
    """Floor to land on after a drop."""


def part_spikes(L, c, blade=False):
    """Spikes two, three and one cell wide, a run between; with `blade`
    the last is a fixed blade sunk in the floor."""
    L.spikes(c + 3, c + 4)
    L.spikes(c + 10, c + 12)
    if blade:
        L.sunk_saw(c + 18)
    else:
        L.spikes(c + 18, c + 18)
    L.coins(x_of(c + 10) + 16, y_of(GROUND) - 96, 3)


def part_pits(L, c):
    """Pits three, four and three cells wide, islands of four between."""
    L.pit(c + 3, c + 5)
    L.pit(c + 10, c + 13)
    L.pit(c + 18, c + 20)
    L.coins(x_of(c + 11), y_of(GROUND) - 110, 2)


def part_lava(L, c):
    """Two lava pools, three and four cells wide."""
    L.lava_pool(c + 3, c + 5)
    L.lava_pool(c + 11, c + 14)


def part_steps(L, c):
    """A stair of three one-cell steps up to a long top one cell higher
    with spikes on it, and the drop back to the floor."""
    for k in range(3):
        L.floor(c + 3 + 6 * k, c + 8 + 6 * k, GROUND - 1 - k)
    L.floor(c + 21, c + 30, GROUND - 4)
    L.spikes(c + 27, c + 28, GROUND - 4)
    L.coins(x_of(c + 27), y_of(GROUND - 4) - 90, 2)


def part_zigzag(L, c):
    """A climb up ledges that turns back on itself onto a high wall, and the
    drop from its far end."""
    b = c + 4
    floor_y = y_of(GROUND)
    L.ledge(x_of(b), floor_y - 48, 3)
    L.ledge(x_of(b - 4) + 16, floor_y - 96, 3)
    L.ledge(x_of(b) + 16, floor_y - 144, 3)
    L.floor(b + 4, b + 13, GROUND - 6)
    L.coins(x_of(b + 8), y_of(GROUND - 6) - 60, 3)


SHAFT_ROWS = {2: 7, 3: 7, 4: 8, 6: 8, 7: 9, 9: 9}   # deeper shafts later in the chapter


def part_shaft(L, c):
    """A wall-jump shaft under a hanging wall up to a high floor with spikes
    on it, and the drop from its far end; the shaft is deeper in the later
    levels."""
    top = GROUND - SHAFT_ROWS[L.number]
    L.solid(c + 2, c + 3, 0, GROUND - 3)
    L.floor(c + 7, c + 20, top)
    L.spikes(c + 14, c + 15, top)


def part_walkers(L, c):
    """A walker coming between two kerbs, to jump or stomp."""
    L.floor(c + 3, c + 3, GROUND - 1)
    L.floor(c + 16, c + 16, GROUND - 1)
    L.walker(c + 12)
    L.walker_ground(c + 4, c + 15)


def part_launcher(L, c):
    """A missile launcher, and a low roof ahead to run in under before its
    missile turns."""
    L.launcher(c + 3)
    L.ceiling(c + 5, c + 11, GROUND - 2)


def part_thunder(L, c):
    """A thunder port and emerging spikes."""
    floor_y = y_of(GROUND)
    L.thing("Obj_ThunderPort", x_of(c + 10) + 16, floor_y - 16)
    L.keep_clear.update((c + 9, c + 10, c + 11))
    for k in range(15, 18):
        L.thing("Obj_PinchosSalir", x_of(c + k), floor_y - 32)
    L.keep_clear.update(range(c + 14, c + 19))


PARTS = {"flat": (part_flat, 8), "spikes": (part_spikes, 24),
         "blades": (lambda L, c: part_spikes(L, c, blade=True), 24), "pits": (part_pits, 24),
         "lava": (part_lava, 18), "steps": (part_steps, 38), "zigzag": (part_zigzag, 27),
         "shaft": (part_shaft, 28), "walkers": (part_walkers, 22),
         "launcher": (part_launcher, 20), "thunder": (part_thunder, 24)}
DOOR_RUN = 11                 # columns after the last part: the door and the wall


def parts_width(parts):
    return sum(PARTS[p][1] for p in parts) + DOOR_RUN


def later_parts(L, c, parts, checkpoint_every=2):
    """Lays `parts` from column c on, a checkpoint at the start of every
    `checkpoint_every`-th, then the door and a roof over it at the end."""
    for k, p in enumerate(parts):
        make, width = PARTS[p]
        if k % checkpoint_every == 0 and p != "flat":
            L.checkpoint(c + 1)
        make(L, c)
        c += width
    L.door(c + 5)
    L.ceiling(c + 1, c + 9, 3)


# The parts each level goes on with after its first run, in order.
LATER = {
    1: ["blades", "pits", "steps", "lava", "zigzag", "spikes", "pits"],
    2: ["flat", "spikes", "pits", "steps", "zigzag", "lava", "shaft", "spikes", "pits", "steps", "zigzag"],
    3: ["pits", "blades", "lava", "steps", "zigzag", "pits", "shaft", "spikes", "lava", "steps", "pits",
        "zigzag", "spikes", "shaft", "pits", "steps"],
    4: ["blades", "lava", "zigzag", "pits", "steps", "shaft", "spikes", "pits"],
    5: ["lava", "spikes", "steps", "pits", "zigzag", "spikes"],
    6: ["pits", "steps", "shaft", "spikes", "lava", "zigzag", "pits", "thunder", "steps", "spikes", "shaft"],
    7: ["flat", "blades", "lava", "launcher", "shaft", "pits", "steps", "spikes"],
    8: ["pits", "walkers", "blades", "zigzag", "lava", "steps", "walkers"],
    9: ["flat", "lava", "blades", "shaft", "pits", "steps", "walkers", "zigzag", "spikes", "shaft"],
}


# ---------------------------------------------------------------- level 1

def level1():
    """Sliding rails: fixed blades to hop, then one sliding along the floor
    between its bumpers, a blade rising and sinking in a pit, two lifts to
    run under while they are up (a shelf with the chest between them), two
    pits with a lift in each, and two sliders one after the other, the
    second quicker, before the door."""
    L = Level(1, 124 + parts_width(LATER[1]))
    L.floor(1, L.columns - 2)
    L.start(3)
    floor_y = y_of(GROUND)
    L.sunk_saw(7)                                   # one, to hop
    L.sunk_saw(12)
    L.sunk_saw(17)
    L.slider(20, 30, floor_y - SAW_RIDE, 3.0)        # the first rail
    # A blade rising out of a pit and sinking back: jump while it is down.
    L.pit(34, 37)
    L.lift(x_of(36), floor_y - 150, floor_y + 60, 3.0)
    L.sunk_saw(41)
    L.sunk_saw(42)
    L.checkpoint(45)
    # Two lifts over the floor: run under each while it is up.
    L.lift(x_of(50), floor_y - 190, floor_y, 3.0)
    L.lift(x_of(55), floor_y - 190, floor_y, 3.5)
    L.coins(x_of(49), floor_y - 40, 2, step=96)
    # Between them a low shelf with a chest, for a hop while both are up.
    L.ledge(x_of(52), floor_y - 52, 2)
    L.chest(x_of(52) + 32, floor_y - 52)
    # Two pits, a blade rising and sinking in each.
    L.sunk_saw(60)
    L.pit(64, 67)
    L.lift(x_of(66), floor_y - 150, floor_y + 60, 3.5)
    L.pit(72, 75)
    L.lift(x_of(74), floor_y - 150, floor_y + 60, 4.0)
    L.sunk_saw(79)
    L.checkpoint(83)
    # Two sliders in a row, the second quicker.
    L.slider(86, 96, floor_y - SAW_RIDE, 3.5)
    L.slider(98, 108, floor_y - SAW_RIDE, 4.5)
    L.ceiling(1, 8, 2)
    later_parts(L, 122, LATER[1])
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 2

def level2():
    """Lifts and a crate: a fixed blade, a lift to pass under, a crate to
    push against a wall two cells high and climb, fixed blades on the
    plateau, a pit with a lift in it, a pair of blades, a last lift over a
    stair, spikes, and a climb that turns back on itself up to the door."""
    L = Level(2, 96 + parts_width(LATER[2]))
    L.floor(1, 23)
    L.start(3)
    floor_y = y_of(GROUND)
    L.sunk_saw(9)
    L.lift(x_of(14), floor_y - 190, floor_y, 3.0)   # under it while it is up
    # The crate is the step up the wall.
    L.crate(18)
    L.floor(24, 36, GROUND - 2)
    L.checkpoint(25, GROUND - 2)
    L.sunk_saw(29, GROUND - 2)
    L.sunk_saw(34, GROUND - 2)
    L.coins(x_of(29), y_of(GROUND - 2) - 80, 5, step=32)
    L.floor(37, 40)
    # A lift in a pit: jump while it is down.
    L.pit(41, 44)
    L.lift(x_of(43), floor_y - 150, floor_y + 60, 3.5)
    L.floor(45, L.columns - 2)
    L.sunk_saw(50)
    L.sunk_saw(51)
    L.checkpoint(55)
    # A stair up, a lift over its top step.
    L.floor(58, 61, GROUND - 1)
    L.floor(62, 68, GROUND - 2)
    L.lift(x_of(65), y_of(GROUND - 2) - 190, y_of(GROUND - 2), 4.0)
    L.floor(69, 72, GROUND - 1)
    L.spikes(78, 79)
    # A climb that turns back on itself up to the door: ledges to the
    # left in front of the wall, then to the right onto its top.
    L.ledge(x_of(86), floor_y - 48, 3)
    L.ledge(x_of(82) + 16, floor_y - 96, 3)
    L.ledge(x_of(86) + 16, floor_y - 144, 3)
    L.floor(90, 94, GROUND - 6)
    L.chest(x_of(83), floor_y)
    L.ceiling(1, 8, 2)
    later_parts(L, 94, LATER[2])
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 3

def saw_tunnel(L, c0, c1, blades, floor_blade):
    """A low tunnel from column c0 to c1 whose roof is lined with fixed
    blades: too low to jump in, so the blade in its floor is broken with the
    crate pushed in ahead."""
    L.ceiling(c0, c1, GROUND - 3)
    for c in blades:
        L.saw(x_of(c) + 16, y_of(GROUND - 2) + SAW_SUNK)
    L.sunk_saw(floor_blade)


def level3():
    """The saw field: three fixed blades to hop, a crate to push into a low
    tunnel roofed with blades, where it breaks the blade in the floor; a
    blade orbiting over a pit, a pair orbiting in opposite senses over
    another, a second crate and tunnel, and a last orbiting blade over the
    run to the door."""
    L = Level(3, 106 + parts_width(LATER[3]))
    L.floor(1, L.columns - 2)
    L.start(3)
    floor_y = y_of(GROUND)
    for c in (9, 14, 19):
        L.sunk_saw(c)
    L.crate(22)
    saw_tunnel(L, 25, 35, (26, 28, 30, 32, 34), 31)
    L.checkpoint(38)
    L.pit(41, 44)
    L.orbit(x_of(43), floor_y - 40, 3.0, 70)
    L.coins(x_of(42), floor_y - 150, 3)
    L.sunk_saw(48)
    # A pair turning in opposite senses over a pit.
    L.pit(54, 57)
    L.orbit(x_of(55) + 4, floor_y - 10, 2.5, 36)
    L.orbit(x_of(57) - 4, floor_y - 10, -2.5, 36)
    L.sunk_saw(61)
    L.checkpoint(64)
    L.crate(66)
    saw_tunnel(L, 70, 80, (71, 73, 75, 77, 79), 77)
    L.orbit(x_of(90), floor_y - 80, -2.0, 60)
    L.chest(x_of(94), floor_y)
    L.ceiling(1, 8, 2)
    later_parts(L, 104, LATER[3])
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 4

def level4():
    """Orbiting pairs: two blades turning in opposite senses over the floor,
    to run under when both swing up, a fixed blade, a pair over a pit, a
    step with two fixed blades on it, a last fixed blade and spikes before
    the door."""
    L = Level(4, 70 + parts_width(LATER[4]))
    L.floor(1, L.columns - 2)
    L.start(3)
    floor_y = y_of(GROUND)
    L.orbit(x_of(12), floor_y - 64, 2.0, 52)
    L.orbit(x_of(16), floor_y - 64, -2.0, 52)
    L.coins(x_of(13), floor_y - 64, 3, step=32)
    L.sunk_saw(21)
    L.pit(25, 28)
    L.orbit(x_of(26) + 4, floor_y - 10, 3.0, 36)
    L.orbit(x_of(28) - 4, floor_y - 10, -3.0, 36)
    L.checkpoint(32)
    L.floor(35, 46, GROUND - 1)
    L.sunk_saw(39, GROUND - 1)
    L.sunk_saw(44, GROUND - 1)
    L.spikes(55, 56)
    L.chest(x_of(58), floor_y)
    L.ceiling(1, 8, 2)
    later_parts(L, 68, LATER[4])
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 5

def level5():
    """Orbits and fixed blades: one orbiting low over the floor, a pair of
    fixed blades to clear in one jump, a pair orbiting over a pit, a
    plateau with three fixed blades, a pair orbiting over the floor below
    it, a row of four fixed blades and a last orbit over a pit before the
    door."""
    L = Level(5, 98 + parts_width(LATER[5]))
    L.floor(1, L.columns - 2)
    L.start(3)
    floor_y = y_of(GROUND)
    L.orbit(x_of(11), floor_y - 90, 3.0, 70)
    L.sunk_saw(16)
    L.sunk_saw(17)
    L.pit(21, 24)
    L.orbit(x_of(22) + 4, floor_y - 10, 3.5, 36)
    L.orbit(x_of(24) - 4, floor_y - 10, -3.5, 36)
    L.checkpoint(28)
    L.floor(31, 34, GROUND - 1)
    L.floor(35, 51, GROUND - 2)
    for c in (40, 45, 50):
        L.sunk_saw(c, GROUND - 2)
    L.coins(x_of(42), y_of(GROUND - 2) - 90, 5)
    L.orbit(x_of(57), floor_y - 64, 2.5, 52)
    L.orbit(x_of(61), floor_y - 64, -2.5, 52)
    L.checkpoint(64)
    for c in (65, 70, 75, 80):
        L.sunk_saw(c)
    L.pit(84, 87)
    L.orbit(x_of(86), floor_y - 40, -3.0, 70)
    L.chest(x_of(90), floor_y)
    L.ceiling(1, 8, 2)
    later_parts(L, 96, LATER[5])
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 6

def level6():
    """One long slider among the other traps: spikes and a lava pool to
    jump, then a blade running the length of a long floor, quick, with
    spikes to hop on the way; a climb up ledges that turns back on itself
    onto a high wall; a flame thrower in the floor, a thunder port and
    emerging spikes before the door."""
    L = Level(6, 106 + parts_width(LATER[6]))
    L.floor(1, L.columns - 2)
    L.start(3)
    floor_y = y_of(GROUND)
    L.spikes(9, 10)
    L.lava_pool(15, 18)
    L.checkpoint(22)
    # Its rail is as long as the awake stretch around the view allows.
    L.slider(25, 52, floor_y - SAW_RIDE, 6.0)
    L.spikes(35, 35)
    L.spikes(44, 44)
    L.coins(x_of(38), floor_y - 100, 4)
    L.checkpoint(56)
    # A climb that turns back on itself: ledges up to the left in front of
    # a high wall, then to the right onto its top.
    L.ledge(x_of(59), floor_y - 48, 3)
    L.ledge(x_of(55) + 16, floor_y - 96, 3)
    L.ledge(x_of(59) + 16, floor_y - 144, 3)
    L.floor(63, 72, GROUND - 6)
    L.coins(x_of(55) + 32, floor_y - 140, 2, step=32)
    L.thing("Obj_FlameThrower", x_of(78), floor_y - 16)
    L.m.turn_last(-90)
    L.keep_clear.update((77, 78, 79))
    L.thing("Obj_ThunderPort", x_of(84) + 16, floor_y - 16)
    L.keep_clear.update((83, 84, 85))
    for c in range(89, 92):
        L.thing("Obj_PinchosSalir", x_of(c), floor_y - 32)
    L.keep_clear.update(range(88, 93))
    L.chest(x_of(95), floor_y)
    L.ceiling(1, 8, 2)
    later_parts(L, 104, LATER[6])
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 7

def level7():
    """Arrows, missiles and a few blades: a shooter in the ground, a fixed
    blade, a low corridor of shooters, a missile launcher with a low roof
    ahead to shelter under, a pair of fixed blades, a wall-jump shaft under
    a hanging wall up to the high ground, and a blade there before the
    door."""
    L = Level(7, 76 + parts_width(LATER[7]))
    L.floor(1, L.columns - 2)
    L.start(3)
    L.shooter(10)
    L.sunk_saw(15)
    L.ceiling(19, 29, GROUND - 5)
    for c in (22, 26):
        L.shooter(c)
    L.checkpoint(32)
    L.launcher(35)
    L.ceiling(37, 43, GROUND - 2)
    L.sunk_saw(47)
    L.sunk_saw(48)
    L.coins(x_of(46), y_of(GROUND) - 110, 4)
    # The shaft: in under the hanging wall, from wall to wall up to the top.
    L.solid(52, 53, 0, GROUND - 3)
    L.floor(57, 74, GROUND - 9)
    L.chest(x_of(59), y_of(GROUND - 9))
    L.ceiling(1, 8, 2)
    later_parts(L, 74, LATER[7])
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 8

def level8():
    """Walkers, eyes and blades: a walker coming between two kerbs, a pair
    of fixed blades, a green eye over a run with low walls, a blade orbiting
    over a pit, fixed blades around a second walker, and a red eye over
    four fixed blades before the door."""
    L = Level(8, 102 + parts_width(LATER[8]))
    L.floor(1, L.columns - 2)
    L.start(3)
    floor_y = y_of(GROUND)
    L.floor(10, 10, GROUND - 1)
    L.floor(22, 22, GROUND - 1)
    L.walker(18)
    L.walker_ground(11, 21)
    L.sunk_saw(28)
    L.sunk_saw(29)
    L.eye("Obj_OjoVerde", 35, 9)
    for c in (32, 38):
        L.floor(c, c, GROUND - 1)
    L.checkpoint(41)
    L.pit(44, 47)
    L.orbit(x_of(46), floor_y - 40, 3.0, 70)
    L.coins(x_of(45), floor_y - 150, 3)
    L.floor(58, 58, GROUND - 1)
    L.floor(68, 68, GROUND - 1)
    L.walker(65)
    L.walker_ground(59, 67)
    L.checkpoint(72)
    L.eye("Obj_OjoRojo", 80, 10)
    for c in (74, 79, 84, 89):
        L.sunk_saw(c)
    L.chest(x_of(92), floor_y)
    L.ceiling(1, 8, 2)
    later_parts(L, 100, LATER[8])
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 9

def level9():
    """The chapter's ideas together, with few blades: spikes and a lava
    pool, two fixed blades, shooters in a ceiling over a pit, a missile
    launcher with a roof to shelter under, a blue eye over two fixed
    blades, a blade orbiting low over the floor, a wall-jump shaft under a
    hanging wall, and two fixed blades on the high ground before the
    door."""
    L = Level(9, 108 + parts_width(LATER[9]))
    L.floor(1, L.columns - 2)
    L.start(3)
    floor_y = y_of(GROUND)
    L.spikes(8, 9)
    L.lava_pool(13, 16)
    L.sunk_saw(20)
    L.sunk_saw(25)
    L.pit(30, 33)
    L.ceiling(28, 36, 4)
    L.shooter(29, 4, rotation=180)
    L.shooter(34, 4, rotation=180)
    L.coins(x_of(30) + 16, floor_y - 90, 3)
    L.checkpoint(39)
    L.launcher(42)
    L.ceiling(44, 50, GROUND - 2)
    L.eye("Obj_OjoAzul", 57, 10)
    L.sunk_saw(54)
    L.sunk_saw(59)
    L.checkpoint(63)
    L.orbit(x_of(67), floor_y - 90, 3.0, 70)
    L.solid(71, 72, 0, GROUND - 3)
    L.floor(76, 106, GROUND - 9)
    L.chest(x_of(78), y_of(GROUND - 9))
    L.sunk_saw(83, GROUND - 9)
    L.ceiling(1, 8, 2)
    later_parts(L, 106, LATER[9])
    L.decorate()
    L.write()


LEVELS = [level1, level2, level3, level4, level5, level6, level7, level8, level9]

if __name__ == "__main__":
    for make in LEVELS:
        make()
