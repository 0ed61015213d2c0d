"""The tiara workshop: six tiara skeletons, their worked-over looks, jewels, tools, popup, room and sounds.

- "animation/crown/crown1..6/skeleton.*": one tiara each, on the skeleton's origin (its visual centre). Slots,
  back to front: "crown_drill" (the rough metal, drill image 1), "crown" (the finished gold), "crown_paint"
  (what the colour brushes paint), "chip", "crack", then the jewel sockets "stone_1".."stone_k" (STONES[t]).
  Every slot has its own region; the body slots share one quad size (BODY), so every look fits them.
- "content/crown/drill/crown<t>_2..4.png", "chip/chip<t>.png", "crack/crack<t>.png", "silver/<t>.png" and
  "color/1..3/<t>.png": the looks of tiara t, all BODY-sized.
- "content/crown/jewel/1..J.png" (socket-sized) and "jewel/icon/1..J.png" (the list's pictures), "notice.png".
- "content/crown/tools/*.png" and "brush.png": the shelf's drill, towel, crack brush, eraser, colour brushes.
- "studio/studio_ui/crown/popup_crown/popup_box.png", "crown1_3..crown6_3.png": the tiara chooser.
- "studio/studio_ui/crown/jewel_panel.png", "shelf.png": the jewel panel and the shelf board.
- "content/particle/sparkle.png": the texture of "particle/dress.plist".
- "content/bg/bg_tiara.jpg" and the tiara scene's voice lines and button sounds.
"""
import math
import os

import modelkit
from jpegwriter import write_jpeg
from modelkit import render_svg
from skeletonkit import Part, write_skeleton
from wavwriter import notes, tone, wav, write_if_changed

BODY = (300, 180)
STONE = 40
# Jewel sockets per tiara: the fewest and the most the scene handles, and some in between.
STONES = {1: 5, 2: 6, 3: 7, 4: 8, 5: 10, 6: 12}
JEWELS = ["#ff4f7b", "#4fb3ff", "#62d96b", "#ffd23f", "#b57bff", "#ff8f3f", "#3fe0d0", "#ffffff"]
PAINTS = {1: "#ff7fb8", 2: "#7fc8ff", 3: "#c59bff"}

C5, D5, E5, F5, G5, A5, B5 = 523, 587, 659, 698, 784, 880, 988
C6, D6, E6 = 1046, 1175, 1319

VOICES = {
    "sounds/tiara make/guide.mp3": [(G5, 0.12), (C6, 0.12), (E6, 0.24), (0, 0.06), (C6, 0.3)],
    "sounds/tiara make/tiara_choose.mp3": [(E5, 0.1), (G5, 0.1), (B5, 0.25)],
    "sounds/tiara make/well_done.mp3": [(C6, 0.12), (G5, 0.12), (C6, 0.3)],
    "sounds/tiara make/tiara_polish.mp3": [(D5, 0.12), (F5, 0.12), (A5, 0.25)],
    "sounds/tiara make/tiara_shinning.mp3": [(A5, 0.1), (C6, 0.1), (E6, 0.3)],
    "sounds/tiara make/better_than_ever.mp3": [(G5, 0.1), (A5, 0.1), (B5, 0.1), (D6, 0.3)],
    "sounds/tiara make/tiara_color.mp3": [(F5, 0.12), (A5, 0.12), (C6, 0.12), (F5, 0.25)],
    "sounds/tiara make/tiara_diamond.mp3": [(E6, 0.08), (C6, 0.08), (E6, 0.08), (C6, 0.25)],
    "sounds/tiara make/love_it.mp3": [(C6, 0.15), (A5, 0.3)],
    "sounds/tiara make/gorgeous.mp3": [(E5, 0.1), (A5, 0.1), (C6, 0.35)],
    "sounds/make/Great_choice.mp3": [(G5, 0.12), (B5, 0.12), (D6, 0.3)],
    "sounds/make/cool.mp3": [(D6, 0.1), (A5, 0.25)],
}
BEEPS = {
    "sounds/ui/magic.mp3": (880, 1760, 0.3),
    "sounds/ui/button1.mp3": (700, 1050, 0.1),
    "sounds/ui/button_shop_close.mp3": (1050, 520, 0.14),
}


