#!/usr/bin/env python3
"""Writes the levels of chapter 1, Room_C1_Lvl1 to Room_C1_Lvl9, as Tiled
JSON maps into rooms/ (level 10, the boss arena, is made by boss_rooms.py).
Run from anywhere: python3 tools/rooms/chapter1_rooms.py

Each level teaches one idea where failing costs little, then tests it, then
mixes it with what came before; the chapter brings in, in order, running and
jumping, wall jumps, spikes and pits, lava, springs, fade blocks and jump
pads, zones, arrows and missiles, walkers and eyes. Saws belong to chapter 2:
every saw needs its settings, and chapter 1 carries only one small crate
(level 6), one large crate (level 7) and two right-walking walkers (level 9).

The levels are laid out on 32-px cells. The ground is one solid tile layer
drawn with the Tiles_C1 frames; floating ledges are thin platform tiles
(frames 13 to 15) on layers shifted by whole pixels, each with an invisible
oBlock under its 14-px grass, so a ledge can stand 48 px above the ground,
high enough to walk under and low enough to jump onto. The player's reach
(level-design notes): a full jump rises 56 px and carries 180 px at full
speed; a two-tile wall needs a wall jump."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_room import GROUND, LevelRoom  # noqa: E402
from make_rooms import CELL, x_of, y_of  # noqa: E402


class Level(LevelRoom):
    NAME = "Room_C1_Lvl%d"
    LID = True

    def start(self, column, top=GROUND, sign=False):
        super().start(column, top)
        if sign:
            self.m.obj("Obj_Sign_Controls", x_of(column + 3), y_of(top) - 1)

    def lava_pool(self, c0, c1, top=GROUND):
        """Lava in the ground from cell c0 to c1: its glowing crest level with
        the ground's top row, molten rock below it down to the room's floor
        (what hangs above the pool stays)."""
        self.ground.carve(c0, c1, top, self.rows - 1)
        for c in range(c0, c1 + 1):
            self.thing("Obj_LavaUP", x_of(c), y_of(top))
            for r in range(top + 1, self.rows):
                self.thing("Obj_Lava", x_of(c), y_of(r))
        self.keep_clear.update(range(c0 - 1, c1 + 2))

    # ------------------------------------------------------------ look

    def decorate(self, density=0.22):
        """Grass, flowers, dandelions and rocks on open ground, never beside
        a hazard or the door; trees shed leaves over the level."""
        kinds = (["Obj_Decoration_C1_Grass"] * 4 + ["Obj_Decoration_C1_Flower"] * 3 +
                 ["Obj_Decoration_C1_DienteLeon"] * 2 + ["Obj_Decoration_C1_SmallRock"] * 2 +
                 ["Obj_Decoration_C1_Rock"])
        g = self.ground
        for c in range(2, self.columns - 2):
            if c in self.keep_clear:
                continue
            for r in range(2, self.rows):
                surface = g.solid[r][c] and not g.solid[r - 1][c] and not g.solid[r - 2][c]
                flat = g.at(c - 1, r) and g.at(c + 1, r) and not g.at(c - 1, r - 1) and not g.at(c + 1, r - 1)
                if surface and flat and self.rng.random() < density:
                    x = x_of(c) + self.rng.randint(4, 28)
                    self.m.obj(self.rng.choice(kinds), x, y_of(r) - 1)
        for x in range(500, self.columns * CELL, 1400):
            self.m.obj("Obj_TreeParticleEmitter", x, 0)


# ---------------------------------------------------------------- level 1

def level1():
    """Running and jumping: a step, a pit, a ladder of ledges up over a long
    pit and down again, then two ledges up onto a high wall, and a wide last
    pit before the door."""
    L = Level(1, 84)
    L.floor(1, 14)
    L.start(3, sign=True)
    L.floor(15, 17, GROUND - 1)             # a step to hop up
    L.floor(18, 19, GROUND - 1)
    L.pit(20, 22)                           # the first pit, three cells
    L.floor(23, 29)
    # A ledge ladder over a long pit: up two ledges, across, down again.
    L.pit(30, 41)
    L.ledge(x_of(30) + 16, y_of(GROUND) - 48, 3)
    L.ledge(x_of(34) + 16, y_of(GROUND) - 96, 3)
    L.ledge(x_of(38) + 16, y_of(GROUND) - 48, 3)
    L.coins(x_of(35) + 32, y_of(GROUND) - 200, 3)
    L.floor(42, 51)
    L.checkpoint(43)
    # The climb: two ledges step up to the right onto a wall four cells high.
    L.floor(52, 57, GROUND - 4)
    L.ledge(x_of(46), y_of(GROUND) - 48, 3)
    L.ledge(x_of(49), y_of(GROUND) - 96, 3)
    # Coins and a chest over the first ledge, for a jump that risks nothing.
    L.coins(x_of(46) + 16, y_of(GROUND) - 150, 2, step=40)
    L.chest(x_of(55), y_of(GROUND - 4))
    # Down off the wall to the last run.
    L.floor(58, 66)
    L.pit(67, 70)                           # four cells: a full jump from the edge
    L.floor(71, 82)
    L.door(79)
    # Earth hangs over the start and the end, so the view is framed.
    L.ceiling(1, 8, 2)
    L.ceiling(74, 83, 3)
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 2

def level2():
    """Wall jumps: a shaft to climb over firm ground (walk in under its
    hanging left wall), a chimney over a pit between a ledge and a tower,
    a run along the tower tops, and a last shaft down and up again."""
    L = Level(2, 96)
    L.floor(1, 16)
    L.start(3)
    # The first shaft: safe ground under it, three cells wide.
    L.ceiling(13, 14, 0)
    L.solid(13, 14, 0, GROUND - 3)          # the hanging wall; two cells to walk under
    L.floor(18, 27, GROUND - 9)             # the shaft's right wall, its top the plateau
    L.floor(15, 17)
    L.coins(x_of(16), y_of(GROUND) - 24, 2)
    L.checkpoint(22, GROUND - 9)
    # The chimney: a pit between the plateau's hanging wall and a tower.
    L.pit(28, 30)
    L.solid(26, 27, 0, GROUND - 13)         # hangs over the plateau's end
    L.floor(31, 38, GROUND - 14)            # the tower, near the top of the room
    # A lip on the tower's top: climbing its face alone ends under it; the
    # way up is the narrow chimney between the lip and the hanging wall.
    L.solid(30, 30, GROUND - 14, GROUND - 12)
    L.coins(x_of(29), y_of(GROUND) - 250, 3, step=0, rise=-40)
    # Along the tower tops, a short hop between them.
    L.pit(39, 40)
    L.floor(41, 48, GROUND - 14)
    L.chest(x_of(47), y_of(GROUND - 14))
    # Down into a well and up its far side: the well's right wall is high.
    L.pit(49, 51)
    L.floor(52, 60, GROUND - 2)
    L.floor(61, 66, GROUND - 11)
    L.solid(56, 57, 0, GROUND - 6)          # a hanging wall to climb against
    L.checkpoint(53, GROUND - 2)
    L.floor(67, 94)
    L.pit(72, 74)
    L.floor(75, 79, GROUND - 1)
    L.pit(80, 82)
    L.door(88)
    L.ceiling(84, 95, 2)
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 3

def level3():
    """Spikes and pits: a single spike, a pair, spikes behind a pit, a spike
    at the foot of a step, a low corridor with two spikes to hop, a spike field crossed on ledges, and a
    shaft over spikes to wall-jump up before the door."""
    L = Level(3, 100)
    L.floor(1, 18)
    L.start(3)
    L.spikes(9, 9)                          # one, on open ground
    L.spikes(14, 15)                        # two
    L.pit(19, 21)
    L.floor(22, 32)
    L.spikes(27, 28)                        # behind the pit, with room to land
    # Up three steps, a spike at the foot of the middle one.
    L.floor(33, 37, GROUND - 1)
    L.spikes(37, 37, GROUND - 1)
    L.floor(38, 41, GROUND - 2)
    L.floor(42, 58, GROUND - 3)
    L.checkpoint(43, GROUND - 3)
    # A low corridor: earth overhead, three spikes to hop one by one.
    L.ceiling(46, 58, GROUND - 7)
    L.spikes(49, 49, GROUND - 3)
    L.spikes(54, 54, GROUND - 3)
    L.coins(x_of(50) + 16, y_of(GROUND - 3) - 40, 1)
    # A spike field down below, crossed on two ledges.
    L.floor(59, 74)
    L.spikes(60, 73)
    L.ledge(x_of(62), y_of(GROUND) - 48, 3)
    L.ledge(x_of(68), y_of(GROUND) - 48, 3)
    L.floor(75, 79, GROUND - 2)
    L.checkpoint(76, GROUND - 2)
    # The shaft: spikes at its foot, wall-jump up to the high ground.
    L.floor(80, 82, GROUND)
    L.spikes(80, 82, GROUND)
    L.solid(79, 79, 0, GROUND - 6)          # hangs over the ledge before the shaft
    L.floor(83, 98, GROUND - 9)
    L.chest(x_of(86), y_of(GROUND - 9))
    L.coins(x_of(81), y_of(GROUND) - 200, 2, step=0, rise=40)
    L.door(95, GROUND - 9)
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 4

def level4():
    """Lava: one cell of it to hop up a bank, two to jump up the next, three
    that need a held jump, a stair up over lava, a drop to four cells that
    need a full jump, and a wall-jump climb to the door."""
    L = Level(4, 92)
    L.floor(1, 90)
    L.start(3)
    # Each pool's far bank a cell higher than the near one.
    L.lava_pool(10, 10)                    # one cell, a hop
    L.floor(11, 15, GROUND - 1)
    L.lava_pool(16, 17, GROUND - 1)        # two
    L.floor(18, 37, GROUND - 2)
    L.lava_pool(25, 27, GROUND - 2)        # three: hold the jump
    L.coins(x_of(26), y_of(GROUND - 2) - 110, 2)
    L.checkpoint(34, GROUND - 2)
    # A stair up over lava, each step a cell higher, lava between them.
    L.floor(38, 41, GROUND - 3)
    L.lava_pool(42, 43, GROUND - 2)
    L.floor(44, 47, GROUND - 4)
    L.lava_pool(48, 50, GROUND - 3)
    L.floor(51, 54, GROUND - 5)
    L.coins(x_of(48), y_of(GROUND - 5) - 90, 3)
    # Down off the top, and a wide pool: a full jump.
    L.lava_pool(61, 64)
    L.checkpoint(68)
    # The climb: a shaft under a hanging wall, up to the high ground.
    L.solid(70, 71, 0, GROUND - 3)
    L.floor(75, 90, GROUND - 9)
    L.chest(x_of(77), y_of(GROUND - 9))
    L.door(86, GROUND - 9)
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 5

def level5():
    """Springs: a spring up a wall too high to jump, a spring ladder up two
    pillars, a spike trench, a spring that throws the player over a spiked
    wall, lava before a step with a spring up a pillar, a jump from it over
    a pit down onto high ground, and a last spring to steer back from onto
    the door's shelf."""
    L = Level(5, 148)
    L.floor(1, 15)
    L.start(3)
    L.spring(16)
    L.floor(16, 27, GROUND - 2)             # two cells: the spring is the step
    L.pit(28, 31)
    L.floor(32, 37)
    # The spring ladder: each pillar five cells above the last.
    L.spring(38)
    L.floor(38, 41, GROUND - 5)
    L.spring(42, GROUND - 5)
    L.floor(42, 45, GROUND - 10)
    L.chest(x_of(44), y_of(GROUND - 10))
    L.coins(x_of(42), y_of(GROUND - 10) - 120, 4)
    # Down to a spike trench, jumped from its edge.
    L.floor(46, 55, GROUND - 4)
    L.checkpoint(47, GROUND - 4)
    L.floor(56, 59, GROUND - 3)
    L.spikes(56, 59, GROUND - 3)
    L.floor(60, 66, GROUND - 4)
    L.floor(67, 74, GROUND - 5)             # a step up
    L.checkpoint(69, GROUND - 5)
    # The spring throws the player over a wall with spikes on top.
    L.spring(72, GROUND - 5)               # two cells short of the wall, to rise clear
    L.floor(74, 75, GROUND - 9)
    L.spikes(74, 75, GROUND - 9)
    L.floor(76, 80, GROUND - 9)
    L.pit(81, 83)
    L.floor(84, 100)
    L.checkpoint(89)
    # Lava before a step, a spring on it up a pillar.
    L.lava_pool(95, 97)
    L.floor(101, 107, GROUND - 1)
    L.spring(106, GROUND - 1)
    L.floor(108, 113, GROUND - 6)
    # From the pillar over a pit down onto high ground; the door stands on
    # a shelf above it, behind the last spring: sprung up, steer back left
    # onto it.
    L.pit(114, 117)
    L.floor(118, 146, GROUND - 3)
    L.solid(124, 133, GROUND - 8, GROUND - 7)
    L.spring(136, GROUND - 3)
    L.door(126, GROUND - 8)
    L.ceiling(138, 146, 1)
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 6

