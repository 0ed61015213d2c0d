"""The four models of the reception: skeletons of a girl about 300 points tall, standing on the skeleton's origin,
each with her own hair style and colours. Animations: "02" idle (breathing, a slow head tilt, looped by the game)
and "01" greeting (a hop and a wave with the right arm, ending at rest).

Slots, in draw order: hair_back, legs, body, arm_l, arm_r, head, hair_front.
"""
import os

import skeletonkit
from skeletonkit import Part, write_skeleton

# model number: (skin, hair, dress, shoes, hair style)
MODELS = {
    1: ("#ffdcc0", "#f2c94c", "#ff6fa8", "#d94a86", "long"),
    2: ("#f6c8a4", "#8b4a22", "#6cbcff", "#3a78c2", "ponytail"),
    3: ("#a8694a", "#2b1b17", "#ffcf3f", "#d9902b", "curly"),
    4: ("#eab68c", "#c0392b", "#a77bff", "#6a46c9", "bun"),
}

EYES = "#3b2a4a"
CHEEK = "#ff8fab"
LIPS = "#c2185b"


def shade(colour, factor):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(c * factor))) for c in (r, g, b))


def head(skin, hair):
    dark = shade(hair, 0.7)
    return (f'<rect x="40" y="86" width="20" height="26" fill="{shade(skin, 0.9)}"/>'
            f'<circle cx="50" cy="52" r="46" fill="{skin}"/>'
            f'<ellipse cx="34" cy="56" rx="6.5" ry="8.5" fill="{EYES}"/>'
            f'<ellipse cx="66" cy="56" rx="6.5" ry="8.5" fill="{EYES}"/>'
            '<circle cx="36.5" cy="52.5" r="2.6" fill="#ffffff"/><circle cx="68.5" cy="52.5" r="2.6" fill="#ffffff"/>'
            f'<path d="M 25 41 Q 33 35 42 40 M 58 40 Q 67 35 75 41" stroke="{dark}" stroke-width="3" fill="none" '
            'stroke-linecap="round"/>'
            f'<ellipse cx="24" cy="71" rx="7" ry="4" fill="{CHEEK}" opacity="0.6"/>'
            f'<ellipse cx="76" cy="71" rx="7" ry="4" fill="{CHEEK}" opacity="0.6"/>'
            f'<path d="M 40 76 Q 50 87 60 76" stroke="{LIPS}" stroke-width="3.5" fill="none" stroke-linecap="round"/>')


def hair_front(hair):
    return (f'<path d="M 6 52 C 4 10 40 0 56 2 C 72 0 108 10 106 52 Q 92 30 76 38 Q 62 22 48 36 '
            f'Q 30 24 6 52 Z" fill="{hair}"/>'
            f'<path d="M 30 16 Q 46 8 60 10" stroke="{shade(hair, 1.25)}" stroke-width="4" fill="none" '
            'stroke-linecap="round"/>')


def hair_back(hair, style):
    dark = shade(hair, 0.8)
    if style == "long":
        return (f'<path d="M 12 80 A 53 53 0 0 1 118 80 L 126 166 Q 65 178 4 166 Z" fill="{hair}"/>'
                f'<path d="M 26 100 Q 30 140 22 166 M 104 100 Q 100 140 108 166" stroke="{dark}" '
                'stroke-width="5" fill="none"/>')
    if style == "ponytail":
        return (f'<path d="M 108 64 Q 134 90 122 168 Q 106 140 100 96 Z" fill="{dark}"/>'
                f'<path d="M 14 80 A 51 51 0 0 1 116 80 L 118 112 L 12 112 Z" fill="{hair}"/>'
                '<circle cx="110" cy="64" r="8" fill="#ff6fa8"/>')
    if style == "curly":
        puffs = [(65, 34, 40), (30, 56, 28), (100, 56, 28), (18, 92, 22), (112, 92, 22), (20, 128, 20),
                 (110, 128, 20), (28, 158, 16), (102, 158, 16), (65, 70, 46)]
        return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{hair}"/>' for x, y, r in puffs)
    # bun
    return (f'<circle cx="65" cy="20" r="20" fill="{hair}"/>'
            f'<path d="M 14 82 A 51 51 0 0 1 116 82 L 116 116 Q 65 126 14 116 Z" fill="{hair}"/>'
            f'<rect x="50" y="34" width="30" height="7" rx="3" fill="{shade(hair, 1.4)}"/>')


