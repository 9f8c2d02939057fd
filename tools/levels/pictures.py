#!/usr/bin/python3
"""Renders the chapter-1 pictures of docs/chapter1/: every level at its start,
half way through its replay, and as the player reaches each checkpoint, at
half size. Run from the source tree after building:
    /usr/bin/python3 tools/levels/pictures.py [build-folder]
Needs python3-pil."""
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
TREE = os.path.normpath(os.path.join(HERE, "..", ".."))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(TREE, "build")
OUT = os.path.join(TREE, "docs", "chapter1")
START = 30


def run(room, replay, frames, extra):
    with tempfile.TemporaryDirectory() as save:
        subprocess.run([os.path.join(BUILD, "brinkhop"), "--headless", "--seed", "1", "--save-dir", save,
                        "--room", room, "--input", replay, "--frames", str(frames)] + extra,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy"))


def last_frame(replay):
    frames = [int(line.split()[0]) for line in open(replay) if line[:1].isdigit()]
    return max(frames)


def checkpoint_frames(room, replay, frames):
    """The first frame the player stands past each checkpoint of the room."""
    doc = json.load(open(os.path.join(TREE, "rooms", room + ".json")))
    xs = sorted(o["x"] for layer in doc["layers"] if layer["type"] == "objectgroup"
                for o in layer["objects"] if o["type"] == "Obj_CheckPointOff")
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "t.jsonl")
        run(room, replay, frames, ["--trace", trace, "--trace-kinds", "oPlayer"])
        out = []
        for line in open(trace):
            d = json.loads(line)
            for e in d["entities"]:
                while len(out) < len(xs) and e["x"] > xs[len(out)] + 16:
                    out.append(d["frame"] + 10)
    return out


def shoot(room, replay, frame, name):
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "shot.png")
        run(room, replay, frame + 1, ["--screenshot", "%d:%s" % (frame, png)])
        im = Image.open(png)
        im.resize((im.width // 2, im.height // 2), Image.NEAREST).save(os.path.join(OUT, name))


def main():
    os.makedirs(OUT, exist_ok=True)
    for n in range(1, 11):
        room = "Room_C1_Lvl%d" % n
        replay = os.path.join(TREE, "rooms", "replays", room + ".input")
        end = last_frame(replay)
        shoot(room, replay, START, "lvl%d_start.png" % n)
        shoot(room, replay, end // 2, "lvl%d_mid.png" % n)
        for k, f in enumerate(checkpoint_frames(room, replay, end)):
            shoot(room, replay, f, "lvl%d_checkpoint%d.png" % (n, k + 1))
        print(room)


if __name__ == "__main__":
    main()