def zone(L, kind, c0, c1, r0, r1):
    """A zone of `kind` over cells c0..c1, rows r0..r1."""
    L.thing(kind, x_of(c0), y_of(r0), (c1 - c0 + 1) * CELL, (r1 - r0 + 1) * CELL)
    L.keep_clear.update(range(c0, c1 + 1))


def jump_pad(L, c0, c1, r0, r1):
    """A jump pad over cells c0..c1, rows r0..r1."""
    zone(L, "Obj_Jumper", c0, c1, r0, r1)


def level6():
    """Fade blocks and jump pads: a bridge that crumbles behind the player,
    a pad column up to a high shelf, stepping stones that fade, a crate to
    push to a wall and use as a step, a pad over a pit, a stair of fading
    blocks down, a bridge and a pad column once more, quicker, to a bridge
    high over a pit, and a tall pad column to fading stones high up before
    the door."""
    L = Level(6, 222)
    L.floor(1, 11)
    L.start(3)
    L.pit(12, 19)
    L.fade_blocks(range(12, 20), GROUND)
    L.floor(20, 28)
    # The pad column: every press and release of jump inside it lifts.
    jump_pad(L, 29, 31, 4, GROUND - 1)
    L.floor(29, 31)
    L.floor(32, 41, GROUND - 8)
    L.checkpoint(33, GROUND - 8)
    L.coins(x_of(30), y_of(3), 3)
    # Stepping stones at the shelf's height: each fades ten frames after it
    # is touched, so keep going.
    L.pit(42, 54)
    L.fade_blocks((43, 44, 46, 47, 49, 50, 52, 53), GROUND - 8)   # one cell between them
    L.floor(55, 63, GROUND - 8)
    # Down from the shelf, a crate to push to a wall two cells high.
    L.floor(64, 73)
    L.crate(71)
    L.floor(74, 83, GROUND - 2)
    L.checkpoint(76, GROUND - 2)
    # A pad over a pit lifts the player to a high shelf.
    L.pit(84, 88)
    jump_pad(L, 84, 88, 5, GROUND + 3)
    L.floor(89, 99, GROUND - 9)
    L.chest(x_of(97), y_of(GROUND - 9))
    # Down a stair of fading blocks over a pit.
    L.pit(100, 115)
    L.fade_blocks((101, 102, 103), GROUND - 7)
    L.fade_blocks((106, 107, 108), GROUND - 5)
    L.fade_blocks((111, 112, 113), GROUND - 3)
    L.floor(116, 130)
    L.spikes(120, 121)
    L.checkpoint(124)
    # Again, quicker: a crumbling bridge, a pad column, a high bridge.
    L.pit(131, 135)
    L.fade_blocks(range(131, 136), GROUND)
    L.floor(136, 140)
    jump_pad(L, 141, 143, 4, GROUND - 1)
    L.floor(141, 143)
    L.floor(144, 153, GROUND - 8)
    # Off the shelf over a bridge that crumbles behind the player, high over
    # the pit, and down to the last column: where the column lets the player
    # off varies with every press, so nothing here asks for a jump.
    L.pit(154, 163)
    L.fade_blocks(range(154, 164), GROUND - 8)
    L.floor(164, 170)
    L.checkpoint(167)
    # Last, up high: a tall pad column to a shelf near the top of the view,
    # stones that fade along it, and a drop to the door.
    jump_pad(L, 171, 173, 2, GROUND - 1)
    L.floor(171, 173)
    L.floor(174, 181, GROUND - 12)
    L.pit(182, 194)
    L.fade_blocks((183, 184, 186, 187, 189, 190, 192, 193, 194), GROUND - 12)
    L.floor(195, 200, GROUND - 12)
    L.floor(201, 220)
    L.door(216)
    L.ceiling(212, 220, 2)
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 7