def body(dress):
    trim = shade(dress, 0.75)
    return (f'<circle cx="32" cy="12" r="14" fill="{dress}"/><circle cx="92" cy="12" r="14" fill="{dress}"/>'
            f'<path d="M 34 0 L 90 0 L 88 42 L 122 112 L 2 112 L 36 42 Z" fill="{dress}"/>'
            '<path d="M 48 0 Q 62 14 76 0 Z" fill="#ffffff" opacity="0.75"/>'
            f'<rect x="34" y="38" width="56" height="9" rx="4" fill="{trim}"/>'
            '<circle cx="62" cy="42" r="6" fill="#ffe27a"/>'
            f'<path d="M 2 112 Q 17 100 32 112 Q 47 100 62 112 Q 77 100 92 112 Q 107 100 122 112" '
            f'stroke="{trim}" stroke-width="4" fill="none"/>'
            '<circle cx="40" cy="78" r="4" fill="#ffffff" opacity="0.8"/>'
            '<circle cx="62" cy="92" r="4" fill="#ffffff" opacity="0.8"/>'
            '<circle cx="84" cy="78" r="4" fill="#ffffff" opacity="0.8"/>')


def arm(skin, dress):
    return (f'<rect x="6" y="4" width="12" height="80" rx="6" fill="{skin}"/>'
            f'<circle cx="12" cy="83" r="8" fill="{skin}"/>'
            f'<rect x="3" y="0" width="18" height="16" rx="6" fill="{dress}"/>')


def legs(skin, shoes):
    return (f'<rect x="10" y="0" width="12" height="60" fill="{skin}"/>'
            f'<rect x="28" y="0" width="12" height="60" fill="{skin}"/>'
            f'<ellipse cx="14" cy="63" rx="12" ry="7" fill="{shoes}"/>'
            f'<ellipse cx="36" cy="63" rx="12" ry="7" fill="{shoes}"/>')


BONES = [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 70},
    {"name": "head", "parent": "hip", "y": 105},
    {"name": "arm_l", "parent": "hip", "x": -38, "y": 92},
    {"name": "arm_r", "parent": "hip", "x": 38, "y": 92},
]


def keys(kind, frames):
    if kind == "rotate":
        return [{"time": t, "angle": a} for t, a in frames]
    return [{"time": t, "x": x, "y": y} for t, x, y in frames]


ANIMATIONS = {
    "02": {"bones": {
        "hip": {"translate": keys("translate", [(0, 0, 0), (1, 0, 3), (2, 0, 0)])},
        "head": {"rotate": keys("rotate", [(0, 0), (0.5, 3), (1.5, -3), (2, 0)])},
        "arm_l": {"rotate": keys("rotate", [(0, 0), (1, -5), (2, 0)])},
        "arm_r": {"rotate": keys("rotate", [(0, 0), (1, 5), (2, 0)])},
    }},
    "01": {"bones": {
        "hip": {"translate": keys("translate", [(0, 0, 0), (0.2, 0, 16), (0.4, 0, 0), (1.6, 0, 0)])},
        "head": {"rotate": keys("rotate", [(0, 0), (0.3, -8), (1.2, -8), (1.6, 0)])},
        "arm_l": {"rotate": keys("rotate", [(0, 0), (0.3, -20), (1.3, -20), (1.6, 0)])},
        "arm_r": {"rotate": keys("rotate", [(0, 0), (0.25, 150), (0.45, 118), (0.65, 150), (0.85, 118),
                                            (1.05, 150), (1.6, 0)])},
    }},
}


def parts(skin, hair, dress, shoes, style):
    return [
        Part("hair_back", 130, 176, "head", y=38, svg=hair_back(hair, style)),
        Part("legs", 50, 70, "hip", y=-35, svg=legs(skin, shoes)),
        Part("body", 124, 112, "hip", y=50, svg=body(dress)),
        Part("arm_l", 24, 92, "arm_l", y=-40, svg=arm(skin, dress)),
        Part("arm_r", 24, 92, "arm_r", y=-40, svg=arm(skin, dress)),
        Part("head", 100, 112, "head", y=48, svg=head(skin, hair)),
        Part("hair_front", 112, 56, "head", y=78, svg=hair_front(hair)),
    ]


def generate(out_dir):
    stamp = max(os.path.getmtime(__file__), os.path.getmtime(skeletonkit.__file__))
    for number, look in MODELS.items():
        folder = os.path.join(out_dir, "animation", "reception", f"model_{number}")
        write_skeleton(folder, parts(*look), BONES, ANIMATIONS, stamp)
