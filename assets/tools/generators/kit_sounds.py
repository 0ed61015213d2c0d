"""Placeholder sound of the kit's confirmation dialog: a short rising slide."""
import os

from wavwriter import tone, wav, write_if_changed

SOUNDS = {
    "sounds/tools/slide_in.mp3": (330, 990, 0.2),
}


def generate(out_dir):
    for name, (start, end, seconds) in SOUNDS.items():
        write_if_changed(os.path.join(out_dir, name), wav(tone(start, end, seconds)))