def floor_zone(L, kind, c0, cells, height, top=GROUND, clear=True):
    """A zone of `kind` `cells` wide from column c0, `height` px high, on the
    ground whose top is row `top`; `clear` keeps decorations out of it."""
    L.thing(kind, x_of(c0), y_of(top) - height, cells * CELL, height)
    if clear:
        L.keep_clear.update(range(c0, c0 + cells))


def level7():
    """Zones: oil that keeps the player sliding toward spikes, a slow zone
    that shortens every jump over a pit, a boost zone that carries a jump
    over a wide one, a large crate to push as a step in a boost zone, oil
    before a spike, boosted jumps up a stair of high steps, a slow zone over
    spikes high up, a boosted jump over a chasm to oil before a pit, and
    down to a boosted jump over the last pit up onto the door's ground."""
    L = Level(7, 184)
    L.floor(1, 182)
    L.start(3)
    # Oil: running stops late. Stop before the spikes at its end.
    floor_zone(L, "Obj_Oil", 10, 10, 8)
    L.spikes(22, 23)
    # A slow zone over two short pits.
    floor_zone(L, "Obj_Ralentizador", 27, 10, 160)
    L.pit(30, 31)
    L.pit(34, 35)
    L.checkpoint(39)
    # A boost zone: its jump clears a pit no ordinary jump does.
    floor_zone(L, "Obj_Potenciador", 42, 6, 160)
    L.pit(48, 54)
    L.coins(x_of(49), y_of(GROUND) - 120, 5)
    # The large crate: push it to a wall too high for any jump; in the boost
    # zone a jump reaches the crate's top, and from there the wall's.
    L.crate(57, large=True)
    floor_zone(L, "Obj_Potenciador", 59, 5, 192, clear=False)
    L.floor(64, 80, GROUND - 3)
    L.checkpoint(66, GROUND - 3)
    # Oil in front of a spike: jump it before the oil carries the player in.
    floor_zone(L, "Obj_Oil", 68, 5, 8, GROUND - 3, clear=False)
    L.spikes(74, 74, GROUND - 3)
    # Boosted jumps up a stair of steps two cells high, into the upper
    # half of the view.
    floor_zone(L, "Obj_Potenciador", 77, 4, 160, GROUND - 3)
    L.floor(81, 88, GROUND - 5)
    floor_zone(L, "Obj_Potenciador", 85, 4, 160, GROUND - 5)
    L.floor(89, 111, GROUND - 7)
    L.chest(x_of(91), y_of(GROUND - 7))
    # High up, a long slow zone over two spikes: short, slow hops.
    floor_zone(L, "Obj_Ralentizador", 94, 12, 160, GROUND - 7)
    L.spikes(98, 98, GROUND - 7)
    L.spikes(102, 102, GROUND - 7)
    L.checkpoint(106, GROUND - 7)
    # A boosted jump over a chasm onto a platform higher still, oil on it
    # running on toward a pit before a narrow pillar.
    floor_zone(L, "Obj_Potenciador", 108, 4, 160, GROUND - 7)
    L.pit(112, 116)
    L.floor(117, 135, GROUND - 8)
    floor_zone(L, "Obj_Oil", 126, 10, 8, GROUND - 8)
    L.pit(136, 138)
    L.floor(139, 140, GROUND - 8)
    # Down to the last run, and a boosted jump over the last pit up onto
    # the door's ground.
    L.floor(141, 146, GROUND - 4)
    floor_zone(L, "Obj_Potenciador", 152, 5, 160)
    L.pit(157, 161)
    L.floor(162, 182, GROUND - 2)           # the door's ground two cells up
    L.door(176, GROUND - 2)
    L.ceiling(171, 182, 2)
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 8

