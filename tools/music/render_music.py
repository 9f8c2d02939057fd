#!/usr/bin/python3
"""Render the chiptune songs of tools/music/*.song to assets/music/*.ogg.

Usage: /usr/bin/python3 tools/music/render_music.py [ASSETS_DIR] [SONG ...]

Song file notation:

    tempo 140                       beats per minute; a bar is 16 steps (16th notes)
    voice lead square duty=0.25 vol=0.3 attack=0.004 decay=0.2 sustain=0.6 release=0.05
          vibrato=0.12 vibrato_rate=5.5 vibrato_delay=0.15 gate=0.9
    voice harm ...                  second pulse channel
    voice bass tri4 ...             triangle bass
    drums vol=0.3                   noise drums
    section A                       (or: section A2 like A, to copy A and override lines)
    chords | G | Em | C D |         one or more chords per bar
    lead   | g5 . b5 - ... |        16 tokens per bar: note (c#5, bb4), '-' hold, '.' rest
    bass   oct8                     a style built from the chords, or explicit tokens
    harm   arp16
    drums  | k . h . s . h . |      k kick, s snare, h hat, o open hat, c crash,
                                    m metal clank, t tom; a short pattern repeats
    play   A A2 B A2                the song order; it loops back to the start

Loops are seamless: the song is rendered with the release tails that run
past its end, and those tails are folded back onto its first samples, so the
last sample flows into the first with no fade and no click.
"""
import math
import os
import re
import sys
import tempfile

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "sfx"))

from synth import (encode_ogg, note_freq, ogg_seconds, one_pole_lowpass,  # noqa: E402
                   oscillator, write_wav)

RATE = 22050
QUALITY = 3
STEPS_PER_BAR = 16
CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
                "dim": (0, 3, 6), "sus4": (0, 5, 7), "maj7": (0, 4, 7, 11)}
NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


# ---------------------------------------------------------------- parsing

def parse_song(path):
    song = {"tempo": 120, "voices": {}, "drums": {"vol": 0.3}, "sections": {}, "play": []}
    section = None
    last_key = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = re.sub(r"(^|\s)#.*", "", raw).strip()  # '#' inside c#5 is a sharp
            if not line:
                continue
            if line.startswith("|"):
                section[last_key] += " " + line
                continue
            word, _, rest = line.partition(" ")
            rest = rest.strip()
            if word == "tempo":
                song["tempo"] = float(rest)
            elif word == "voice":
                name, wave, *opts = rest.split()
                song["voices"][name] = {"wave": wave, **parse_opts(opts)}
            elif word == "drums" and section is None:
                song["drums"] = parse_opts(rest.split())
            elif word == "section":
                parts = rest.split()
                section = dict(song["sections"][parts[2]]) if len(parts) == 3 and parts[1] == "like" else {}
                song["sections"][parts[0]] = section
            elif word == "play":
                song["play"] = rest.split()
            elif section is not None and word in ("chords", "lead", "bass", "harm", "drums"):
                section[word] = rest
                last_key = word
            else:
                raise ValueError(f"{path}: cannot read line: {raw.strip()!r}")
    return song


def parse_opts(opts):
    out = {}
    for o in opts:
        k, v = o.split("=")
        out[k] = float(v)
    return out


def tokens(text):
    return [t for t in text.replace("|", " ").split() if t]


def bars_of(text):
    return [b.split() for b in text.split("|") if b.strip()]


def parse_chord(name):
    root = NOTE_INDEX[name[0].upper()]
    rest = name[1:]
    if rest[:1] in ("#", "b"):
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return root % 12, CHORD_SHAPES[rest]


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12)


# ---------------------------------------------------------------- events

def chord_per_step(section):
    """The chord (root pitch class, intervals) that sounds at each step."""
    steps = []
    for bar in bars_of(section["chords"]):
        per = STEPS_PER_BAR // len(bar)
        for c in bar:
            steps += [parse_chord(c)] * per
        steps += [steps[-1]] * (STEPS_PER_BAR - per * len(bar))
    return steps


def explicit_notes(text, start):
    """Tokens -> (step, length, freq); '-' extends the note before it."""
    events = []
    for i, tok in enumerate(tokens(text)):
        if tok == "-":
            if events and events[-1][0] + events[-1][1] == start + i:
                s, n, f = events[-1]
                events[-1] = (s, n + 1, f)
        elif tok != ".":
            events.append((start + i, 1, note_freq(tok)))
    return events