def outline(t):
    """The tiara's silhouette in its BODY box (y down): a band with 3 to 5 peaks, pointed for tiaras 1 to 3 and
    rounded arches for 4 to 6, so that no two tiaras look alike."""
    w, h = BODY
    peaks = 3 + (t - 1) % 3
    band_top, base = h - 62, h - 8
    path = [f"M 10 {base}", f"L 10 {band_top}"]
    for i in range(peaks):
        left = 10 + (w - 20) * i / peaks
        right = 10 + (w - 20) * (i + 1) / peaks
        middle = (left + right) / 2
        tall = 18 if i in (0, peaks - 1) else 8
        if i == peaks // 2:
            tall = 2
        if t <= 3:
            path += [f"L {left + 6:.1f} {band_top - 10}", f"L {middle:.1f} {tall}", f"L {right - 6:.1f} {band_top - 10}"]
        else:
            path += [f"L {left + 4:.1f} {band_top - 6}",
                     f"C {left:.1f} {tall - 4} {right:.1f} {tall - 4} {right - 4:.1f} {band_top - 6}"]
    path += [f"L {w - 10} {band_top}", f"L {w - 10} {base}", "Z"]
    return " ".join(path)


def clipped(t, marks):
    """The marks, kept inside the tiara's silhouette."""
    return (f'<defs><clipPath id="body{t}"><path d="{outline(t)}"/></clipPath></defs>'
            f'<g clip-path="url(#body{t})">{marks}</g>')


def body(t, fill, stroke, extra=""):
    return (f'<path d="{outline(t)}" fill="{fill}" stroke="{stroke}" stroke-width="5" '
            f'stroke-linejoin="round"/>{clipped(t, extra) if extra else ""}')


def rough(t, stage):
    """Drill image `stage` (1 to 4): rough grey metal that gets smoother with each stage."""
    bumps = "".join(f'<circle cx="{20 + (i * 37) % 260}" cy="{40 + (i * 53) % 120}" r="{9 - 2 * stage}" '
                    f'fill="#6d6a72" opacity="0.7"/>' for i in range(24 - 5 * stage))
    grey = ["#8a8790", "#9c99a3", "#b0adb8", "#c4c1cc"][stage - 1]
    return body(t, grey, "#5e5b66", bumps)


def chips(t):
    return clipped(t, "".join(f'<path d="M {30 + i * 41 + t} {120 - (i % 3) * 14} l 12 -6 l 4 12 z" fill="#4c4953"/>'
                   for i in range(6)))


def cracks(t):
    lines = []
    for i in range(4):
        x = 45 + i * 70 + t * 3
        lines.append(f'<path d="M {x} 168 L {x + 10} 140 L {x - 6} 120 L {x + 8} 96" stroke="#3b2a4a" '
                     'stroke-width="4" fill="none" stroke-linecap="round"/>')
    return clipped(t, "".join(lines))


def stone_points(t):
    """Socket centres in skeleton space (origin at the body's centre, y up), along the band and up the peaks."""
    k = STONES[t]
    w, h = BODY
    points = []
    for i in range(k):
        a = math.pi * (i + 0.5) / k
        points.append((round(-(w / 2 - 40) * math.cos(a)), round(-40 + 70 * math.sin(a))))
    return points


