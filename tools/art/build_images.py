#!/usr/bin/python3
"""Render every game image into assets/images/NAME.png + NAME.json.

Usage: /usr/bin/python3 tools/art/build_images.py [ASSETS_DIR]

Each image is a horizontal strip of equal frames; the .json beside it holds
the frame count and size, the origin, the collision mask and the default
animation speed the engine reads.
"""
import glob
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import blocks  # noqa: E402
import boss  # noqa: E402
import chapter2  # noqa: E402
import characters  # noqa: E402
import enemies  # noqa: E402
import grids  # noqa: E402
import lights  # noqa: E402
import pickups  # noqa: E402
import shop  # noqa: E402
import shooters  # noqa: E402
import story  # noqa: E402
import splitscreen  # noqa: E402
import traps  # noqa: E402
import menus  # noqa: E402
import pause  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402
from pixel import strip  # noqa: E402


# The drawn topics, each a module whose make() returns its images, after the
# pixel grids.
TOPICS = (characters, world, chapter2, ui, pickups, blocks, boss, traps, shop, menus, pause, shooters, enemies, story,
          lights, splitscreen)


def all_images():
    images = []
    for path in sorted(glob.glob(os.path.join(HERE, "grids", "*.txt"))):
        images += [img for img in grids.parse(path) if not img["name"].startswith("Icon_")]
    for topic in TOPICS:
        images += topic.make()
    return images


def check(img):
    w, h = img["frames"][0].size
    for f in img["frames"]:
        if f.size != (w, h):
            raise ValueError(f"{img['name']}: frames of different sizes")
    for mask in [img["mask"]] + [m for m in img.get("masks", []) if m is not None]:
        left, top, right, bottom = mask
        if not (0 <= left <= right < w and 0 <= top <= bottom < h):
            raise ValueError(f"{img['name']}: mask {mask} outside {w}x{h}")
    if "masks" in img and len(img["masks"]) != len(img["frames"]):
        raise ValueError(f"{img['name']}: one mask (or None) per frame")


def write(img, out_dir):
    check(img)
    w, h = img["frames"][0].size
    strip(img["frames"]).save(os.path.join(out_dir, img["name"] + ".png"), optimize=True)
    meta = {"frames": len(img["frames"]), "width": w, "height": h,
            "origin": list(img["origin"]), "mask": list(img["mask"]), "speed": img["speed"]}
    if "masks" in img:  # frames that collide differently (None: not at all)
        meta["masks"] = [list(m) if m is not None else None for m in img["masks"]]
    with open(os.path.join(out_dir, img["name"] + ".json"), "w", encoding="utf-8") as f:
        json.dump(meta, f)
        f.write("\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    out_dir = os.path.join(assets, "images")
    os.makedirs(out_dir, exist_ok=True)
    images = all_images()
    names = [img["name"] for img in images]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        raise SystemExit(f"duplicate image names: {sorted(dupes)}")
    for old in glob.glob(os.path.join(out_dir, "*.png")) + glob.glob(os.path.join(out_dir, "*.json")):
        os.remove(old)
    for img in images:
        write(img, out_dir)
    print(f"wrote {len(images)} images to {os.path.normpath(out_dir)}")


if __name__ == "__main__":
    main()
