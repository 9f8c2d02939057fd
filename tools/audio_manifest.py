#!/usr/bin/python3
"""Write assets/audio.json: every OGG of assets/sounds and assets/music with
its exact decoded length, which the engine (and the headless test runner)
uses to know how long a sound plays.

Usage: /usr/bin/python3 tools/audio_manifest.py [ASSETS_DIR]
"""
import glob
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def seconds(path):
    out = subprocess.run(["soxi", "-s", path], check=True, capture_output=True, text=True).stdout
    rate = subprocess.run(["soxi", "-r", path], check=True, capture_output=True, text=True).stdout
    return round(int(out) / int(rate), 4)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "assets")
    manifest = {}
    for folder, is_music in (("sounds", False), ("music", True)):
        for path in sorted(glob.glob(os.path.join(assets, folder, "*.ogg"))):
            name = os.path.basename(path)[:-4]
            manifest[name] = {"file": f"{folder}/{name}.ogg", "seconds": seconds(path), "music": is_music}
    with open(os.path.join(assets, "audio.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")
    print(f"audio.json: {len(manifest)} entries")


if __name__ == "__main__":
    main()
