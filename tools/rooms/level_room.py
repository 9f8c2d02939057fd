"""The level builder the chapter room scripts stand on: a level on 32-px
cells with walls at both ends and the level controller, its ground carved
and filled cell by cell, floating ledges drawn to the pixel where they
collide, and the pieces the chapters lay (coins, spikes, saws, springs,
shooters, walkers, ...). A chapter derives its own Level from LevelRoom and
sets what is its own: the room names, the map and its look, the seed of its
decorations, and the few pieces it lays differently.

Pieces that keep decorations away from themselves note their columns in
`keep_clear`; a chapter that decorates its open ground skips them."""

import random

from make_rooms import (CELL, GROUND_ROW, ROWS, Ground, chapter3_backgrounds, checkpoint, door, ground_layers,
                        lamp, lava_glow, level_map, tiles_c3_tileset, x_of, y_of)

GROUND = GROUND_ROW           # the usual ground's top row (y = 576); ROWS = 22 (704 px) are all in view
PLATFORM_LEFT, PLATFORM_MID, PLATFORM_RIGHT = 13, 14, 15
SAW_SUNK = 14                 # a fixed saw's centre above the floor it sits in
SAW_RIDE = 20                 # a sliding saw's centre above the floor it runs on
LARGE = 64                    # a large crate's side


def relooked_map(name, columns, rows, backgrounds, tilesets, lit=False):
    """A level map (see level_map) with other backgrounds and tilesets in
    place of the chapter-1 hills and Tiles_C1."""
    m = level_map(name, columns, rows, lit=lit)
    m.layers = [layer for layer in m.layers if layer["type"] != "imagelayer"]
    m.tilesets = list(tilesets)
    backgrounds(m)
    return m


def frozen_map(name, columns, rows):
    """A lit level (the lightmap is placed) in the frozen land's look:
    Tiles_C3 and the winter backgrounds."""
    return relooked_map(name, columns, rows, chapter3_backgrounds, [tiles_c3_tileset()], lit=True)


