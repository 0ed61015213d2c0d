"""The home screen's tunes: the spoken title stands in as a rising jingle, and the music of the home,
reception and map screens is a short looping melody (C major, 120 beats a minute).
"""
import os

from wavwriter import notes, wav, write_if_changed

C4, D4, E4, F4, G4, A4, B4 = 262, 294, 330, 349, 392, 440, 494
C5, D5, E5, G5 = 523, 587, 659, 784
BEAT = 0.25

TITLE = [(C5, 0.12), (E5, 0.12), (G5, 0.12), (C5 * 2, 0.36), (0, 0.1), (G5, 0.12), (C5 * 2, 0.5)]

MELODY = [
    (C5, 1), (E5, 1), (G5, 1), (E5, 1), (F4 * 2, 1), (A4 * 2, 1), (G5, 2),
    (E5, 1), (D5, 1), (C5, 1), (D5, 1), (E5, 2), (G4, 2),
    (A4, 1), (C5, 1), (D5, 1), (C5, 1), (B4, 1), (D5, 1), (C5, 2),
]

TUNES = {
    "sounds/home/title Brimvale Tressory.mp3": TITLE,
    "sounds/bg/home_select_map.mp3": [(hz, beats * BEAT) for hz, beats in MELODY],
}


def generate(out_dir):
    for name, sequence in TUNES.items():
        write_if_changed(os.path.join(out_dir, name), wav(notes(sequence)))
