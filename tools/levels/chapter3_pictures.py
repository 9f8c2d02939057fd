#!/usr/bin/python3
"""Renders the pictures of docs/chapter3/: every chapter-3 level that has a
replay at its start and as the player reaches each checkpoint, at half
size, with the same runs and cuts as the chapter-1 pictures. Run from the
source tree after building:
    /usr/bin/python3 tools/levels/chapter3_pictures.py [build-folder] [LEVEL...]
Needs python3-pil."""
import os
import sys

import pictures

OUT = os.path.join(pictures.TREE, "docs", "chapter3")


def main():
    pictures.OUT = OUT
    os.makedirs(OUT, exist_ok=True)
    levels = [int(a) for a in sys.argv[2:]] or range(1, 10)
    for n in levels:
        room = "Room_C3_Lvl%d" % n
        replay = os.path.join(pictures.TREE, "rooms", "replays", room + ".input")
        if not os.path.exists(replay):
            continue
        end = pictures.last_frame(replay)
        pictures.shoot(room, replay, pictures.START, "lvl%d_start.png" % n)
        for k, f in enumerate(pictures.checkpoint_frames(room, replay, end)):
            pictures.shoot(room, replay, f, "lvl%d_cp%d.png" % (n, k + 1))
        print(room)


if __name__ == "__main__":
    main()
