"""The five buildings of the map town, one skeleton each under animation/map/<name>/: a house about 330 points
wide and 390 tall standing on the skeleton's origin, a name board over the door and an emblem on the roof.
Animation "animation" (looped by the game): the board swells gently and the emblem rocks.

Slots, in draw order: house, board, emblem.
"""
import os

import skeletonkit
from skeletonkit import Part, write_skeleton

HOUSE_W, HOUSE_H = 320, 300
FONT = 'font-family="DejaVu Sans" font-weight="bold"'

# folder: (wall, roof, trim, roof kind, board text, emblem kind)
BUILDINGS = {
    "hairSpa": ("#bdf0ea", "#2aa79b", "#ffffff", "dome", "Hair Spa", "drop"),
    "hairStyle": ("#ffd3e6", "#e2478c", "#ffffff", "gable", "Hair Style", "scissors"),
    "hairDye": ("#e5d6ff", "#7b4fd6", "#ffe27a", "gable", "Hair Dye", "palette"),
    "tiaraMake": ("#fff0b8", "#e0a421", "#ffffff", "castle", "Tiara", "crown"),
    "makeUp": ("#ffd9cf", "#e4574a", "#ffffff", "flat", "Make-up", "lipstick"),
}


def roof(kind, colour, trim):
    if kind == "dome":
        return (f'<path d="M 20 130 A 140 118 0 0 1 300 130 Z" fill="{colour}"/>'
                f'<path d="M 20 130 L 300 130" stroke="{trim}" stroke-width="8"/>')
    if kind == "castle":
        teeth = "".join(f'<rect x="{x}" y="86" width="34" height="30" fill="{colour}"/>' for x in range(10, 300, 62))
        return (teeth + f'<rect x="6" y="112" width="308" height="22" fill="{colour}"/>'
                f'<rect x="0" y="40" width="44" height="94" fill="{colour}"/>'
                f'<rect x="276" y="40" width="44" height="94" fill="{colour}"/>'
                f'<path d="M 0 40 L 22 6 L 44 40 Z M 276 40 L 298 6 L 320 40 Z" fill="{trim}"/>')
    if kind == "flat":
        stripes = "".join(f'<rect x="{x}" y="94" width="26" height="40" fill="{colour if i % 2 == 0 else trim}"/>'
                          for i, x in enumerate(range(4, 316, 26)))
        return (f'<rect x="14" y="70" width="292" height="26" fill="{colour}"/>' + stripes +
                f'<path d="M 4 134 Q 17 146 30 134 Q 43 146 56 134 Q 69 146 82 134 Q 95 146 108 134 Q 121 146 '
                f'134 134 Q 147 146 160 134 Q 173 146 186 134 Q 199 146 212 134 Q 225 146 238 134 Q 251 146 264 '
                f'134 Q 277 146 290 134 Q 303 146 316 134" fill="{colour}"/>')
    return (f'<path d="M 0 134 L 160 16 L 320 134 Z" fill="{colour}"/>'
            f'<path d="M 0 134 L 160 16 L 320 134" stroke="{trim}" stroke-width="8" fill="none"/>'
            f'<circle cx="160" cy="84" r="20" fill="{trim}"/>')


def house(wall, roof_colour, trim, kind):
    walls = f'<rect x="20" y="130" width="280" height="170" fill="{wall}"/>'
    base = '<rect x="14" y="286" width="292" height="14" fill="#c9b8a6"/>'
    windows = "".join(
        f'<rect x="{x}" y="190" width="56" height="56" rx="6" fill="#8fd3ff" stroke="{trim}" stroke-width="6"/>'
        f'<path d="M {x + 28} 190 L {x + 28} 246 M {x} 218 L {x + 56} 218" stroke="{trim}" stroke-width="4"/>'
        for x in (38, 226))
    door = (f'<path d="M 130 300 L 130 246 A 30 30 0 0 1 190 246 L 190 300 Z" fill="{roof_colour}"/>'
            '<circle cx="180" cy="266" r="5" fill="#ffe27a"/>')
    flowers = "".join(f'<circle cx="{x}" cy="282" r="7" fill="{c}"/>'
                      for x, c in ((48, "#ff6fa8"), (66, "#ffe27a"), (84, "#ff6fa8"), (236, "#ffe27a"),
                                   (254, "#ff6fa8"), (272, "#ffe27a")))
    return walls + base + roof(kind, roof_colour, trim) + windows + door + flowers


