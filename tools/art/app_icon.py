#!/usr/bin/python3
"""The game's icon for desktops: Tobo, the first character, standing on a
green hill under the title's sky, in the hicolor theme's sizes.

Usage: /usr/bin/python3 tools/art/app_icon.py [OUT_DIR]   (default: packaging/icons)
Writes OUT_DIR/<size>.png for every size below."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from PIL import Image  # noqa: E402

import characters  # noqa: E402
from palette import OUTLINE, tone  # noqa: E402
from pixel import flat, new, rect, rim_shade, rounded_rect, stamp  # noqa: E402

SIZES = (16, 32, 48, 64, 128, 256, 512)
BASE = 48  # the size the icon is drawn at, a pixel of art a pixel of icon


def base():
    """The icon at 48 x 48: the 32 x 32 character with room around it."""
    im = new(BASE, BASE)
    tile = rounded_rect(1, 1, BASE - 2, BASE - 2, 7)
    stamp(im, flat(tile, tone("cyan", 2)), OUTLINE)
    stamp(im, flat({(x, y) for (x, y) in tile if y >= 24}, tone("cyan", 3)))
    hill = {(x, y) for (x, y) in tile if y >= 38 - (1 if 12 <= x <= 35 else 0)}
    stamp(im, rim_shade(hill, "green", 2))
    tobo = next(i for i in characters.make() if i["name"] == "sPlayerIdle_Tobo")["frames"][0]
    # The character's feet stand on the hill's top.
    im.alpha_composite(tobo.convert("RGBA"), (8, 6))
    return im


def scaled(icon, size):
    """Pixel-sharp at whole multiples; otherwise the next whole multiple up,
    brought down smoothly."""
    k = max(1, -(-size // BASE))
    big = icon.resize((BASE * k, BASE * k), Image.NEAREST)
    return big if BASE * k == size else big.resize((size, size), Image.LANCZOS)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    icon = base()
    for size in SIZES:
        scaled(icon, size).save(os.path.join(out, "%d.png" % size), optimize=True)
    print("wrote %d icons to %s" % (len(SIZES), os.path.normpath(out)))


if __name__ == "__main__":
    main()
