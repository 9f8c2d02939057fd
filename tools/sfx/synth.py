"""A small retro synthesiser: oscillators, envelopes and filters on numpy.

Used by render_sfx.py (sound effects from sounds.json) and by the music
renderer. All signals are float arrays in -1..1 at RATE samples per second.
"""
import math
import subprocess
import wave

import numpy as np

RATE = 44100

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_freq(name):
    """'A4' -> 440.0; accepts sharps ('F#3') and flats ('Bb2')."""
    letter = name[0].upper()
    rest = name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    midi = 12 * (octave + 1) + NOTE_INDEX[letter] + shift
    return 440.0 * 2 ** ((midi - 69) / 12)


def phase_from_freq(freq, rate=RATE):
    """Integrate an instantaneous frequency curve into a phase in cycles."""
    return np.cumsum(freq) / rate


def oscillator(wave_name, phase, duty=0.5, rng=None, freq=None, rate=RATE):
    frac = phase % 1.0
    if wave_name == "square":
        d = duty if np.isscalar(duty) else duty
        return np.where(frac < d, 1.0, -1.0)
    if wave_name == "saw":
        return 2.0 * frac - 1.0
    if wave_name == "triangle":
        return 4.0 * np.abs(frac - 0.5) - 1.0
    if wave_name == "tri4":
        # 4-bit stepped triangle like old consoles' bass channel
        tri = 4.0 * np.abs(frac - 0.5) - 1.0
        return np.round(tri * 7.5) / 7.5
    if wave_name == "sine":
        return np.sin(2 * math.pi * phase)
    if wave_name == "noise":
        # sample-and-hold noise: a new random level every cycle of `phase`
        rng = rng or np.random.default_rng(1)
        steps = np.floor(phase).astype(np.int64)
        steps -= steps[0] if len(steps) else 0
        levels = rng.uniform(-1.0, 1.0, int(steps[-1]) + 2 if len(steps) else 1)
        return levels[steps]
    raise ValueError(f"unknown waveform {wave_name!r}")


def slide(start, end, n, curve="exp"):
    """A value moving from start to end over n samples."""
    if end is None or end == start:
        return np.full(n, float(start))
    t = np.linspace(0.0, 1.0, n, endpoint=False)
    if curve == "exp" and start > 0 and end > 0:
        return start * (end / start) ** t
    return start + (end - start) * t


def envelope(n, attack, sustain, decay, rate=RATE, shape=1.0):
    """Linear attack, flat hold, then a decay to silence (shape > 1 = faster start)."""
    a, s = int(attack * rate), int(sustain * rate)
    d = max(1, n - a - s)
    env = np.zeros(n)
    if a:
        env[:a] = np.linspace(0.0, 1.0, a, endpoint=False)
    env[a:a + s] = 1.0
    tail = np.linspace(1.0, 0.0, d) ** shape
    env[a + s:a + s + d] = tail[: max(0, n - a - s)]
    return env


def one_pole_lowpass(x, cutoff, rate=RATE):
    """Lowpass whose cutoff (Hz, scalar or per-sample array) may move."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    alpha = 1.0 - np.exp(-2.0 * math.pi * cutoff / rate)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += alpha[i] * (x[i] - acc)
        y[i] = acc
    return y


def write_wav(path, samples, rate=RATE):
    data = np.clip(samples, -1.0, 1.0)
    pcm = (data * 32767.0).astype("<i2")
    channels = 1 if pcm.ndim == 1 else pcm.shape[1]
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def encode_ogg(wav_path, ogg_path, quality):
    # a fixed stream serial keeps rebuilt files byte-identical (no git churn)
    subprocess.run(["oggenc", "--quiet", "-q", str(quality), "--serial", "1", "-o", ogg_path, wav_path],
                   check=True)


def ogg_seconds(path):
    """Exact decoded length of an OGG file."""
    samples = int(subprocess.run(["soxi", "-s", path], check=True, capture_output=True, text=True).stdout)
    rate = int(subprocess.run(["soxi", "-r", path], check=True, capture_output=True, text=True).stdout)
    return samples / rate