def board(text, colour, trim):
    return (f'<rect x="3" y="3" width="194" height="54" rx="14" fill="{colour}" stroke="{trim}" stroke-width="5"/>'
            f'<text x="100" y="39" text-anchor="middle" font-size="25" {FONT} fill="#ffffff">{text}</text>')


def emblem(kind, colour):
    if kind == "drop":
        return (f'<path d="M 40 6 C 58 34 68 46 68 56 A 28 22 0 0 1 12 56 C 12 46 22 34 40 6 Z" fill="#5ec8ff"/>'
                '<circle cx="30" cy="54" r="6" fill="#ffffff" opacity="0.8"/>')
    if kind == "scissors":
        return ('<path d="M 18 10 L 56 56 M 62 10 L 24 56" stroke="#8a8fa0" stroke-width="8" stroke-linecap="round"/>'
                f'<circle cx="20" cy="62" r="12" fill="none" stroke="{colour}" stroke-width="7"/>'
                f'<circle cx="60" cy="62" r="12" fill="none" stroke="{colour}" stroke-width="7"/>')
    if kind == "palette":
        blobs = "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{c}"/>'
                        for x, y, c in ((24, 30, "#ff4d6d"), (40, 22, "#ffd23f"), (56, 30, "#3bceac"),
                                        (58, 48, "#5e60ce")))
        return ('<path d="M 40 8 C 70 8 78 34 70 52 C 64 64 52 56 46 64 C 40 74 8 70 6 44 C 4 22 20 8 40 8 Z" '
                'fill="#fff4e0" stroke="#c9a27e" stroke-width="3"/>' + blobs)
    if kind == "crown":
        return ('<path d="M 6 66 L 10 22 L 26 44 L 40 10 L 54 44 L 70 22 L 74 66 Z" fill="#ffd23f" '
                'stroke="#e0a421" stroke-width="3"/>'
                '<circle cx="40" cy="52" r="7" fill="#ff4d8d"/><circle cx="20" cy="56" r="5" fill="#5ec8ff"/>'
                '<circle cx="60" cy="56" r="5" fill="#5ec8ff"/>')
    return ('<rect x="26" y="40" width="28" height="34" rx="4" fill="#ffd23f"/>'
            f'<path d="M 30 40 L 30 16 L 50 6 L 50 40 Z" fill="{colour}"/>')


# Where the emblem stands: on the top of each kind of roof.
EMBLEM_BASE = {"gable": 272, "dome": 278, "castle": 212, "flat": 226}


def bones(kind):
    return [
        {"name": "root"},
        {"name": "house", "parent": "root"},
        {"name": "board", "parent": "house", "y": 158},
        {"name": "emblem", "parent": "house", "y": EMBLEM_BASE[kind]},
    ]

ANIMATIONS = {
    "animation": {"bones": {
        "board": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 1.06, "y": 1.06},
                            {"time": 2, "x": 1, "y": 1}]},
        "emblem": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}, {"time": 1.5, "angle": -10},
                              {"time": 2, "angle": 0}],
                   "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 8},
                                 {"time": 2, "x": 0, "y": 0}]},
    }},
}


def parts(wall, roof_colour, trim, kind, text, emblem_kind):
    return [
        Part("house", HOUSE_W, HOUSE_H, "house", y=HOUSE_H / 2, svg=house(wall, roof_colour, trim, kind)),
        Part("board", 200, 60, "board", svg=board(text, roof_colour, trim)),
        Part("emblem", 80, 80, "emblem", y=40, svg=emblem(emblem_kind, roof_colour)),
    ]


def generate(out_dir):
    stamp = max(os.path.getmtime(__file__), os.path.getmtime(skeletonkit.__file__))
    for name, look in BUILDINGS.items():
        folder = os.path.join(out_dir, "animation", "map", name)
        write_skeleton(folder, parts(*look), bones(look[3]), ANIMATIONS, stamp)
