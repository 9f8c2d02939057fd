#!/usr/bin/env python3
"""Writes the local multiplayer rooms as Tiled JSON maps into rooms/: the
multiplayer screen Room_Multiplayer, the split-screen set-up
Room_Multiplayer_DividedScreen_Setup, the three race courses
Room_Multiplayer_DividedScreen_Race1 to Race3, and the text box's test room
Room_Test_TextBox. Run from anywhere: python3 tools/rooms/splitscreen_rooms.py

A course is laid out like a chapter-1 level (32-px cells, Tiles_C1 ground),
but several screens long and climbing from the bottom left to the goal at
the top right, since each player sees only a half or a quarter of the
screen. Every player starts at the one start; each flag is a checkpoint of
its own for every player. The hazards are the campaign's: spikes, pits,
saws (fixed, sliding, circling), lava and springs."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chapter1_rooms import Level  # noqa: E402
from level_room import SAW_SUNK  # noqa: E402
from make_rooms import CELL, x_of, y_of  # noqa: E402
from menu_rooms import BACK_AT, BODY_FONT, CENTRE, heading, menu_map  # noqa: E402


# ---------------------------------------------------------------- screens

def multiplayer():
    m = menu_map("Room_Multiplayer")
    heading(m, "MULTIPLAYER")
    m.obj("Obj_Menu_DividedScreen", CENTRE, 300)
    m.obj("Obj_MenuText", CENTRE, 350, font=BODY_FONT, scale=1.5,
          text="UP TO FOUR PLAYERS ON THIS COMPUTER")
    m.obj("Obj_Menu_Multiplayer_LAN", CENTRE, 440)
    m.obj("Obj_MenuText", CENTRE, 490, font=BODY_FONT, scale=1.5,
          text="PLAY WITH COMPUTERS ON YOUR NETWORK")
    m.obj("Obj_Back", *BACK_AT)
    m.write()


def setup():
    m = menu_map("Room_Multiplayer_DividedScreen_Setup")
    heading(m, "SPLIT SCREEN")
    m.obj("Obj_Mulltiplayer_DividedScreen_SetUp", 0, 0)
    m.obj("Obj_Multiplayer_DividedScreen_OneKeyboard", CENTRE, 300)
    m.obj("Obj_Multiplayer_DividedScreen_AllGamePads", CENTRE, 400)
    m.obj("Obj_VKMultiplayer", 0, 0)
    m.obj("Obj_Back", *BACK_AT)
    m.write()


def text_box_room():
    m = menu_map("Room_Test_TextBox")
    heading(m, "TEXT BOX")
    m.obj("Obj_MenuText", CENTRE, 200, font=BODY_FONT, scale=1.5,
          text="CLICK THE BOX AND TYPE. CTRL+A, CTRL+C, CTRL+X, CTRL+V, SHIFT AND CTRL WITH THE ARROWS")
    m.obj("Obj_textbox", 480, 300)
    m.obj("Obj_Back", *BACK_AT)
    m.write()


# ---------------------------------------------------------------- courses

class Course(Level):
    """A course: a walk from the bottom left climbing to the top right. The
    cursor (column, top row) is where the next piece starts."""

    # A course keeps its decorations two cells from a blade.
    def saw(self, x, y, **settings):
        self.m.obj("Obj_Sierra", x, y, **dict({"Mode": ""}, **settings))
        self.keep_clear.update(range(x // CELL - 2, x // CELL + 3))

    def bumper(self, x, y):
        self.m.obj("Obj_SierraCollider", x, y)

    def __init__(self, number, columns, rows):
        Level.__init__(self, 100 + number, columns, rows)
        self.m.objects.pop()  # a course has no level controller: the race runs it
        self.name = self.m.name = "Room_Multiplayer_DividedScreen_Race%d" % number
        self.c, self.top = 1, rows - 4
        self.m.obj("Obj_DividedScreen_Race", 64, 64)
        self.m.obj("Obj_VKMultiplayer", 0, 0)
        self.m.obj("Obj_DividedScreen_Start", x_of(3) + 16, y_of(self.top) - 16)

    def flat(self, n):
        self.floor(self.c, self.c + n - 1, self.top)
        self.c += n

    def up(self, steps, width=3):
        """A stair up, one cell a step."""
        for _ in range(steps):
            self.top -= 1
            self.flat(width)

    def down(self, steps, width=3):
        for _ in range(steps):
            self.top += 1
            self.flat(width)

    def gap(self, n):
        self.pit(self.c, self.c + n - 1)
        self.c += n

    def spike_run(self, n):
        """n cells of spikes with two clear cells before and after them."""
        self.flat(n + 4)
        self.spikes(self.c - n - 2, self.c - 3, self.top)

    def saws(self, *offsets, width=8):
        self.flat(width)
        for k in offsets:
            self.saw(x_of(self.c - width + k), y_of(self.top) - SAW_SUNK)

    def slider(self, width=11, speed=3.0):
        c0 = self.c
        self.flat(width)
        floor_y = y_of(self.top)
        self.bumper(x_of(c0), floor_y - 32)
        self.bumper(x_of(c0 + width - 1), floor_y - 32)
        self.saw(x_of(c0 + 1) + 10, floor_y - 20, Mode="Move", Direction="H", Speed=speed,
                 p1=x_of(c0) + 16, p2=x_of(c0 + width - 1) + 16)

    def circling_pit(self, n=4):
        self.gap(n)
        self.saw(x_of(self.c - n // 2), y_of(self.top) - 40, Mode="Move", Direction="Circle", Angle=3.0, R=70)

    def lava(self, n):
        """A lava pool in the walk, to jump over: its surface level with the
        walk, lava under it, and ground under the lava."""
        c0 = self.c
        self.floor(c0, c0 + n - 1, self.top + 2)
        for c in range(c0, c0 + n):
            self.thing("Obj_LavaUP", x_of(c), y_of(self.top))
            self.thing("Obj_Lava", x_of(c), y_of(self.top + 1))
        self.keep_clear.update(range(c0 - 1, c0 + n + 1))
        self.c += n

    def spring_wall(self, rise):
        """A spring before a wall `rise` cells high."""
        self.flat(3)
        self.thing("oSpring", x_of(self.c) - 16, y_of(self.top) - 16)  # in the cell before the wall
        self.keep_clear.update(range(self.c - 3, self.c))
        self.top -= rise
        self.flat(6)  # room to land before what comes next

    def flag(self):
        self.thing("Obj_DividedScreen_Flag", x_of(self.c), y_of(self.top) - 32)
        self.keep_clear.add(self.c)
        self.flat(3)

    def goal(self):
        assert self.c + 4 < self.columns and self.top > 4, (self.name, self.c, self.top)
        self.flat(4)
        self.thing("Obj_DividedScreen_Goal", x_of(self.c - 2), y_of(self.top) - 48)
        self.clear_around(self.c - 2)
        self.flat(self.columns - 1 - self.c)

    def finish(self):
        self.decorate()
        self.write()


def race1():
    """The meadow climb: stairs, pits, spikes and fixed saws."""
    L = Course(1, 150, 32)
    L.flat(10)
    L.up(2)
    L.gap(3)
    L.flat(4)
    L.spike_run(2)
    L.up(3)
    L.saws(4, width=8)
    L.flag()
    L.gap(4)
    L.up(2)
    L.spike_run(3)
    L.up(3)
    L.saws(3, 8, width=12)
    L.flag()
    L.gap(3)
    L.up(3)
    L.spike_run(2)
    L.gap(4)
    L.up(3)
    L.flat(3)
    L.saws(4, width=8)
    L.up(2)
    L.goal()
    L.finish()


def race2():
    """The saw mill: a sliding saw, a saw circling over a pit, lava pools."""
    L = Course(2, 160, 34)
    L.flat(10)
    L.up(3)
    L.slider()
    L.up(2)
    L.lava(3)
    L.flat(3)
    L.flag()
    L.circling_pit()
    L.flat(3)
    L.up(3)
    L.spike_run(3)
    L.lava(4)
    L.flat(2)
    L.up(2)
    L.flag()
    L.slider(speed=4.0)
    L.up(3)
    L.circling_pit()
    L.up(3)
    L.spike_run(2)
    L.lava(3)
    L.up(3)
    L.goal()
    L.finish()


def race3():
    """The high road: springs up walls, spikes on the landings and a long
    fall for whoever misses."""
    L = Course(3, 150, 40)
    L.flat(10)
    L.spring_wall(5)
    L.spike_run(2)
    L.up(2)
    L.gap(4)
    L.flat(3)
    L.flag()
    L.spring_wall(5)
    L.saws(4, width=8)
    L.gap(3)
    L.up(3)
    L.lava(3)
    L.flat(2)
    L.flag()
    L.spring_wall(5)
    L.spike_run(3)
    L.circling_pit()
    L.up(3)
    L.saws(3, 8, width=12)
    L.up(2)
    L.goal()
    L.finish()


if __name__ == "__main__":
    multiplayer()
    setup()
    text_box_room()
    race1()
    race2()
    race3()