def gem(colour, size):
    s = size
    return (f'<path d="M {s * .5} {s * .06} L {s * .94} {s * .4} L {s * .5} {s * .94} L {s * .06} {s * .4} Z" '
            f'fill="{colour}" stroke="#ffffff" stroke-width="{s / 14:.1f}" stroke-linejoin="round"/>'
            f'<path d="M {s * .3} {s * .36} L {s * .5} {s * .18} L {s * .62} {s * .34}" stroke="#ffffff" '
            f'stroke-width="{s / 18:.1f}" fill="none" opacity="0.8"/>')


def skeleton(out_dir, t, stamp):
    w, h = BODY
    parts = [
        Part("crown_drill", w, h, "root", svg=rough(t, 1)),
        Part("crown", w, h, "root", svg=body(t, "#ffd23f", "#d9902b")),
        Part("crown_paint", w, h, "root", svg=""),
        Part("chip", w, h, "root", svg=chips(t)),
        Part("crack", w, h, "root", svg=cracks(t)),
    ]
    for n, (x, y) in enumerate(stone_points(t), start=1):
        parts.append(Part(f"stone_{n}", STONE, STONE, "root", x=x, y=y,
                          svg=f'<circle cx="20" cy="20" r="14" fill="#7a7682" stroke="#ffffff" stroke-width="3"/>'))
    write_skeleton(os.path.join(out_dir, "animation", "crown", f"crown{t}"), parts, [{"name": "root"}], {},
                   stamp)


TOOLS = {
    "drill": ('<rect x="40" y="10" width="34" height="70" rx="10" fill="#5fb3e8" stroke="#ffffff" stroke-width="4"/>'
              '<path d="M 48 80 L 66 80 L 57 124 Z" fill="#c7d3dc" stroke="#8fa3b3" stroke-width="3"/>'),
    "towel": ('<rect x="12" y="30" width="86" height="76" rx="14" fill="#b8f0ff" stroke="#ffffff" stroke-width="4"/>'
              '<path d="M 12 58 L 98 58 M 12 82 L 98 82" stroke="#ffffff" stroke-width="5" opacity="0.7"/>'),
    "crack_brush": ('<rect x="48" y="8" width="14" height="80" rx="6" fill="#d9902b"/>'
                    '<path d="M 36 88 L 74 88 L 70 124 L 40 124 Z" fill="#fff2a8" stroke="#d9902b" stroke-width="3"/>'),
    "eraser": '<rect x="22" y="40" width="66" height="50" rx="10" fill="#ffb0c8" stroke="#ffffff" stroke-width="4"/>',
}


def paint_brush(colour):
    return ('<rect x="48" y="8" width="14" height="84" rx="6" fill="#8a6a4a"/>'
            f'<path d="M 40 90 Q 55 80 70 90 L 62 126 Q 55 132 48 126 Z" fill="{colour}" stroke="#ffffff" '
            'stroke-width="3"/>')


def crown_icon(t):
    # The chooser's button: the finished tiara, shrunk into the button's face.
    return ('<rect x="3" y="3" width="124" height="90" rx="18" fill="#fff5fb" stroke="#ff9ec4" stroke-width="5"/>'
            f'<g transform="translate(15,18) scale(0.333)">{body(t, "#ffd23f", "#d9902b")}</g>')


def room(path, stamp, width=720, height=1140):
    if os.path.exists(path) and os.path.getmtime(path) >= stamp:
        return
    top, bottom = (236, 214, 255), (255, 222, 238)
    rows = []
    for y in range(height):
        t = y / height
        wall = bytes(int(a + (b - a) * t) for a, b in zip(top, bottom))
        row = bytearray(wall * width)
        # Diagonal sparkles on the wallpaper.
        for x in range((y * 7) % 90, width, 90):
            if (x + y) % 180 < 4:
                row[3 * x:3 * x + 3] = b"\xff\xff\xff"
        rows.append(bytes(row))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_jpeg(path, width, height, rows)


