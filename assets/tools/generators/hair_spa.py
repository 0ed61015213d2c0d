"""The hair spa's room, tools, alarm clock, water drop and sounds.

- "content/bg/bg_spa.jpg": a tiled spa room with a round mirror, sized for the tallest and widest screens.
- "content/hairSpa/tools/*.png": the shelf's tools (three shampoos, shower, conditioner, rinse jug, towel,
  dryer, comb and the finish star).
- "studio/studio_ui/alarm/clock.png" and "bell.png": the alarm clock of "studio/alarm_clock.csb".
- "studio/studio_ui/make/table.png" and "popup.png": the shelf's board and the item panel of "studio/make.csb".
- "particle/drop.png": the drop of "particle/water.plist".
- The spa's music, voice lines (short sung phrases) and the clock's ring, as WAV under the names the game asks.
"""
import os

import modelkit
from jpegwriter import write_jpeg
from modelkit import render_svg
from wavwriter import notes, wav, write_if_changed

C5, D5, E5, F5, G5, A5, B5 = 523, 587, 659, 698, 784, 880, 988
C6, E6 = 1046, 1319

SOUNDS = {
    "sounds/bg/hair_spa_hair_dye_tiara_make.mp3": [(C5, 0.3), (E5, 0.3), (G5, 0.3), (E5, 0.3), (F5, 0.3),
                                                   (A5, 0.3), (G5, 0.6), (0, 0.2), (E5, 0.3), (D5, 0.3),
                                                   (C5, 0.6)],
    "sounds/hair spa/guide.mp3": [(G5, 0.12), (A5, 0.12), (G5, 0.12), (E5, 0.24), (0, 0.06), (C6, 0.3)],
    "sounds/hair spa/Wash the hair.mp3": [(E5, 0.12), (G5, 0.12), (C6, 0.24)],
    "sounds/hair spa/So many bubbles.mp3": [(C6, 0.08), (G5, 0.08), (C6, 0.08), (E6, 0.2)],
    "sounds/hair spa/My hair is gonna be soft and shinning.mp3": [(C5, 0.12), (D5, 0.12), (E5, 0.12), (G5, 0.12),
                                                                  (A5, 0.3)],
    "sounds/hair spa/It so relax.mp3": [(A5, 0.2), (F5, 0.2), (D5, 0.35)],
    "sounds/hair style/Be careful with my eyes.mp3": [(B5, 0.1), (G5, 0.1), (B5, 0.1), (G5, 0.25)],
    "sounds/hair style/That be nicer.mp3": [(D5, 0.12), (F5, 0.12), (A5, 0.12), (D5, 0.3)],
    "sounds/ui/clock.mp3": [(E6, 0.05), (0, 0.03), (E6, 0.05), (0, 0.03)] * 4,
    "sounds/ui/bigstars.mp3": [(C6, 0.06), (E6, 0.06), (C6, 0.06), (E6, 0.2)],
}


def bottle(body, cap):
    return (f'<rect x="30" y="6" width="40" height="22" rx="6" fill="{cap}"/>'
            f'<rect x="18" y="26" width="64" height="100" rx="20" fill="{body}" stroke="#ffffff" stroke-width="4"/>'
            '<rect x="30" y="56" width="40" height="36" rx="8" fill="#ffffff" opacity="0.85"/>'
            f'<circle cx="50" cy="74" r="9" fill="{cap}"/>')


def shower():
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#5fb3e8"/>' for x in (34, 48, 62) for y in (28, 40))
    return ('<rect x="42" y="52" width="16" height="74" rx="8" fill="#c7d3dc" stroke="#8fa3b3" stroke-width="3"/>'
            '<ellipse cx="48" cy="34" rx="34" ry="24" fill="#e6eef4" stroke="#8fa3b3" stroke-width="4"/>' + holes)


def tube(body):
    return (f'<path d="M 26 8 L 74 8 L 66 104 L 34 104 Z" fill="{body}" stroke="#ffffff" stroke-width="4"/>'
            '<rect x="38" y="104" width="24" height="20" rx="4" fill="#ffffff"/>'
            '<path d="M 36 40 Q 50 30 64 40" stroke="#ffffff" stroke-width="5" fill="none"/>')


def jug():
    return ('<path d="M 20 30 L 80 30 L 72 122 L 28 122 Z" fill="#7fd3e6" stroke="#ffffff" stroke-width="4"/>'
            '<path d="M 80 44 Q 100 60 78 90" stroke="#3a9bb5" stroke-width="8" fill="none"/>'
            '<path d="M 22 56 L 78 56" stroke="#bfe6ff" stroke-width="6"/>')


def towel():
    return ('<rect x="10" y="30" width="90" height="80" rx="14" fill="#ff9ec4" stroke="#ffffff" stroke-width="4"/>'
            '<path d="M 10 60 L 100 60 M 10 84 L 100 84" stroke="#ffffff" stroke-width="5" opacity="0.7"/>')


def dryer():
    return ('<rect x="30" y="60" width="22" height="66" rx="8" fill="#a77bff"/>'
            '<ellipse cx="52" cy="46" rx="40" ry="30" fill="#c9aaff" stroke="#6a46c9" stroke-width="4"/>'
            '<rect x="88" y="32" width="16" height="28" rx="4" fill="#6a46c9"/>'
            '<circle cx="48" cy="46" r="12" fill="#ffffff" opacity="0.8"/>')