def bass_notes(style, chords, start):
    events = []
    for i, (root, shape) in enumerate(chords):
        low = 36 + root if root >= 4 else 48 + root  # keep the bass between E2 and D#3
        fifth = low + shape[2]
        beat_pos = i % 4
        if style == "root4" and beat_pos == 0:
            events.append((start + i, 4, midi_freq(low)))
        elif style == "walk" and beat_pos == 0:
            walk = (low, fifth, low + 12, fifth)[(i // 4) % 4]
            events.append((start + i, 4, midi_freq(walk)))
        elif style == "root8" and i % 2 == 0:
            events.append((start + i, 2, midi_freq(low)))
        elif style == "oct8" and i % 2 == 0:
            events.append((start + i, 2, midi_freq(low + (12 if i % 4 == 2 else 0))))
        elif style == "drive16":
            events.append((start + i, 1, midi_freq(low + (12 if i % 4 == 2 else 0))))
        elif style == "pulse" and (i == 0 or chords[i - 1] != chords[i]):
            length = 1
            while i + length < len(chords) and chords[i + length] == chords[i]:
                length += 1
            events.append((start + i, length, midi_freq(low)))
    return events


def harm_notes(style, chords, start):
    events = []
    for i, (root, shape) in enumerate(chords):
        base = 60 + root if root < 8 else 48 + root  # around middle C
        tones = [base + iv for iv in shape[:3]] + [base + 12]
        if style == "arp16":
            order = (0, 1, 2, 3, 2, 1)
            events.append((start + i, 1, midi_freq(tones[order[i % len(order)]])))
        elif style == "arp8" and i % 2 == 0:
            order = (0, 1, 2, 3)
            events.append((start + i, 2, midi_freq(tones[order[(i // 2) % 4]])))
        elif style == "stab" and i % 4 == 2:
            events.append((start + i, 1, midi_freq(tones[1 + (i // 4) % 2] + 12)))
        elif style == "pad" and (i == 0 or chords[i - 1] != chords[i]):
            length = 1
            while i + length < len(chords) and chords[i + length] == chords[i]:
                length += 1
            events.append((start + i, length, midi_freq(tones[1])))
    return events


def drum_hits(text, start, length):
    pattern = tokens(text)
    return [(start + i, pattern[i % len(pattern)]) for i in range(length) if pattern[i % len(pattern)] != "."]


def song_events(song):
    out = {"lead": [], "harm": [], "bass": [], "drums": []}
    pos = 0
    for name in song["play"]:
        sec = song["sections"][name]
        chords = chord_per_step(sec)
        length = len(chords)
        for key in ("lead", "harm", "bass"):
            text = sec.get(key, "")
            if not text:
                continue
            if text.startswith("|"):
                if len(tokens(text)) != length:
                    raise ValueError(f"section {name}: {key} has {len(tokens(text))} steps, chords {length}")
                out[key] += explicit_notes(text, pos)
            elif key == "bass":
                out[key] += bass_notes(text, chords, pos)
            else:
                out[key] += harm_notes(text, chords, pos)
        if sec.get("drums"):
            out["drums"] += drum_hits(sec["drums"], pos, length)
        pos += length
    return out, pos


# ---------------------------------------------------------------- sound

def render_note(voice, freq, seconds):
    """One note with attack/decay/sustain while held and a release after."""
    hold = int(seconds * voice.get("gate", 0.92) * RATE)
    rel = int(voice.get("release", 0.05) * RATE)
    n = hold + rel
    t = np.arange(n) / RATE
    f = np.full(n, freq)
    depth = voice.get("vibrato", 0.0)
    if depth:
        delay = voice.get("vibrato_delay", 0.15)
        amount = np.clip((t - delay) / 0.1, 0.0, 1.0) * depth
        f = f * 2 ** (amount * np.sin(2 * math.pi * voice.get("vibrato_rate", 5.5) * t) / 12)
    phase = np.cumsum(f) / RATE
    x = oscillator(voice["wave"], phase, voice.get("duty", 0.5))
    a = max(1, int(voice.get("attack", 0.005) * RATE))
    d = max(1, int(voice.get("decay", 0.1) * RATE))
    sus = voice.get("sustain", 0.7)
    env = np.full(n, sus)
    env[:min(a, n)] = np.linspace(0, 1, a, endpoint=False)[:n]
    if a < n:
        k = min(d, n - a)
        env[a:a + k] = np.linspace(1, sus, d, endpoint=False)[:k]
    level = env[min(hold, n) - 1] if hold > 0 else 0.0
    env[hold:] = np.linspace(level, 0.0, rel, endpoint=True) if rel else 0
    return x * env * voice.get("vol", 0.3)


def drum_sample(kind, rng):
    def t_of(sec):
        return np.arange(int(sec * RATE)) / RATE

    if kind == "k":
        t = t_of(0.16)
        f = 45 + 120 * np.exp(-t / 0.03)
        body = np.sin(2 * math.pi * np.cumsum(f) / RATE)
        return (np.round(body * 7) / 7) * np.exp(-t / 0.06) * 0.9
    if kind == "s":
        t = t_of(0.17)
        noise = oscillator("noise", np.arange(len(t)) * 9000 / RATE, rng=rng)
        tone = np.sin(2 * math.pi * 190 * t)
        return (0.7 * noise * np.exp(-t / 0.05) + 0.4 * tone * np.exp(-t / 0.03))
    if kind in ("h", "o"):
        t = t_of(0.05 if kind == "h" else 0.22)
        noise = rng.uniform(-1, 1, len(t))
        noise = noise - one_pole_lowpass(noise, 5000, RATE)
        return noise * np.exp(-t / (0.012 if kind == "h" else 0.07)) * 0.6
    if kind == "c":
        t = t_of(0.9)
        noise = oscillator("noise", np.arange(len(t)) * 15000 / RATE, rng=rng)
        return noise * np.exp(-t / 0.3) * 0.5
    if kind == "m":
        t = t_of(0.09)
        ring = oscillator("square", 1870 * t) * oscillator("square", 2630 * t)
        return ring * np.exp(-t / 0.025) * 0.35
    if kind == "t":
        t = t_of(0.2)
        f = 110 + 120 * np.exp(-t / 0.05)
        return oscillator("tri4", np.cumsum(f) / RATE) * np.exp(-t / 0.08) * 0.8
    raise ValueError(f"unknown drum {kind!r}")


def render(song):
    events, total_steps = song_events(song)
    step = RATE * 60.0 / (song["tempo"] * 4)
    length = int(round(total_steps * step))
    buf = np.zeros(length + RATE * 3)
    for key in ("lead", "harm", "bass"):
        voice = song["voices"].get(key)
        if not voice:
            continue
        for (s, n, f) in events[key]:
            x = render_note(voice, f, n * step / RATE)
            p = int(round(s * step))
            buf[p:p + len(x)] += x
    rng = np.random.default_rng(7)
    kits = {}
    dvol = song["drums"].get("vol", 0.3)
    for (s, kind) in events["drums"]:
        if kind not in kits:
            kits[kind] = drum_sample(kind, rng)
        x = kits[kind] * dvol
        p = int(round(s * step))
        buf[p:p + len(x)] += x
    # fold everything that rings past the end back onto the start: seamless loop
    out = buf[:length].copy()
    tail = buf[length:]
    while len(tail):
        k = min(len(tail), length)
        out[:k] += tail[:k]
        tail = tail[k:]
    out -= out.mean()
    peak = np.max(np.abs(out)) or 1.0
    return out * (0.9 / peak)


def main():
    args = sys.argv[1:]
    assets = args.pop(0) if args and not args[0].endswith(".song") else os.path.join(HERE, "..", "..", "assets")
    songs = args or sorted(f for f in os.listdir(HERE) if f.endswith(".song"))
    out_dir = os.path.join(assets, "music")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for fname in songs:
            name = os.path.basename(fname)[:-5]
            samples = render(parse_song(os.path.join(HERE, os.path.basename(fname))))
            wav = os.path.join(tmp, name + ".wav")
            ogg = os.path.join(out_dir, name + ".ogg")
            write_wav(wav, samples, RATE)
            encode_ogg(wav, ogg, QUALITY)
            jump = abs(samples[-1] - samples[0])
            print(f"{name}: {ogg_seconds(ogg):.3f} s, loop seam step {jump:.4f}, {os.path.getsize(ogg) // 1024} KiB")


if __name__ == "__main__":
    main()