def generate(out_dir):
    stamp = max(os.path.getmtime(__file__), os.path.getmtime(modelkit.__file__))
    for name, sequence in VOICES.items():
        write_if_changed(os.path.join(out_dir, name), wav(notes(sequence)))
    for name, (start, end, seconds) in BEEPS.items():
        write_if_changed(os.path.join(out_dir, name), wav(tone(start, end, seconds)))

    crown = os.path.join(out_dir, "content", "crown")
    w, h = BODY
    for t in range(1, 7):
        skeleton(out_dir, t, stamp)
        for stage in (2, 3, 4):
            render_svg(os.path.join(crown, "drill", f"crown{t}_{stage}.png"), w, h, rough(t, stage), stamp)
        render_svg(os.path.join(crown, "chip", f"chip{t}.png"), w, h, chips(t), stamp)
        render_svg(os.path.join(crown, "crack", f"crack{t}.png"), w, h, cracks(t), stamp)
        render_svg(os.path.join(crown, "silver", f"{t}.png"), w, h, body(t, "#e4e8f0", "#9aa3b5"), stamp)
        for k, colour in PAINTS.items():
            render_svg(os.path.join(crown, "color", str(k), f"{t}.png"), w, h, body(t, colour, "#ffffff"), stamp)
        render_svg(os.path.join(out_dir, "studio", "studio_ui", "crown", "popup_crown", f"crown{t}_3.png"), 130,
                   96, crown_icon(t), stamp)
    for n, colour in enumerate(JEWELS, start=1):
        render_svg(os.path.join(crown, "jewel", f"{n}.png"), STONE, STONE, gem(colour, STONE), stamp)
        render_svg(os.path.join(crown, "jewel", "icon", f"{n}.png"), 90, 90,
                   '<circle cx="45" cy="45" r="42" fill="#ffffff" fill-opacity="0.6"/>'
                   f'<g transform="translate(15,15)">{gem(colour, 60)}</g>', stamp)
    render_svg(os.path.join(crown, "notice.png"), 50, 50,
               '<circle cx="25" cy="25" r="20" fill="none" stroke="#ffffff" stroke-width="5"/>'
               '<circle cx="25" cy="25" r="8" fill="#ffe36f"/>', stamp)
    for name, svg in TOOLS.items():
        render_svg(os.path.join(crown, "tools", name + ".png"), 110, 130, svg, stamp)
    for k, colour in PAINTS.items():
        render_svg(os.path.join(crown, "tools", f"brush{k}.png"), 110, 130, paint_brush(colour), stamp)
    render_svg(os.path.join(crown, "brush.png"), 40, 40,
               '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
               '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>'
               '<circle cx="20" cy="20" r="20" fill="url(#g)"/>', stamp)

    ui = os.path.join(out_dir, "studio", "studio_ui", "crown")
    render_svg(os.path.join(ui, "popup_crown", "popup_box.png"), 610, 340,
               '<rect x="5" y="5" width="600" height="330" rx="34" fill="#ffffff" fill-opacity="0.95" '
               'stroke="#c59bff" stroke-width="10"/>', stamp)
    render_svg(os.path.join(ui, "jewel_panel.png"), 620, 170,
               '<rect x="4" y="4" width="612" height="162" rx="30" fill="#fff5fb" fill-opacity="0.95" '
               'stroke="#ff9ec4" stroke-width="8"/>', stamp)
    render_svg(os.path.join(ui, "shelf.png"), 720, 230,
               '<rect x="0" y="20" width="720" height="210" fill="#efe3ff"/>'
               '<rect x="0" y="10" width="720" height="20" rx="8" fill="#c59bff"/>', stamp)
    render_svg(os.path.join(out_dir, "content", "particle", "sparkle.png"), 24, 24,
               '<path d="M 12 0 L 15 9 L 24 12 L 15 15 L 12 24 L 9 15 L 0 12 L 9 9 Z" fill="#ffffff"/>', stamp)
    room(os.path.join(out_dir, "content", "bg", "bg_tiara.jpg"), stamp)
