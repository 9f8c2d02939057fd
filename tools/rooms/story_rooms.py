#!/usr/bin/env python3
"""Writes the story's rooms as Tiled JSON maps into rooms/. The story is
told before the first level of chapter 1, in the room order between the
menu and Room_C1_Lvl1:

- Room_Story1_Chapter1TheVoidPart1: the narration over Tobo's lone island
  in the dark void; dust drifts and after 400 frames the dust emitter fades
  on into the next room.
- Room_Story1_Chapter1TheVoidPart2: the playable scene. Tobo walks (A, D,
  Space) from the respawn marker to the first trigger, then runs on by
  himself to the second, at the railing on the island's edge, where he
  leans over; the view closes in, the railing breaks and he falls into the
  void, and the fade-out leads on into Room_C1_Lvl1.

Both rooms have the skip button, which also shows their narration.
Run from anywhere: python3 tools/rooms/story_rooms.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_rooms import CELL, ROOMS, Ground, screen_map, tiles_c1_tileset, x_of, y_of  # noqa: E402

SKIP_AT = (1190, 650)  # bottom right of the screen

NARRATION = {
    "Room_Story1_Chapter1TheVoidPart1": "#".join([
        "FAR FROM EVERY SHORE, IN THE DARK VOID,",
        "ONE SMALL ISLAND FLOATS ALL ALONE.",
        "TOBO HAS NEVER KNOWN ANY OTHER PLACE.",
    ]),
    "Room_Story1_Chapter1TheVoidPart2": "#".join([
        "EVERY DAY HE RUNS TO THE EDGE",
        "AND WONDERS WHAT LIES BELOW THE DARK.",
        "TODAY HE LEANS A LITTLE TOO FAR...",
    ]),
}


def void_backgrounds(m, hero_island=False):
    m.background(0, "Spr_BG_Void")
    m.background(1, "Spr_BG_VoidIslands")
    if hero_island:
        m.background(2, "Spr_BG_VoidHeroIsland", repeat_x=False)


def skip_button(m):
    m.obj("Obj_StorySkip0", *SKIP_AT, narration=NARRATION[m.name])


def narrated_room():
    m = screen_map("Room_Story1_Chapter1TheVoidPart1", 80, 45, 16)
    void_backgrounds(m, hero_island=True)
    skip_button(m)
    # Dust drifts off the island; the emitter also ends the room.
    m.obj("Obj_DustParticleEmitter", 368, 404)
    m.write()


# The playable scene, on 32-px cells: one screen wide.
COLUMNS, ROWS = 40, 22
TOP_ROW = 16                 # the island's grass is at y = 512
ISLAND = {TOP_ROW: (5, 31), TOP_ROW + 1: (6, 30), TOP_ROW + 2: (8, 28), TOP_ROW + 3: (11, 25),
          TOP_ROW + 4: (14, 21)}
EDGE = x_of(ISLAND[TOP_ROW][1] + 1)  # the right edge of the grass: 1024
TOP = y_of(TOP_ROW)


def playable_scene():
    m = screen_map("Room_Story1_Chapter1TheVoidPart2", COLUMNS, ROWS, CELL)
    m.prop("view_follow", "string", "oCamera")
    m.prop("view_border_x", "int", 0)
    m.prop("view_border_y", "int", 0)
    void_backgrounds(m)
    m.tilesets.append(tiles_c1_tileset())
    ground = Ground(COLUMNS, ROWS, None)
    for row, (c0, c1) in ISLAND.items():
        ground.fill(c0, c1, row, row)

    # The skip button first: its fade-in is the scene's.
    skip_button(m)
    m.obj("Obj_RespawnStory", x_of(7), TOP - 16)
    # The first trigger reaches up to the sky, so it cannot be jumped over.
    m.obj("Obj_StoryTrigger1", x_of(18), 0, 16, TOP)
    # The second stands just past the grass's edge: the runner stops with
    # its feet still on the edge, behind the railing, over the void.
    m.obj("Obj_StoryTrigger2", EDGE + 4, TOP - 96, 4, 96)
    m.obj("Obj_ObservadorHistoria", EDGE, TOP - 1)
    m.tiles("ground", ground.frames(), solid=True)
    m.write()


if __name__ == "__main__":
    os.makedirs(ROOMS, exist_ok=True)
    narrated_room()
    playable_scene()