def level8():
    """Arrows and missiles: one shooter in the ground to pass between shots,
    a low corridor of them on one beat, shooters in a ceiling over a pit,
    missile launchers with a low roof ahead that takes the missile, a wall-jump
    shaft, and spikes among the shooters, and a launcher, a pit and a shaft once more before the
    door."""
    L = Level(8, 180)
    L.floor(1, 178)
    L.start(3)
    L.shooter(12)                                  # one, on open ground
    # The corridor: earth overhead stops the arrows; cross between volleys.
    L.ceiling(20, 36, GROUND - 5)
    for c in (23, 28, 33):
        L.shooter(c)
    L.checkpoint(39)
    # Shooters in a hanging ceiling fire down over a pit.
    L.pit(44, 47)
    L.ceiling(42, 50, 4)
    L.shooter(43, 4, rotation=180)
    L.shooter(48, 4, rotation=180)
    L.coins(x_of(44) + 16, y_of(GROUND) - 90, 3)
    # Missiles: each launcher wakes when the player comes near; its missile
    # rises, then homes in: run in under the roof ahead before it turns.
    for launch, roof in ((56, 58), (71, 73)):
        L.launcher(launch)
        L.ceiling(roof, roof + 6, GROUND - 2)   # just high enough to run under
    L.checkpoint(81)
    # A shaft under a hanging wall, up to the high ground.
    L.solid(84, 85, 0, GROUND - 3)
    L.floor(89, 104, GROUND - 9)
    L.chest(x_of(90), y_of(GROUND - 9))
    L.shooter(94, GROUND - 9)                    # well before the spikes: one rhythm each
    L.spikes(101, 102, GROUND - 9)
    L.floor(105, 178)
    L.pit(113, 116)                                 # room to land from the high ground first
    L.spikes(120, 121)
    L.shooter(124)
    L.shooter(128, GROUND, rotation=-90)     # shoots back along the ground
    L.checkpoint(132)
    # Once more: a launcher and its roof, a pit, a shaft to the door.
    L.launcher(136)
    L.ceiling(138, 144, GROUND - 2)
    L.pit(148, 152)
    L.solid(155, 156, 0, GROUND - 3)
    L.floor(160, 168, GROUND - 9)
    L.door(175)
    L.ceiling(170, 178, 2)
    L.decorate()
    L.write()


