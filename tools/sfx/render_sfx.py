#!/usr/bin/python3
"""Render the sound effects described in sounds.json to assets/sounds/*.ogg.

Usage: /usr/bin/python3 tools/sfx/render_sfx.py [ASSETS_DIR]
Prints one line per sound with its length; the manifest is written by
tools/audio_manifest.py.
"""
import json
import math
import os
import sys
import tempfile

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from synth import (RATE, encode_ogg, envelope, note_freq, ogg_seconds,  # noqa: E402
                   one_pole_lowpass, oscillator, phase_from_freq, slide, write_wav)

QUALITY = 4
TAIL = 0.005  # seconds of fade at the very end so no sound stops on a click
PEAK = 0.89   # loudest sample of a sound, unless the sound asks for less


def layer_length(layer):
    return layer.get("attack", 0.0) + layer.get("sustain", 0.0) + layer.get("decay", 0.1)


def frequency_curve(layer, n):
    if "notes" in layer:
        freq = np.empty(n)
        pos = 0
        for name, secs in layer["notes"]:
            k = int(secs * RATE)
            freq[pos:pos + k] = note_freq(name)
            pos += k
        freq[pos:] = note_freq(layer["notes"][-1][0])
        return freq
    return slide(layer["freq"], layer.get("freq_end"), n)


def render_layer(layer, seed):
    n = int(layer_length(layer) * RATE)
    rng = np.random.default_rng(seed)
    freq = frequency_curve(layer, n)
    if "vibrato" in layer:
        depth, rate = layer["vibrato"]
        t = np.arange(n) / RATE
        freq = freq * 2 ** (depth * np.sin(2 * math.pi * rate * t) / 12)
    duty = slide(layer.get("duty", 0.5), layer.get("duty_end"), n, "lin")
    x = oscillator(layer["wave"], phase_from_freq(freq), duty, rng)
    if "lowpass" in layer:
        x = one_pole_lowpass(x, slide(layer["lowpass"], layer.get("lowpass_end"), n))
    if "highpass" in layer:
        x = x - one_pole_lowpass(x, layer["highpass"])
    if "crackle" in layer:
        pops = rng.random(n) < layer["crackle"] / RATE
        burst = np.convolve(pops.astype(float), np.exp(-np.arange(200) / 30.0))[:n]
        x = x * (0.35 + 0.65 * np.clip(burst, 0, 1.5))
    if "tremolo" in layer:
        depth, rate = layer["tremolo"]
        t = np.arange(n) / RATE
        x = x * (1 - depth * (0.5 + 0.5 * np.sin(2 * math.pi * rate * t)))
    if "drive" in layer:
        g = layer["drive"]
        x = np.tanh(g * x) / np.tanh(g)
    env = envelope(n, layer.get("attack", 0.0), layer.get("sustain", 0.0), layer.get("decay", 0.1),
                   shape=layer.get("shape", 1.0))
    return x * env * layer.get("volume", 0.5)


def render_sound(sound):
    """A sound is a list of layers, or {"peak": p, "layers": [...]} for a
    quieter one (p below PEAK)."""
    layers, peak_wanted = (sound["layers"], sound.get("peak", PEAK)) if isinstance(sound, dict) else (sound, PEAK)
    parts = []
    for i, layer in enumerate(layers):
        start = int(layer.get("start", 0.0) * RATE)
        parts.append((start, render_layer(layer, seed=i + 1)))
    n = max(s + len(p) for s, p in parts)
    mix = np.zeros(n)
    for s, p in parts:
        mix[s:s + len(p)] += p
    peak = np.max(np.abs(mix)) or 1.0
    mix *= peak_wanted / peak
    k = int(TAIL * RATE)
    mix[-k:] *= np.linspace(1.0, 0.0, k)
    return mix


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    out_dir = os.path.join(assets, "sounds")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(HERE, "sounds.json"), encoding="utf-8") as f:
        sounds = {k: v for k, v in json.load(f).items() if not k.startswith("_")}
    with tempfile.TemporaryDirectory() as tmp:
        for name, layers in sounds.items():
            wav = os.path.join(tmp, name + ".wav")
            ogg = os.path.join(out_dir, name + ".ogg")
            write_wav(wav, render_sound(layers))
            encode_ogg(wav, ogg, QUALITY)
            print(f"{name}: {ogg_seconds(ogg):.3f} s")


if __name__ == "__main__":
    main()
