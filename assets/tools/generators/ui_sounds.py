"""Placeholder sounds of the button bar and the popups: a short tone per sound name.

Each sound has its own pitch and length so that they can be told apart by ear.
"""
import os

from wavwriter import tone, wav, write_if_changed

# name: (start Hz, end Hz, seconds)
SOUNDS = {
    "sounds/ui/button_common.mp3": (880, 880, 0.08),
    "sounds/ui/button_common1.mp3": (660, 990, 0.10),
    "sounds/ui/button_common2.mp3": (990, 660, 0.10),
    "sounds/ui/Notification_blip.mp3": (1320, 1760, 0.15),
    "sounds/ui/button_setting_in.mp3": (440, 880, 0.18),
    "sounds/ui/button_setting_out.mp3": (880, 440, 0.18),
    "sounds/ui/button_play.mp3": (523, 1046, 0.22),
    "sounds/ui/button2.mp3": (784, 1175, 0.12),
}


def generate(out_dir):
    for name, (start, end, seconds) in SOUNDS.items():
        write_if_changed(os.path.join(out_dir, name), wav(tone(start, end, seconds)))