# ---------------------------------------------------------------- level 9

def level9():
    """Walkers and eyes: a walker coming the other way, to stomp or jump,
    two walking ahead (dir 1) in a trench, a stair up under a green eye to
    a walker pacing a ledge high between two pits, down to a red eye's
    bursts and a blue eye's splitting shots with earth between, a shaft up
    to high ground under a green eye, over a pit down onto a shelf where a
    walker paces under a red eye, and a ladder of ledges up over a pit to a
    high run under a blue eye before the drop to the door."""
    L = Level(9, 249)
    L.floor(1, 247)
    L.start(3)
    # One walker between two bumps, coming toward the player.
    L.floor(10, 10, GROUND - 1)
    L.floor(28, 28, GROUND - 1)
    L.walker(24)
    L.walker_ground(11, 27)
    # A trench with two walkers walking on ahead: catch up and stomp them.
    L.floor(32, 49, GROUND + 1)
    L.walker(35, GROUND + 1, dir=1)
    L.walker(41, GROUND + 1, dir=1)
    L.walker_ground(32, 49, GROUND + 1)
    L.checkpoint(52)
    # A stair up under a green eye, its steps taking the shots, each step
    # long enough to land and run before the next.
    for k in range(3):
        L.floor(57 + 4 * k, 60 + 4 * k, GROUND - 1 - k)
    for k in range(4):                      # a spike at the foot of each riser
        L.spikes(56 + 4 * k, 56 + 4 * k, GROUND - k)
    L.eye("Obj_OjoVerde", 64, 6)
    L.floor(69, 82, GROUND - 4)
    L.coins(x_of(66), y_of(GROUND - 3) - 100, 3)
    # High up, a ledge between two pits, a walker pacing it between its
    # kerbs.
    L.pit(83, 85)
    L.floor(86, 86, GROUND - 5)
    L.floor(87, 96, GROUND - 4)
    L.floor(97, 97, GROUND - 5)
    L.walker(94, GROUND - 4)
    L.walker_ground(87, 96, GROUND - 4)
    L.pit(98, 100)
    L.floor(101, 108, GROUND - 4)
    L.checkpoint(104, GROUND - 4)
    # Down to the red eye, then the blue one, earth hanging between them.
    L.eye("Obj_OjoRojo", 115, 10)
    L.ceiling(120, 123, GROUND - 4)
    L.eye("Obj_OjoAzul", 129, 10)
    L.spikes(126, 127)
    L.chest(x_of(132), y_of(GROUND))
    # A shaft up to the high ground under a green eye, spikes on top.
    L.solid(136, 137, 0, GROUND - 3)
    L.floor(141, 154, GROUND - 9)
    L.checkpoint(143, GROUND - 9)
    L.eye("Obj_OjoVerde", 148, 3)
    L.spikes(149, 151, GROUND - 9)
    # Over a pit and down onto a shelf where a walker paces under a red eye.
    L.pit(155, 160)
    L.floor(161, 187, GROUND - 6)
    L.floor(165, 165, GROUND - 7)
    L.floor(185, 185, GROUND - 7)
    L.walker(171, GROUND - 6)
    L.walker_ground(166, 184, GROUND - 6)
    L.eye("Obj_OjoRojo", 174, 2)
    L.pit(188, 193)
    L.checkpoint(195)
    # Last, a ladder of ledges up over a pit to a high run under a blue
    # eye, earth overhead to shelter under, and the drop to the door.
    L.pit(204, 215)
    for k in range(3):
        L.ledge(x_of(204 + 4 * k), y_of(GROUND) - 48 * (k + 1), 2)
    L.floor(216, 231, GROUND - 6)
    L.eye("Obj_OjoAzul", 224, 3)
    L.ceiling(226, 228, GROUND - 10)
    L.door(243)
    L.ceiling(237, 247, 2)
    L.decorate()
    L.write()


LEVELS = [level1, level2, level3, level4, level5, level6, level7, level8, level9]

if __name__ == "__main__":
    for make in LEVELS:
        make()
