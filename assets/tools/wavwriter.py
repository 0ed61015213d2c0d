"""Small PCM WAV files for the placeholder sounds: gliding tones, note sequences, and a write that leaves an
unchanged file alone (so that a second build touches nothing).

The game names .mp3 files; the files are WAV under those names (the recording audio backend never decodes them,
and the windowed player's mixer reads WAV by its header whatever the file is called).
"""
import math
import os
import struct

RATE = 22050


def tone(start, end, seconds, volume=9000):
    """A tone gliding from `start` to `end` Hz, with a quick attack and a linear fade (no click at either end)."""
    frames = int(RATE * seconds)
    samples = bytearray()
    phase = 0.0
    for i in range(frames):
        t = i / frames
        phase += 2 * math.pi * (start + (end - start) * t) / RATE
        envelope = min(1.0, i / (RATE * 0.005)) * (1.0 - t)
        samples += struct.pack("<h", int(volume * envelope * math.sin(phase)))
    return bytes(samples)


def notes(sequence, volume=7000):
    """One tone per (Hz, seconds) pair, played one after another; 0 Hz is a rest."""
    data = bytearray()
    for hz, seconds in sequence:
        if hz:
            data += tone(hz, hz, seconds, volume)
        else:
            data += bytes(2 * int(RATE * seconds))
    return bytes(data)


def wav(data):
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    return header + fmt + b"data" + struct.pack("<I", len(data)) + data


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
