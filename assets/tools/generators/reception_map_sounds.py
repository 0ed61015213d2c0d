"""Placeholder voices and chimes of the reception and the map: each greeting is a short sung phrase of its own
(so the four models can be told apart by ear), each building a rising chime of its own, and the map's welcome a
longer phrase.
"""
import os

from wavwriter import notes, wav, write_if_changed

C5, D5, E5, F5, G5, A5, B5 = 523, 587, 659, 698, 784, 880, 988
C6 = 1046

SOUNDS = {
    "sounds/character select/Hey_I_am_Valerie.mp3": [(G5, 0.14), (E5, 0.14), (G5, 0.14), (C6, 0.3)],
    "sounds/character select/Hi_I_am_Caroline.mp3": [(E5, 0.14), (G5, 0.14), (A5, 0.14), (E5, 0.3)],
    "sounds/character select/Hi_I_am_Aisha.mp3": [(D5, 0.14), (F5, 0.14), (A5, 0.3), (F5, 0.14)],
    "sounds/character select/Hey_I_am_Vanessa.mp3": [(C5, 0.14), (E5, 0.14), (G5, 0.14), (B5, 0.3)],
    "sounds/map/hair spa.mp3": [(C5, 0.1), (E5, 0.1), (G5, 0.2)],
    "sounds/map/hair style.mp3": [(D5, 0.1), (F5, 0.1), (A5, 0.2)],
    "sounds/map/hair color.mp3": [(E5, 0.1), (G5, 0.1), (B5, 0.2)],
    "sounds/map/tiara make.mp3": [(F5, 0.1), (A5, 0.1), (C6, 0.2)],
    "sounds/map/makeup.mp3": [(G5, 0.1), (B5, 0.1), (C6, 0.2)],
    "sounds/map/character select.mp3": [(C5, 0.16), (E5, 0.16), (G5, 0.16), (0, 0.08), (E5, 0.16), (C6, 0.4)],
}


def generate(out_dir):
    for name, sequence in SOUNDS.items():
        write_if_changed(os.path.join(out_dir, name), wav(notes(sequence)))
