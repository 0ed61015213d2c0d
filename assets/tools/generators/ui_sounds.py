"""Placeholder sounds of the button bar and the popups: a short tone per sound name.

The game names .mp3 files; these are small PCM WAV files under those names (the recording audio backend
never decodes them, and the windowed player's mixer reads WAV by its header whatever the file is called).
Each sound has its own pitch and length so that they can be told apart by ear.
"""
import math
import os
import struct

RATE = 22050

# name: (start Hz, end Hz, seconds)
SOUNDS = {
    "sounds/ui/button_common.mp3": (880, 880, 0.08),
    "sounds/ui/button_common1.mp3": (660, 990, 0.10),
    "sounds/ui/button_common2.mp3": (990, 660, 0.10),
    "sounds/ui/Notification_blip.mp3": (1320, 1760, 0.15),
    "sounds/ui/button_setting_in.mp3": (440, 880, 0.18),
    "sounds/ui/button_setting_out.mp3": (880, 440, 0.18),
}


def tone(start, end, seconds):
    frames = int(RATE * seconds)
    samples = bytearray()
    phase = 0.0
    for i in range(frames):
        t = i / frames
        phase += 2 * math.pi * (start + (end - start) * t) / RATE
        # Quick attack, linear fade: no click at either end.
        envelope = min(1.0, i / (RATE * 0.005)) * (1.0 - t)
        samples += struct.pack("<h", int(9000 * envelope * math.sin(phase)))
    return bytes(samples)


def wav(data):
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    return header + fmt + b"data" + struct.pack("<I", len(data)) + data


def generate(out_dir):
    for name, (start, end, seconds) in SOUNDS.items():
        path = os.path.join(out_dir, name)
        data = wav(tone(start, end, seconds))
        # Rewritten only when changed, so that a second build leaves the files alone.
        if os.path.exists(path):
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
