"""The launch animation: 49 frames of the studio's logo on white ("content/launcher/1.png" to "49.png").

A pink comb badge springs up (frames 1 to 14), the studio's name writes itself in letter by letter (10 to 34),
then the line below fades in and sparkles turn around the badge (30 to 49). Frame 1 is a small dot of the badge,
frame 49 the whole logo. Each frame is an SVG drawing turned into a PNG; frames are redrawn only when this file
is newer than them.
"""
import math
import os
import subprocess
import tempfile

FRAMES = 49
WIDTH, HEIGHT = 480, 360
NAME = "BRIMVALE"


def spring(t):
    """0 to 1 with an overshoot, for t in 0..1."""
    if t <= 0:
        return 0.0
    if t >= 1:
        return 1.0
    return 1 - math.cos(t * math.pi * 2.5) * math.exp(-4.5 * t)


def clamp(t):
    return max(0.0, min(1.0, t))


def badge(scale):
    comb = "".join(
        f'<rect x="{-42 + i * 12}" y="4" width="7" height="30" rx="3" fill="#ffffff"/>' for i in range(8))
    return (
        f'<g transform="translate(240 120) scale({scale:.4f})">'
        '<circle r="78" fill="#d94c8a"/>'
        '<circle r="70" fill="#ff7eb6" stroke="#ffffff" stroke-width="6"/>'
        '<rect x="-50" y="-22" width="100" height="30" rx="12" fill="#ffffff"/>'
        f"{comb}"
        '<circle cx="30" cy="-38" r="9" fill="#ffe066"/>'
        "</g>")


def letters(shown):
    parts = []
    for i, letter in enumerate(NAME[:shown]):
        x = 240 + (i - (len(NAME) - 1) / 2) * 46
        parts.append(f'<text x="{x:.1f}" y="268" text-anchor="middle" font-family="DejaVu Sans" '
                     f'font-weight="bold" font-size="52" fill="#7a2b5c">{letter}</text>')
    return "".join(parts)


def subtitle(opacity):
    return (f'<text x="240" y="318" text-anchor="middle" font-family="DejaVu Sans" font-size="28" '
            f'letter-spacing="10" fill="#d94c8a" opacity="{opacity:.3f}">GAMES</text>')


def sparkles(turn, opacity):
    parts = []
    for i in range(6):
        a = turn + i * math.pi / 3
        x, y = 240 + 112 * math.cos(a), 120 + 100 * math.sin(a)
        parts.append(f'<path d="M{x:.1f} {y - 12:.1f} L{x + 4:.1f} {y - 4:.1f} L{x + 12:.1f} {y:.1f} '
                     f'L{x + 4:.1f} {y + 4:.1f} L{x:.1f} {y + 12:.1f} L{x - 4:.1f} {y + 4:.1f} '
                     f'L{x - 12:.1f} {y:.1f} L{x - 4:.1f} {y - 4:.1f} Z" fill="#ffc83d" '
                     f'opacity="{opacity:.3f}"/>')
    return "".join(parts)


def frame_svg(n):
    """Frame n of 1..FRAMES."""
    scale = max(0.12, spring((n - 1) / 13))
    shown = int(clamp((n - 10) / 24) * len(NAME) + 0.999) if n >= 10 else 0
    late = clamp((n - 30) / 19)
    body = badge(scale) + letters(shown) + subtitle(late) + (sparkles(late * math.pi, late) if late > 0 else "")
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}">{body}</svg>'


def generate(out_dir):
    folder = os.path.join(out_dir, "content", "launcher")
    os.makedirs(folder, exist_ok=True)
    stamp = os.path.getmtime(__file__)
    with tempfile.TemporaryDirectory() as scratch:
        for n in range(1, FRAMES + 1):
            target = os.path.join(folder, f"{n}.png")
            if os.path.exists(target) and os.path.getmtime(target) >= stamp:
                continue
            source = os.path.join(scratch, f"{n}.svg")
            with open(source, "w") as f:
                f.write(frame_svg(n))
            subprocess.run(["rsvg-convert", "--format", "png", "--output", target, source], check=True)
