#!/usr/bin/python3
"""Draw every image of assets/images (all frames, with names) into one PNG.

Usage: /usr/bin/python3 tools/contact_sheet.py OUT.png [--zoom N] [--only PREFIX]
Small images are zoomed so pixels can be judged; frames sit on a checker so
transparency shows.
"""
import argparse
import glob
import json
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "..", "assets", "images")
SHEET_W = 1800


def checker(w, h, k=8):
    img = Image.new("RGBA", (w, h), (200, 200, 210, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, k):
        for x in range(0, w, k):
            if (x // k + y // k) % 2:
                d.rectangle([x, y, x + k - 1, y + k - 1], fill=(170, 170, 185, 255))
    return img


def zoom_for(frame_w, strip_w, h, zoom):
    if frame_w >= 100 or h >= 100:
        return 1
    if strip_w * zoom > SHEET_W - 20:
        return max(1, min(zoom, (SHEET_W - 20) // frame_w))
    return zoom


def tiles(only, zoom):
    for meta_path in sorted(glob.glob(os.path.join(IMAGES, "*.json"))):
        name = os.path.basename(meta_path)[:-5]
        if only and not any(name.startswith(o) for o in only):
            continue
        meta = json.load(open(meta_path))
        png = Image.open(os.path.join(IMAGES, name + ".png")).convert("RGBA")
        w, h = meta["width"], meta["height"]
        z = zoom_for(w, w * meta["frames"], h, zoom)
        frames = [png.crop((i * w, 0, (i + 1) * w, h)).resize((w * z, h * z), Image.NEAREST)
                  for i in range(meta["frames"])]
        if w >= 600:  # backgrounds: half size keeps the sheet readable
            frames = [f.resize((w // 2, h // 2), Image.NEAREST) for f in frames]
        label = f"{name} {w}x{h} x{meta['frames']} o{meta['origin']}"
        yield label, frames


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--zoom", type=int, default=3)
    ap.add_argument("--only", nargs="*")
    args = ap.parse_args()
    placed = []
    x = y = row_h = 0
    for label, frames in tiles(args.only, args.zoom):
        fw, fh = frames[0].size
        block_w = max(len(label) * 6 + 4, sum(f.width + 2 for f in frames))
        block_h = fh + 14
        if block_w > SHEET_W - 10:
            # long strips wrap their frames over several lines
            per = max(1, (SHEET_W - 10) // (fw + 2))
            rows = [frames[i:i + per] for i in range(0, len(frames), per)]
        else:
            rows = [frames]
        block_w = min(SHEET_W - 10, max(len(label) * 6 + 4, max(sum(f.width + 2 for f in r) for r in rows)))
        block_h = len(rows) * (fh + 2) + 12
        if x + block_w > SHEET_W:
            x, y, row_h = 0, y + row_h + 6, 0
        placed.append((x, y, label, rows))
        x += block_w + 10
        row_h = max(row_h, block_h)
    sheet = Image.new("RGBA", (SHEET_W, y + row_h + 10), (40, 40, 48, 255))
    d = ImageDraw.Draw(sheet)
    for (x, y, label, rows) in placed:
        d.text((x, y), label, fill=(255, 255, 255, 255))
        yy = y + 12
        for r in rows:
            xx = x
            for f in r:
                bg = checker(f.width, f.height)
                bg.alpha_composite(f)
                sheet.paste(bg, (xx, yy))
                xx += f.width + 2
            yy += r[0].height + 2
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    sheet.convert("RGB").save(args.out)
    print(f"wrote {args.out} ({sheet.width}x{sheet.height})")


if __name__ == "__main__":
    main()
