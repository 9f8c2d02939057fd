#!/usr/bin/env python3
"""Writes the opening room and the test level Room_Test_Level as Tiled JSON
maps into rooms/ (the menu rooms come from menu_rooms.py), and the room
order rooms/order.txt. Run from anywhere: python3 tools/rooms/make_rooms.py

The test level is laid out on a grid of 32-px cells; the ground is one solid
tile layer drawn with the Tiles_C1 frames, everything finer (one-pixel steps)
is oBlock objects with their own size.

The other room scripts build on what is here: the Tiled map writer, the
screen and level maps, the grid and its ground, and the pieces every level
has (start, checkpoint, door, decorations)."""

import json
import os

ROOMS = os.environ.get("BRINKHOP_ROOMS_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "rooms")
IMAGES = "../assets/images/"


# ---------------------------------------------------------------- Tiled pieces

class Map:
    def __init__(self, name, columns, rows, tile):
        self.name, self.columns, self.rows, self.tile = name, columns, rows, tile
        self.properties = []
        self.layers = []
        self.tilesets = []
        self.objects = []
        self.next_id = 1

    def prop(self, name, kind, value):
        self.properties.append({"name": name, "type": kind, "value": value})

    def obj(self, kind, x, y, w=0, h=0, name="", **settings):
        o = {"id": self.next_id, "name": name, "type": kind, "x": x, "y": y, "width": w, "height": h,
             "rotation": 0, "visible": True}
        if settings:
            o["properties"] = [setting(k, v) for k, v in settings.items()]
        self.next_id += 1
        self.objects.append(o)

    def turn_last(self, degrees_clockwise):
        """Turns the object placed last, as Tiled does (clockwise degrees)."""
        self.objects[-1]["rotation"] = degrees_clockwise

    def path(self, name, points):
        x0, y0 = points[0]
        self.objects.append({"id": self.next_id, "name": name, "type": "", "x": x0, "y": y0, "width": 0,
                             "height": 0, "rotation": 0, "visible": True,
                             "polyline": [{"x": x - x0, "y": y - y0} for x, y in points]})
        self.next_id += 1

    def background(self, layer, image, repeat_x=True):
        self.layers.append({"id": len(self.layers) + 1, "name": "background %d" % layer, "type": "imagelayer",
                            "image": IMAGES + image + ".png", "opacity": 1, "visible": True, "x": 0, "y": 0,
                            "repeatx": repeat_x, "repeaty": False,
                            "properties": [{"name": "background", "type": "int", "value": layer}]})

    def tiles(self, name, frames, solid, firstgid=1):
        data = [f + firstgid if f >= 0 else 0 for row in frames for f in row]
        layer = {"id": len(self.layers) + 1, "name": name, "type": "tilelayer", "width": self.columns,
                 "height": self.rows, "opacity": 1, "visible": True, "x": 0, "y": 0, "data": data}
        if solid:
            layer["properties"] = [{"name": "solid", "type": "bool", "value": True}]
        self.layers.append(layer)

    def write(self):
        layers = list(self.layers)
        if self.objects:
            layers.append({"id": len(layers) + 1, "name": "entities", "type": "objectgroup",
                           "draworder": "topdown", "opacity": 1, "visible": True, "x": 0, "y": 0,
                           "objects": self.objects})
        doc = {"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
               "renderorder": "right-down", "infinite": False, "width": self.columns, "height": self.rows,
               "tilewidth": self.tile, "tileheight": self.tile, "nextlayerid": len(layers) + 1,
               "nextobjectid": self.next_id, "properties": self.properties, "layers": layers,
               "tilesets": self.tilesets}
        # Tile data one map row per line, as it reads in a diff.
        rows_of = {}
        for i, layer in enumerate(layers):
            if layer["type"] == "tilelayer":
                data = layer["data"]
                rows_of["@data%d@" % i] = [data[k:k + self.columns] for k in range(0, len(data), self.columns)]
                layers[i] = dict(layer, data="@data%d@" % i)
        text = json.dumps(doc, indent=1)
        for marker, rows in rows_of.items():
            compact = "[\n" + ",\n".join("    " + ",".join(map(str, row)) for row in rows) + "\n   ]"
            text = text.replace('"%s"' % marker, compact)
        with open(os.path.join(ROOMS, self.name + ".json"), "w") as out:
            out.write(text + "\n")


def setting(name, value):
    kind = "bool" if isinstance(value, bool) else "int" if isinstance(value, int) else \
        "float" if isinstance(value, float) else "string"
    return {"name": name, "type": kind, "value": value}


PIT_FIRSTGID = 17  # after the 16 Tiles_C1 frames
PIT_RIM, PIT_DEEP = 0, 1  # Tiles_Pit frames


def pit_tileset():
    return {"firstgid": PIT_FIRSTGID, "name": "Tiles_Pit", "tilewidth": 32, "tileheight": 32, "tilecount": 2,
            "columns": 2, "margin": 0, "spacing": 0, "image": IMAGES + "Tiles_Pit.png",
            "imagewidth": 64, "imageheight": 32}


def pit_shadow_frames(ground):
    """The pits of `ground` (columns open to the room's bottom, where a fall
    kills) filled with shadow from the lower of their two rims down, so a pit
    reads as deadly and not as the valley of the background behind it."""
    rows, columns = ground.rows, ground.columns

    def surface(c):
        r = rows
        while r > 0 and ground.solid[r - 1][c]:
            r -= 1
        return r if r < rows else None

    frames = [[-1] * columns for _ in range(rows)]
    for c in range(columns):
        if ground.solid[rows - 1][c]:
            continue
        left = next((surface(k) for k in range(c - 1, -1, -1) if surface(k) is not None), None)
        right = next((surface(k) for k in range(c + 1, columns) if surface(k) is not None), None)
        rims = [r for r in (left, right) if r is not None]
        if not rims:
            continue
        rim = max(rims)
        for r in range(rim, rows):
            if not ground.solid[r][c]:
                frames[r][c] = PIT_RIM if r == rim else PIT_DEEP
    return frames


def ground_layers(m, ground):
    """The pits' shadow (behind) and the solid ground layer of `ground`."""
    m.tilesets.append(pit_tileset())
    m.tiles("pit shadow", pit_shadow_frames(ground), solid=False, firstgid=PIT_FIRSTGID)
    m.tiles("ground", ground.frames(), solid=True)


def tiles_c1_tileset():
    return {"firstgid": 1, "name": "Tiles_C1", "tilewidth": 32, "tileheight": 32, "tilecount": 16,
            "columns": 16, "margin": 0, "spacing": 0, "image": IMAGES + "Tiles_C1.png",
            "imagewidth": 512, "imageheight": 32}


def tiles_c2_tileset():
    return dict(tiles_c1_tileset(), name="Tiles_C2", image=IMAGES + "Tiles_C2.png")


def tiles_c3_tileset():
    """The frozen ground of chapter 3, in the frame layout of Tiles_C1."""
    return dict(tiles_c1_tileset(), name="Tiles_C3", image=IMAGES + "Tiles_C3.png")


# Chapter 3's frozen land: the winter sky stays, the far glaciers move less
# than the near snow hills.
def chapter3_backgrounds(m):
    m.background(0, "Spr_BG_C3_0")
    m.background(1, "Spr_BG_C3_2")
    m.background(2, "Spr_BG_C3_1")


# The chapter-1 hills: the sky stays, the far mountains (layer 1) move least
# and the near hills (layer 3) most, so the near hills are drawn last.
def chapter1_backgrounds(m):
    m.background(0, "Spr_BG_C1_0")
    m.background(1, "Spr_BG_C1_3")
    m.background(2, "Spr_BG_C1_2")
    m.background(3, "Spr_BG_C1_1")


# The chapter-2 mountains, drawn in the same order: the sky, the far peaks,
# the snowy ridges, the near hills.
def chapter2_backgrounds(m):
    m.background(0, "Spr_BG_C2_0")
    m.background(1, "Spr_BG_C2_3")
    m.background(2, "Spr_BG_C2_2")
    m.background(3, "Spr_BG_C2_1")


VIEW_WIDTH, VIEW_HEIGHT = 1280, 720


def screen_map(name, columns, rows, tile, view_width=VIEW_WIDTH, view_height=VIEW_HEIGHT):
    """A room at 60 frames a second seen through a view of the given size."""
    m = Map(name, columns, rows, tile)
    m.prop("speed", "int", 60)
    m.prop("view_width", "int", view_width)
    m.prop("view_height", "int", view_height)
    return m


# ---------------------------------------------------------------- the level grid

# Levels are laid out on 32-px cells; these are the test level's, and the
# usual ones.
CELL = 32
COLUMNS, ROWS = 200, 22     # 6400 x 704
GROUND_ROW = 18              # the floor's top is at y = 576
FLOOR = GROUND_ROW * CELL
ON_FLOOR = FLOOR - 1         # y of things whose origin is their bottom pixel row


class Ground:
    """Which cells are solid, and the Tiles_C1 frame that draws each. The
    ground fills the room from `floor_row` down (None: no ground yet)."""

    def __init__(self, columns=COLUMNS, rows=ROWS, floor_row=GROUND_ROW):
        self.columns, self.rows = columns, rows
        self.solid = [[floor_row is not None and r >= floor_row for _ in range(columns)] for r in range(rows)]

    def walls(self):
        """Walls at both ends keep the player in the room."""
        self.fill(0, 0, 0, self.rows - 1)
        self.fill(self.columns - 1, self.columns - 1, 0, self.rows - 1)

    def fill(self, c0, c1, r0, r1, value=True):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.solid[r][c] = value

    def carve(self, c0, c1, r0, r1):
        self.fill(c0, c1, r0, r1, False)

    # Outside the map counts as ground, so the room's edges draw no rims.
    def at(self, c, r):
        if r < 0:
            return False
        if c < 0 or c >= self.columns or r >= self.rows:
            return True
        return self.solid[r][c]

    def frame(self, c, r):
        if not self.solid[r][c]:
            return -1
        up, down = self.at(c, r - 1), self.at(c, r + 1)
        left, right = self.at(c - 1, r), self.at(c + 1, r)
        if not up:
            return 0 if not left else 2 if not right else 1
        if not down:
            return 6 if not left else 8 if not right else 7
        if not left:
            return 3
        if not right:
            return 5
        if not self.at(c - 1, r - 1):
            return 9
        if not self.at(c + 1, r - 1):
            return 10
        if not self.at(c - 1, r + 1):
            return 11
        if not self.at(c + 1, r + 1):
            return 12
        return 4

    def frames(self):
        return [[self.frame(c, r) for c in range(self.columns)] for r in range(self.rows)]


def x_of(column):
    return column * CELL


def y_of(row):
    return row * CELL


def level_map(name, columns, rows, lit=False):
    """A level on 32-px cells with the chapter-1 look (Tiles_C1 ground, the
    hill backgrounds), its view following the player's camera. A lit level
    holds the lightmap: it darkens the level to the ambient light, and only
    the player, the lamps, the lava glows and the laser tips light it."""
    m = screen_map(name, columns, rows, CELL)
    m.prop("view_follow", "string", "oCamera")
    m.prop("view_border_x", "int", 0)
    m.prop("view_border_y", "int", 0)
    chapter1_backgrounds(m)
    m.tilesets.append(tiles_c1_tileset())
    if lit:
        m.obj("Obj_QOV_LightEngine_lightmap", 0, 0)
    return m


# ---------------------------------------------------------------- lights of a lit level

def lamp(m, x, ceiling_y):
    """A lantern hanging from the ceiling whose underside is at ceiling_y."""
    m.obj("Obj_LightSource", x, ceiling_y + 15)


def lava_glow(m, x0, x1, surface_y):
    """The glow over a lava pool from x0 to x1 whose surface is at surface_y."""
    m.obj("Obj_LightLavaSource", (x0 + x1) // 2, surface_y - 16)


def shadow_wall(m, x, y, w, h, visible=True):
    """A solid wall that casts shadows. A visible one is a brick wall; an
    invisible one lies over solid tiles and only casts their shadow (the
    solid tile layers cast none themselves)."""
    m.obj("oBlock", x, y, w, h, visible=False)
    if visible:
        m.obj("Obj_QOV_LightEngine_Wall_Shadow_Example", x, y, w, h)
    else:
        m.obj("Obj_QOV_LightEngine_Wall_Shadow_Example", x, y, w, h, visible=False)


# ---------------------------------------------------------------- things every level has

def start(m, x=96, floor_y=FLOOR):
    """The respawn marker (it makes the player) standing on the floor, and
    the level controller."""
    m.obj("Obj_Respawn", x, floor_y - 16)
    m.obj("Obj_Controller", 64, 64)


def checkpoint(m, column, floor_y=FLOOR):
    m.obj("Obj_CheckPointOff", x_of(column), floor_y - 32)


def door(m, column, floor_y=FLOOR):
    m.obj("Obj_Door", x_of(column), floor_y - 48)


def decorations(m, floor_y=FLOOR, **places):
    """Chapter-1 decorations standing on the floor whose top is at floor_y:
    Grass=(x, ...), Rock=(x, ...) and so on, placed in the order given."""
    for kind, xs in places.items():
        for x in xs:
            m.obj("Obj_Decoration_C1_" + kind, x, floor_y - 1)


# ---------------------------------------------------------------- the title

def opening_room():
    m = screen_map("Room_Inicio", 80, 45, 16)
    m.prop("start", "string", "Room_Inicio_Start")
    chapter1_backgrounds(m)
    m.obj("Obj_GameInitalize", 0, 0)
    m.obj("Obj_Title", 640, 230)
    m.obj("Obj_Play", 640, 540)
    # The parade of owned characters along y = 378; they appear between
    # x = 70 and 890, and a start-screen block at each end turns them.
    m.obj("Obj_PlayerIntro_Create", 0, 0)
    for x in (30, 900):
        m.obj("Obj_BlockStart", x, 346, 32, 64, visible=False)
    m.write()


# ---------------------------------------------------------------- the test level

def test_level():
    m = level_map("Room_Test_Level", COLUMNS, ROWS)
    ground = Ground()
    ground.walls()

    # Start: the respawn marker, the level controller and the controls sign.
    start(m)
    m.obj("Obj_Sign_Controls", 240, ON_FLOOR)
    m.obj("Obj_TreeParticleEmitter", 800, 0)

    # A flat run, then one-pixel stairs up to a 4-px plateau and back down.
    for k in range(1, 5):
        left = 1216 + 48 * (k - 1)
        m.obj("oBlock", left, FLOOR - k, 48 * (9 - 2 * k), 1, depth=5)
    checkpoint(m, 34)

    # A two-pixel step stops the player: it has to be jumped.
    m.obj("oBlock", 1696, FLOOR - 2, 96, 2, depth=5)

    # Oil, a slow zone and a boost zone on the floor.
    m.obj("Obj_Oil", 1920, FLOOR - 8, 384, 8)
    m.obj("Obj_Ralentizador", 2400, FLOOR - 160, 384, 160)
    m.obj("Obj_TreeParticleEmitter", 2600, 0)
    m.obj("Obj_Potenciador", 2880, FLOOR - 160, 384, 160)

    # A pit down to the bottom of the room.
    ground.carve(106, 108, GROUND_ROW, ROWS - 1)
    checkpoint(m, 113)

    # The shaft: walk in under the hanging left wall, wall-jump up between
    # it and the right wall, come out on the high ledge.
    ground.fill(116, 117, 5, 14)
    ground.fill(121, 124, 5, GROUND_ROW - 1)
    ground.fill(125, 135, 5, 6)
    m.obj("Obj_TreeParticleEmitter", 4400, 0)

    # A crusher: two crates stacked against an overhang that hangs down to
    # the top of the lower crate. Push the lower one out under it and the
    # upper one, held back by the overhang, drops on whoever follows.
    ground.fill(141, 145, 11, 11)
    ground.fill(141, 141, 12, GROUND_ROW - 2)
    m.obj("oPushBlock", x_of(140), FLOOR - 32, Type=0)
    m.obj("oPushBlock", x_of(140), FLOOR - 64, Type=0)

    # A brook runs down a stepped hill into a pool.
    hill = {150: 17, 151: 16, 152: 15, 153: 14, 154: 14, 155: 14, 156: 14, 157: 14, 158: 15, 159: 16, 160: 17}
    for c, top in hill.items():
        ground.fill(c, c, top, GROUND_ROW - 1)
    ground.carve(162, 166, GROUND_ROW, GROUND_ROW)
    # The water keeps two pixels above each tread and drops over each edge.
    top = 14 * CELL - 2
    pool = FLOOR + 28
    m.obj("Obj_RiachueloPatEmitter", x_of(155), top)
    m.path("PathRiachuelo", [(x_of(155), top), (x_of(158), top), (x_of(158) + 6, top + 32), (x_of(159), top + 32),
                             (x_of(159) + 6, top + 64), (x_of(160), top + 64), (x_of(160) + 6, top + 96),
                             (x_of(161), top + 96), (x_of(161) + 6, top + 128), (x_of(162), top + 128),
                             (x_of(162) + 8, pool), (x_of(165) + 10, pool)])
    m.path("PathRiachueloDesvio", [(x_of(155), top), (x_of(158), top), (x_of(158) + 10, top + 32),
                                   (x_of(159), top + 32), (x_of(159) + 10, top + 64), (x_of(160), top + 64),
                                   (x_of(160) + 10, top + 96), (x_of(161), top + 96),
                                   (x_of(161) + 10, top + 128), (x_of(162), top + 128),
                                   (x_of(162) + 16, pool), (x_of(166) + 20, pool)])
    m.obj("Obj_WaterParticleEmitter", x_of(162) + 16, pool)

    # Near the end the picture can be turned upside down (until the next death).
    m.obj("Obj_CameraTurn", 5632, FLOOR - 64, 32, 64)

    # Pickups. Behind the start a teleporter leads up to a floating shelf
    # with a chest and coins (its partner stands at the shelf's right end);
    # coins arc over the pit; a chest waits on the shaft's left pillar.
    ground.fill(24, 31, 10, 10)
    m.obj("Obj_TeleporterW0", 48, FLOOR - 16)
    m.obj("Obj_TeleporterW0", x_of(31), 10 * CELL - 16)
    m.obj("Obj_Coin", x_of(29), 10 * CELL - 24)
    m.obj("Obj_Coin", x_of(28), 10 * CELL - 24)
    m.obj("Obj_Chest", x_of(26), 10 * CELL - 16)
    for k, lift in enumerate((20, 40, 48, 40, 20)):
        m.obj("Obj_Coin", x_of(105) + 40 * k, FLOOR - 16 - lift)
    m.obj("Obj_Chest", x_of(117), 5 * CELL - 16)

    # The exit.
    door(m, COLUMNS - 5)

    # Decorations on the flat stretches.
    decorations(m, SmallRock=(160, 700, 1880, 3310, 4750, 5900), Rock=(420, 1150, 3690, 5450),
                Grass=(330, 560, 980, 2340, 3520, 5520, 6100), DienteLeon=(620, 1050, 4420, 5760),
                Flower=(480, 900, 3560, 5480, 6000))

    ground_layers(m, ground)
    m.write()


# The campaign's rooms in the order a door leads through them: the title,
# the menu, the story's rooms (they end in the first level), the levels chapter by chapter, and the
# room that says more levels are coming. It has no door, so the test rooms
# after it are outside the campaign; their doors lead from one to the next.
CHAPTER1 = tuple("Room_C1_Lvl%d" % n for n in range(1, 11))
CHAPTER2 = tuple("Room_C2_Lvl%d" % n for n in range(1, 11))
CHAPTER3 = tuple("Room_C3_Lvl%d" % n for n in range(1, 11))
STORY = ("Room_Story1_Chapter1TheVoidPart1", "Room_Story1_Chapter1TheVoidPart2")
ROOM_ORDER = ("Room_Inicio", "Room_Menu") + STORY + CHAPTER1 + CHAPTER2 + CHAPTER3 + (
    "Room_C4_Lvl1",
    "Room_C4_Lvl2",
    "Room_MoreLvlsSoon",
    "Room_Test_Level",
    "Room_Test_Traps",
    "Room_Test_Blocks",
    "Room_Test_Enemies",
    "Room_Test_Lights",
    "Room_Test_Workshop",
)


def room_order():
    with open(os.path.join(ROOMS, "order.txt"), "w") as out:
        out.write("# The room order: gotoNextRoom goes to the line below.\n")
        for name in ROOM_ORDER:
            # A level still being made is left out until its room exists.
            if os.path.exists(os.path.join(ROOMS, name + ".json")):
                out.write(name + "\n")


if __name__ == "__main__":
    os.makedirs(ROOMS, exist_ok=True)
    opening_room()
    test_level()
    room_order()