def comb():
    teeth = "".join(f'<rect x="{x}" y="50" width="6" height="54" rx="3" fill="#ffcf3f"/>' for x in range(16, 96, 11))
    return f'<rect x="10" y="24" width="92" height="32" rx="10" fill="#ffcf3f" stroke="#d9902b" stroke-width="4"/>{teeth}'


def star():
    return ('<path d="M 55 6 L 69 40 L 106 42 L 77 66 L 87 102 L 55 82 L 23 102 L 33 66 L 4 42 L 41 40 Z" '
            'fill="#ffd23f" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>')


TOOLS = {
    "foam1": (100, 130, bottle("#ff6fa8", "#d94a86")),
    "foam2": (100, 130, bottle("#6cbcff", "#3a78c2")),
    "foam3": (100, 130, bottle("#5ed16a", "#2f9b3b")),
    "shower": (100, 130, shower()),
    "conditioner": (100, 130, tube("#ffcf3f")),
    "rinse": (110, 130, jug()),
    "towel": (110, 130, towel()),
    "dryer": (110, 130, dryer()),
    "comb": (110, 130, comb()),
    "finish": (110, 110, star()),
}

CLOCK = ('<circle cx="130" cy="160" r="110" fill="#ff6f6f" stroke="#ffffff" stroke-width="10"/>'
         '<circle cx="130" cy="160" r="86" fill="#ffffff"/>'
         + "".join(f'<circle cx="{130 + 70 * dx}" cy="{160 + 70 * dy}" r="6" fill="#ff6f6f"/>'
                   for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)))
         + '<path d="M 130 160 L 130 100 M 130 160 L 172 178" stroke="#3b2a4a" stroke-width="10" '
           'stroke-linecap="round"/>'
         '<rect x="60" y="262" width="20" height="34" rx="8" fill="#d94a4a" transform="rotate(20 70 279)"/>'
         '<rect x="180" y="262" width="20" height="34" rx="8" fill="#d94a4a" transform="rotate(-20 190 279)"/>')
BELL = ('<path d="M 10 70 A 50 50 0 0 1 110 70 Z" fill="#ffcf3f" stroke="#d9902b" stroke-width="6"/>'
        '<circle cx="60" cy="14" r="10" fill="#d9902b"/>')
TABLE = ('<rect x="0" y="20" width="720" height="210" fill="#ffe3ef"/>'
         '<rect x="0" y="10" width="720" height="20" rx="8" fill="#ff9ec4"/>'
         + "".join(f'<circle cx="{x}" cy="20" r="5" fill="#ffffff"/>' for x in range(20, 720, 40)))
POPUP = ('<rect x="4" y="4" width="172" height="612" rx="26" fill="#ffffff" fill-opacity="0.92" '
         'stroke="#ff9ec4" stroke-width="8"/>')
DROP = '<path d="M 12 2 Q 22 16 20 22 A 8 8 0 0 1 4 22 Q 2 16 12 2 Z" fill="#ffffff"/>'


def room(path, stamp, width=720, height=1140):
    if os.path.exists(path) and os.path.getmtime(path) >= stamp:
        return
    wall_top, wall_bottom = (214, 241, 238), (176, 226, 220)
    tile = (196, 236, 230)
    floor = (250, 222, 234)
    floor_line = (240, 200, 218)
    mirror_c, mirror_r = (width // 2, 300), 210
    rows = []
    floor_y = int(height * 0.78)
    for y in range(height):
        row = bytearray()
        t = y / height
        wall = tuple(int(a + (b - a) * t) for a, b in zip(wall_top, wall_bottom))
        for x in range(width):
            if y >= floor_y:
                colour = floor_line if (y - floor_y) % 40 < 3 else floor
            else:
                colour = tile if (x % 80 < 3 or y % 80 < 3) else wall
                dx, dy = x - mirror_c[0], y - mirror_c[1]
                d = dx * dx + dy * dy
                if d < mirror_r * mirror_r:
                    colour = (255, 240, 200) if d > (mirror_r - 14) ** 2 else (
                        (236, 250, 255) if dx + dy < -60 else (205, 232, 246))
            row += bytes(colour)
        rows.append(bytes(row))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_jpeg(path, width, height, rows)


def generate(out_dir):
    stamp = max(os.path.getmtime(__file__), os.path.getmtime(modelkit.__file__))
    for name, sequence in SOUNDS.items():
        write_if_changed(os.path.join(out_dir, name), wav(notes(sequence)))
    for name, (w, h, svg) in TOOLS.items():
        render_svg(os.path.join(out_dir, "content", "hairSpa", "tools", name + ".png"), w, h, svg, stamp)
    ui = os.path.join(out_dir, "studio", "studio_ui")
    render_svg(os.path.join(ui, "alarm", "clock.png"), 260, 310, CLOCK, stamp)
    render_svg(os.path.join(ui, "alarm", "bell.png"), 120, 80, BELL, stamp)
    render_svg(os.path.join(ui, "make", "table.png"), 720, 230, TABLE, stamp)
    render_svg(os.path.join(ui, "make", "popup.png"), 180, 620, POPUP, stamp)
    render_svg(os.path.join(out_dir, "content", "particle", "drop.png"), 24, 32, DROP, stamp)
    room(os.path.join(out_dir, "content", "bg", "bg_spa.jpg"), stamp)