class LevelRoom:
    NAME = None               # the room's name, "%d" standing for the level's number
    SEED_OFFSET = 0           # the decorations' seed is this plus the level's number
    LEDGE_THICKNESS = 14      # the solid top of a platform tile
    LID = False               # an invisible block over the room, so no wall is climbed past the view's top
    LIT = False               # lava pools bring their glow
    ZERO_OFFSET_X = False     # a ledge layer names its x offset even when it is 0

    def __init__(self, number, columns, rows=ROWS):
        self.name = self.NAME % number
        self.number = number
        self.columns, self.rows = columns, rows
        m = self.m = self.new_map()
        self.ground = Ground(columns, rows, floor_row=None)
        self.ledges = {}          # pixel shift -> {(column, row): frame}
        self.keep_clear = set()   # columns where no decoration may stand
        self.rng = random.Random(self.SEED_OFFSET + number)
        self.ground.walls()
        if self.LID:
            # The view never shows what is above the room, so no wall may
            # be climbed past its top there.
            m.obj("oBlock", 0, -4 * CELL, columns * CELL, 4 * CELL, visible=False)
        m.obj("Obj_Controller", 64, 64)

    def new_map(self):
        """The level's map, in the chapter-1 look unless a chapter says other."""
        return level_map(self.name, self.columns, self.rows)

    # ------------------------------------------------------------ ground

    def solid(self, c0, c1, r0, r1):
        self.ground.fill(c0, c1, r0, r1)

    def floor(self, c0, c1, top=GROUND):
        """Ground from row `top` down to the bottom of the room."""
        self.ground.carve(c0, c1, 0, self.rows - 1)
        self.ground.fill(c0, c1, top, self.rows - 1)

    def pit(self, c0, c1):
        """Nothing down to the bottom of the room: falling in is death."""
        self.ground.carve(c0, c1, 0, self.rows - 1)

    def ceiling(self, c0, c1, bottom):
        """Earth hanging from the top of the room down to row `bottom`."""
        self.ground.fill(c0, c1, 0, bottom)

    def ledge(self, x, top, width):
        """A floating platform `width` cells wide, its left at x, its top at
        y = top (any pixel): drawn to the pixel where it collides."""
        shift = (x % CELL, top % CELL)  # the layer's offset
        column, row = (x - shift[0]) // CELL, (top - shift[1]) // CELL
        cells = self.ledges.setdefault(shift, {})
        for k in range(width):
            frame = PLATFORM_LEFT if k == 0 else PLATFORM_RIGHT if k == width - 1 else PLATFORM_MID
            cells[(column + k, row)] = frame
        self.m.obj("oBlock", x, top, width * CELL, self.LEDGE_THICKNESS, visible=False)

    # ------------------------------------------------------------ things

    def thing(self, kind, x, y, w=0, h=0, **settings):
        self.m.obj(kind, x, y, w, h, **settings)

    def clear_around(self, column):
        """No decoration in the column or either beside it."""
        self.keep_clear.update((column - 1, column, column + 1))

    def start(self, column, top=GROUND):
        self.m.obj("Obj_Respawn", x_of(column) + 16, y_of(top) - 16)

    def door(self, column, top=GROUND):
        door(self.m, column, y_of(top))
        self.clear_around(column)

    def checkpoint(self, column, top=GROUND):
        checkpoint(self.m, column, y_of(top))
        self.keep_clear.add(column)

    def coin(self, x, y):
        self.m.obj("Obj_Coin", x, y)

    def coins(self, x, y, count, step=32, rise=0):
        for k in range(count):
            self.coin(x + step * k, y - rise * k)

    def chest(self, x, floor_y):
        self.m.obj("Obj_Chest", x, floor_y - 16)

    def spikes(self, c0, c1, top=GROUND):
        for c in range(c0, c1 + 1):
            self.m.obj("Obj_Pinchos", x_of(c), y_of(top) - 32)
        self.keep_clear.update(range(c0 - 1, c1 + 2))

    def lava_pool(self, c0, c1):
        """A pit of lava from column c0 to c1, its surface at the floor (and,
        in a lit level, its glow)."""
        self.pit(c0, c1)
        for c in range(c0, c1 + 1):
            self.thing("Obj_LavaUP", x_of(c), y_of(GROUND))
            for r in range(GROUND + 1, self.rows):
                self.thing("Obj_Lava", x_of(c), y_of(r))
        if self.LIT:
            lava_glow(self.m, x_of(c0), x_of(c1 + 1), y_of(GROUND))

    def lamp(self, column, ceiling_row):
        """A lantern hanging under the ceiling cell row `ceiling_row`."""
        lamp(self.m, x_of(column) + 16, y_of(ceiling_row + 1))

    def crate(self, column, top=GROUND, large=False):
        """A push block standing on the ground: small (a cell) or large."""
        size = LARGE if large else CELL
        self.m.obj("oPushBlock", x_of(column), y_of(top) - size, Type=1 if large else 0)
        self.keep_clear.add(column)

    def spring(self, column, top=GROUND):
        """An upward spring at the foot of the wall that starts at `column`."""
        self.thing("oSpring", x_of(column) - 16, y_of(top) - 16)
        self.keep_clear.update((column - 1, column))

    def fade_blocks(self, columns, top):
        for c in columns:
            self.thing("oFadeBlock", x_of(c), y_of(top))
            self.keep_clear.add(c)

    # ------------------------------------------------------------ saws

    def saw(self, x, y, **extra):
        """A fixed blade."""
        self.m.obj("Obj_Sierra", x, y, Mode="", **extra)
        self.keep_clear.update(range(x // CELL - 1, x // CELL + 2))

    def sunk_saw(self, column, top=GROUND, **extra):
        """A fixed blade sunk in the ground at the middle of `column`."""
        self.saw(x_of(column) + 16, y_of(top) - SAW_SUNK, **extra)

    def slider(self, c0, c1, y, speed, start=None, **extra):
        """A blade sliding across at height y between bumpers in columns c0
        and c1; its rail runs from bumper to bumper. It starts next to the
        left bumper unless `start` gives its x."""
        self.m.obj("Obj_SierraCollider", x_of(c0), y - 16)
        self.m.obj("Obj_SierraCollider", x_of(c1), y - 16)
        x = start if start is not None else x_of(c0 + 1) + 10
        self.m.obj("Obj_Sierra", x, y, Mode="Move", Direction="H", Speed=speed, p1=x_of(c0) + 16,
                   p2=x_of(c1) + 16, **extra)
        self.keep_clear.update(range(c0, c1 + 1))

    def lift(self, x, top, bottom, speed, start=None, **extra):
        """A blade sliding up and down at x between bumpers whose inner edges
        are at y = top and y = bottom; its rail runs between the bumpers'
        middles. It starts next to the lower bumper unless `start` gives
        its y."""
        self.m.obj("Obj_SierraCollider", x - 16, top - 32)
        self.m.obj("Obj_SierraCollider", x - 16, bottom)
        y = start if start is not None else bottom - 14
        self.m.obj("Obj_Sierra", x, y, Mode="Move", Direction="V", Speed=speed, p1=top - 16, p2=bottom + 16,
                   **extra)
        self.keep_clear.update(range(x // CELL - 1, x // CELL + 2))

    def orbit(self, x, y, angle, r, **extra):
        """A blade on an arm of radius r turning round (x, y)."""
        self.m.obj("Obj_Sierra", x, y, Mode="Move", Direction="Circle", Angle=angle, R=r, **extra)
        self.keep_clear.update(range((x - r) // CELL - 1, (x + r) // CELL + 2))

    # ------------------------------------------------------------ shooters and enemies

    def shooter(self, column, top=GROUND, rotation=0):
        """An arrow shooter standing on the ground whose top is row `top`
        (Tiled rotation 0 shoots up, 90 to the right, -90 to the left), or
        with rotation 180 hanging under a ceiling whose last row is `top`,
        shooting down."""
        y = y_of(top + 1) + 16 if rotation == 180 else y_of(top) - 16
        self.thing("Obj_ArrowShooter", x_of(column) + 16, y)
        if rotation:
            self.m.turn_last(rotation)
        self.clear_around(column)

    def launcher(self, column, top=GROUND):
        self.thing("Obj_MisilLauncher", x_of(column) + 16, y_of(top) - 16)
        self.clear_around(column)

    def walker(self, column, top=GROUND, **settings):
        """A walker; without a `dir` it walks left."""
        self.thing("Obj_Enemy0", x_of(column) + 16, y_of(top) - 16, **settings)

    def walker_ground(self, c0, c1, top=GROUND):
        """Walkers are never put to sleep, but the ground far from the view
        is: under a walker's beat, cells c0..c1 of row `top`, lies ground
        that never sleeps either, and so do the kerbs it turns at on either
        side."""
        self.thing("oBlockNoDeactivation", x_of(c0), y_of(top), (c1 - c0 + 1) * CELL, CELL, visible=False)
        for c in (c0 - 1, c1 + 1):
            self.thing("oBlockNoDeactivation", x_of(c), y_of(top - 1), CELL, CELL, visible=False)

    def eye(self, kind, column, top):
        """An eye of `kind` in the cell at `column`, row `top`."""
        self.thing(kind, x_of(column) + 16, y_of(top) + 16)
        self.clear_around(column)

    # ------------------------------------------------------------ writing

    def ground_layers(self):
        """The pits' shadow behind the solid ground layer."""
        ground_layers(self.m, self.ground)

    def layers(self):
        self.ground_layers()
        for (dx, dy), cells in sorted(self.ledges.items()):
            frames = [[cells.get((c, r), -1) for c in range(self.columns)] for r in range(self.rows)]
            self.m.tiles("ledges %d" % dy if dx == 0 else "ledges %d %d" % (dx, dy), frames, solid=False)
            if dx or self.ZERO_OFFSET_X:
                self.m.layers[-1]["offsetx"] = dx
            self.m.layers[-1]["offsety"] = dy

    def write(self):
        self.layers()
        self.m.write()
