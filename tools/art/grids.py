"""Loader for hand-drawn pixel grids in tools/art/grids/*.txt.

File layout (one file may hold several images):

    legend:            colour legend shared by the whole file
      o outline        one character, then a palette name (see palette.named)
      y yellow:2
    image Spr_Star     starts an image; header lines follow
      size 8 8
      origin 4 4
      mask 0 0 7 7     optional, default: the whole frame
      speed 1          optional, default 1
      scale 1          optional nearest-neighbour upscale of the grid
    frame              one frame: exactly `height` rows of `width` characters
    ..y.....
    ...

'.' and ' ' are transparent. '#' starts a comment line.
"""
from palette import named
from pixel import new, strip, upscale


def parse(path):
    legend = {".": (0, 0, 0, 0), " ": (0, 0, 0, 0)}
    images = []
    cur = None
    rows = None
    mode = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for raw in lines:
        line = raw.rstrip()
        stripped = line.strip()
        if stripped.startswith("#") and mode != "frame":
            continue
        if mode == "frame" and cur is not None and len(rows) < cur["size"][1]:
            if len(line) > cur["size"][0]:
                raise ValueError(f"{path}: {cur['name']}: row too long: {line!r}")
            row = line.ljust(cur["size"][0], ".")
            rows.append(row)
            continue
        if not stripped:
            continue
        word = stripped.split()
        if word[0] == "legend:":
            mode = "legend"
        elif word[0] == "image":
            cur = {"name": word[1], "size": None, "origin": [0, 0], "mask": None,
                   "speed": 1, "scale": 1, "frames": []}
            images.append(cur)
            mode = "header"
        elif word[0] == "frame":
            rows = []
            cur["frames"].append(rows)
            mode = "frame"
        elif mode == "legend":
            legend[line.strip()[0]] = named(stripped[1:].strip())
        elif mode in ("header", "frame") and cur is not None:
            key, vals = word[0], word[1:]
            if key == "speed":
                cur["speed"] = float(vals[0])
            else:
                nums = [int(v) for v in vals]
                cur[key] = nums[0] if key == "scale" else nums
        else:
            raise ValueError(f"{path}: cannot read line: {raw!r}")
    return [render(img, legend, path) for img in images]


def render(desc, legend, path):
    w, h = desc["size"]
    frames = []
    for rows in desc["frames"]:
        img = new(w, h)
        px = img.load()
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch not in legend:
                    raise ValueError(f"{path}: {desc['name']}: unknown colour {ch!r}")
                px[x, y] = legend[ch]
        frames.append(upscale(img, desc["scale"]) if desc["scale"] > 1 else img)
    k = desc["scale"]
    fw, fh = w * k, h * k
    mask = desc["mask"] or [0, 0, fw - 1, fh - 1]
    return {"name": desc["name"], "frames": frames, "origin": desc["origin"],
            "mask": mask, "speed": desc["speed"]}
