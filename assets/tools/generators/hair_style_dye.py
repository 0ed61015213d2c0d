"""The hair style and hair dye pictures, their tools, tables' icons, room and sounds.

Every picture shown in a hair-piece slot has that slot's pixel size (modelkit.PIECES), whatever its style,
length or colour: a shorter piece has more transparent rows at the bottom. Fixed hairdos have the "hair"
slot's size.

- "content/hair/module_style/5_ piece/zhifa<s>_<n>_<l>.png" (straight styles 1..3) and "juanfa<s>_<n>_<l>.png"
  (curl sizes 1..3) for pieces n = 1..5 and lengths l = 1..3 (1 the longest); the curls of size 3 and length 1
  are the model's default hair, drawn by hair_model.py.
- The same 90 pieces under "content/hair/module_dye/gradeColor/<c>/" (two-colour gradients) and
  "content/hair/module_dye/colorful/<c>/" (multicolour bands), c = 1..3, each with "fix_<f>.png".
- "content/hair/module_dye/pickColor/piece/..." (90) and "pickColor/fix/fix_<f>.png": light streaks that the
  pick colours recolour; the straight ones double as the straight pieces' highlight.
- "content/hair/module_style/5_piece_light/juanfa<s>_<n>_<l>.png" (45): the shine of curled pieces.
- "content/hair/module_style/<target>/juanfa3_<n>_1.png" for the dye table's four target paths: the piece
  chooser first reads its masks under its row's target path, before the dye scene hands it the pieces shown.
- "content/hair/module_style/fixed_hair/<f>.png" and "fixed_hair_light/<f>.png", f = 1..3.
- Icons: fixed_hair (3), gradeColor (3), colorful (3), pureColor (6), pickColor (6); exactly six for the
  two colour tables.
- Tools of both shelves, "content/bg/hair_bg.jpg", and the two scenes' sounds.
"""
import os
import sys
from concurrent.futures import ThreadPoolExecutor

import modelkit
from jpegwriter import write_jpeg
from modelkit import SIZE, image_point, render_svg
from wavwriter import notes, tone, wav, write_if_changed

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hair_model  # noqa: E402  (the default curls and the fixed hair's outline)

BROWN = "#8b4a22"
# What the pick colours recolour.
LIGHT = "#e8b27a"
DARK = "#000000"
STYLE = os.path.join("content", "hair", "module_style")
DYE = os.path.join("content", "hair", "module_dye")
# The target paths of the dye table's rows that the piece chooser serves.
DYE_TARGETS = ("pureColor", "gradeColor", "colorful", "pickColor")
FIXED = (1, 2, 3)
SETS = (1, 2, 3)
GRADES = {1: ("#ffd36e", "#ff5f8f"), 2: ("#6fd6ff", "#8a4dff"), 3: ("#5b2e14", "#ff9a3c")}
BANDS = {1: ("#ff5f8f", "#ffd36e", "#6fd6a0", "#6fb6ff"), 2: ("#a56bff", "#ff7ad1", "#ffffff", "#7ad3ff"),
         3: ("#ff6a3c", "#ffe14d", "#ff6a3c", "#ffe14d")}
# Swatches of the six pure and six pick colours (what the recolouring gives the brown hair, roughly).
PURE = ("#d8a05a", "#e0483d", "#ff7ac0", "#7a5cff", "#3f8cff", "#2e2a2a")
PICK = ("#ffe36b", "#ff8a3d", "#ff5fa2", "#b56bff", "#4fc3ff", "#5fe08a")


def keep(length):
    """The part of a piece's height that a length keeps, from the top."""
    return 1 - (length - 1) / 3


def paint_defs(key, paint):
    """A gradient the whole picture shares, or none for a plain colour; returns (defs, fill)."""
    if paint is None:
        return "", BROWN
    kind, colours = paint
    if kind == "grade":
        stops = f'<stop offset="0" stop-color="{colours[0]}"/><stop offset="1" stop-color="{colours[1]}"/>'
        return f'<linearGradient id="p{key}" x1="0" y1="0" x2="0" y2="1">{stops}</linearGradient>', f"url(#p{key})"
    step = 1 / len(colours)
    stops = "".join(f'<stop offset="{i * step:.3f}" stop-color="{c}"/><stop offset="{(i + 1) * step:.3f}" '
                    f'stop-color="{c}"/>' for i, c in enumerate(colours))
    return f'<linearGradient id="p{key}" x1="0" y1="0" x2="1" y2="0">{stops}</linearGradient>', f"url(#p{key})"


def face_mask(slot, key):
    """Everything but the face and the neck."""
    w, h = SIZE[slot]
    (fx, fy), (rx, ry) = modelkit.FACE_CENTRE, modelkit.FACE_RADII
    cx, cy = image_point(slot, fx, fy - 15)
    return (f'<mask id="m{key}" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
            f'<rect width="{w}" height="{h}" fill="#ffffff"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx - 6}" ry="{ry - 5}" fill="#000000"/>'
            f'<rect x="{cx - rx + 6}" y="{cy}" width="{2 * (rx - 6)}" height="{h}" fill="#000000"/></mask>')


def straight(n, style, fill):
    """A smooth lock over the piece with strands; style 2 sweeps its tips aside, style 3 has a blunt edge."""
    slot = f"juanfa3_{n}_1"
    w, h = SIZE[slot]
    tip = {1: 18, 2: 30, 3: 2}[style]
    sway = (-1 if n in (1, 2) else 1) * (14 if style == 2 else 0)
    outline = (f'M 4 0 L {w - 4} 0 L {w - 4} {h - tip} Q {w / 2 + sway} {h + tip * 0.2} 4 {h - tip} Z')
    strands = "".join(f'<path d="M {x} 2 Q {x + sway * 0.6} {h * 0.6} {x + sway} {h - 6}" stroke="{DARK}" '
                      f'stroke-opacity="0.22" stroke-width="{3 if style == 1 else 5}" fill="none"/>'
                      for x in range(14, w - 8, 18 if style != 3 else 12))
    return f'<path d="{outline}" fill="{fill}"/>{strands}'


def curl_blobs(n, radius):
    """Curls of one size tiling the piece."""
    slot = f"juanfa3_{n}_1"
    w, h = SIZE[slot]
    out = []
    row = 0
    y = radius
    while y < h + radius * 0.5:
        x = radius + (radius if row % 2 else 0) * 0.9
        while x < w:
            out.append((x, y))
            x += radius * 1.8
        y += radius * 1.6
        row += 1
    return out


def curled(n, size, fill):
    if size == 3:
        # The default hair's own curls, painted.
        return hair_model.piece(n).replace(f'fill="{hair_model.CURLS}"', f'fill="{fill}"')
    radius = {1: 12, 2: 17}[size]
    return "".join(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{radius}" fill="{fill}" stroke="{DARK}" '
                   f'stroke-opacity="0.3" stroke-width="3"/>' for x, y in curl_blobs(n, radius))


def piece_svg(form, size, n, length, paint=None, layer="hair"):
    """One piece picture: `form` "zhifa" or "juanfa", `layer` "hair", "pick" (light streaks) or "light"."""
    slot = f"juanfa3_{n}_1"
    w, h = SIZE[slot]
    key = f"{form}{size}{n}{length}{layer}"
    defs, fill = paint_defs(key, paint)
    hair = straight(n, size, fill) if form == "zhifa" else curled(n, size, fill)
    kept = h * keep(length)
    clip = f'<clipPath id="c{key}"><rect x="0" y="0" width="{w}" height="{kept:.1f}"/></clipPath>'
    if layer == "pick":
        streaks = "".join(f'<rect x="{x}" y="0" width="9" height="{h}" fill="#ffffff"/>' for x in range(8, w, 22))
        inner = (f'<mask id="s{key}" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">{streaks}'
                 f'</mask><g mask="url(#s{key})">{hair.replace(fill, LIGHT)}</g>')
    elif layer == "light":
        # Shine arcs wherever the piece has hair.
        arcs = "".join(f'<path d="M {x - 7:.1f} {y - 4:.1f} a 9 9 0 0 1 14 0" stroke="#ffffff" '
                       'stroke-width="4" stroke-opacity="0.85" fill="none"/>' for x, y in curl_blobs(n, 15))
        inner = (f'<mask id="h{key}" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
                 f'{hair.replace(fill, "#ffffff")}</mask><g mask="url(#h{key})">{arcs}</g>')
    else:
        inner = hair
    return (f'<defs>{defs}{face_mask(slot, key)}{clip}</defs>'
            f'<g mask="url(#m{key})" clip-path="url(#c{key})">{inner}</g>')


def fixed_svg(f, paint=None, layer="hair"):
    key = f"fix{f}{layer}"
    defs, fill = paint_defs(key, paint)
    s = "hair"
    if f == 1:
        inner = "".join(f'<path d="M {hair_model.pt(s, x, 640)} L {hair_model.pt(s, x * 1.02, 200)}" '
                        'stroke="#000000" stroke-opacity="0.2" stroke-width="4" fill="none"/>'
                        for x in range(-170, 171, 20))
        shape = hair_model.hair_shape(s, key, fill, inner=inner)
    elif f == 2:
        inner = "".join(f'<circle cx="{image_point(s, x, y)[0]}" cy="{image_point(s, x, y)[1]}" r="16" '
                        'fill="none" stroke="#000000" stroke-opacity="0.25" stroke-width="3"/>'
                        for x in range(-160, 161, 40) for y in range(220, 660, 50))
        shape = hair_model.hair_shape(s, key, fill, 14, inner=inner)
    else:
        inner = ("".join(f'<path d="M {hair_model.pt(s, x, 650)} Q {hair_model.pt(s, x * 1.2, 500)} '
                           f'{hair_model.pt(s, x, 330)}" stroke="#000000" stroke-opacity="0.2" stroke-width="6" '
                           'fill="none"/>' for x in (-150, -110, -70, 70, 110, 150)))
        shape = hair_model.hair_shape(s, key, fill, 6, inner=inner)
    if layer == "pick":
        w, h = SIZE[s]
        streaks = "".join(f'<rect x="{x}" y="0" width="12" height="{h}" fill="#ffffff"/>' for x in range(6, w, 30))
        return (f'<defs><mask id="s{key}" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
                f'{streaks}</mask></defs><g mask="url(#s{key})">{shape.replace(fill, LIGHT)}</g>')
    if layer == "light":
        return "".join(f'<path d="M {hair_model.pt(s, x, 600)} Q {hair_model.pt(s, x * 1.15, 450)} '
                       f'{hair_model.pt(s, x * 0.9, 260)}" stroke="#ffffff" stroke-opacity="0.7" stroke-width="8" '
                       'fill="none" stroke-linecap="round"/>' for x in (-150, -125, 125, 150))
    return f"<defs>{defs}</defs>{shape}"


def swatch(colour, ring="#ffffff"):
    return (f'<circle cx="50" cy="50" r="42" fill="{colour}" stroke="{ring}" stroke-width="6"/>'
            '<circle cx="36" cy="36" r="10" fill="#ffffff" opacity="0.5"/>')


def bands_swatch(key, paint):
    defs, fill = paint_defs(key, paint)
    return f'<defs>{defs}</defs><rect x="8" y="8" width="84" height="84" rx="20" fill="{fill}" stroke="#ffffff" ' \
           'stroke-width="6"/>'


def bottle(colour, label="#ffffff"):
    return (f'<rect x="30" y="8" width="40" height="22" rx="6" fill="#ffffff" stroke="{colour}" stroke-width="4"/>'
            f'<rect x="16" y="28" width="68" height="96" rx="18" fill="{colour}" stroke="#ffffff" stroke-width="5"/>'
            f'<rect x="28" y="56" width="44" height="36" rx="8" fill="{label}" opacity="0.8"/>')


def scissors():
    return ('<circle cx="30" cy="96" r="16" fill="none" stroke="#ff5f8f" stroke-width="8"/>'
            '<circle cx="70" cy="96" r="16" fill="none" stroke="#ff5f8f" stroke-width="8"/>'
            '<path d="M 36 82 L 62 10 M 64 82 L 38 10" stroke="#b9c4cc" stroke-width="9" stroke-linecap="round"/>')


def iron(colour, curl):
    barrel = ('<rect x="38" y="6" width="24" height="80" rx="12" fill="#d9dde3" stroke="{c}" stroke-width="4"/>'
              if curl else '<rect x="30" y="6" width="18" height="84" rx="6" fill="{c}"/>'
              '<rect x="52" y="6" width="18" height="84" rx="6" fill="{c}"/>').format(c=colour)
    return barrel + f'<rect x="36" y="86" width="28" height="40" rx="8" fill="{colour}" stroke="#ffffff" stroke-width="4"/>'


def comb(colour):
    teeth = "".join(f'<rect x="{x}" y="52" width="6" height="50" rx="3" fill="{colour}"/>' for x in range(16, 90, 11))
    return f'<rect x="10" y="26" width="84" height="30" rx="10" fill="{colour}" stroke="#ffffff" stroke-width="4"/>' \
           + teeth


def wand():
    return ('<path d="M 20 120 L 70 40" stroke="#ffd23f" stroke-width="10" stroke-linecap="round"/>'
            '<path d="M 74 8 L 80 28 L 100 30 L 84 42 L 90 62 L 74 50 L 58 62 L 64 42 L 48 30 L 68 28 Z" '
            'fill="#ffffff" stroke="#ffd23f" stroke-width="4"/>')


def star():
    return ('<path d="M 55 6 L 69 40 L 106 42 L 77 66 L 87 102 L 55 82 L 23 102 L 33 66 L 4 42 L 41 40 Z" '
            'fill="#ffd23f" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>')


STYLE_TOOLS = {
    "scissors": (100, 130, scissors()),
    "grow": (100, 130, comb("#6fd6a0")),
    "jiaban1": (100, 130, iron("#ff86b8", False)),
    "jiaban2": (100, 130, iron("#6fb6ff", False)),
    "jiaban3": (100, 130, iron("#ffb347", False)),
    "jfb1": (100, 130, iron("#a98bff", True)),
    "jfb2": (100, 130, iron("#ff7ad1", True)),
    "jfb3": (100, 130, iron("#5fd0c0", True)),
    "fixed": (100, 130, comb("#ffcf3f")),
    "finish": (110, 110, star()),
}
DYE_TOOLS = {
    "pure": (100, 130, bottle("#e0483d")),
    "grade": (100, 130, bottle("#ff9a3c", "#ffd36e")),
    "colorful": (100, 130, bottle("#7a5cff", "#6fd6a0")),
    "pick": (100, 130, bottle("#3f8cff", "#ffe36b")),
    "highlight": (110, 130, wand()),
    "finish": (110, 110, star()),
}

C5, D5, E5, F5, G5, A5, B5 = 523, 587, 659, 698, 784, 880, 988
C6, D6, E6, G6 = 1046, 1175, 1319, 1568
PHRASE = [(G5, 0.12), (A5, 0.12), (C6, 0.24)]
SOUNDS = {
    "sounds/bg/hair_style_makeup.mp3": [(E5, 0.3), (G5, 0.3), (A5, 0.3), (G5, 0.3), (E5, 0.3), (D5, 0.3),
                                        (C5, 0.6), (0, 0.2), (D5, 0.3), (E5, 0.3), (G5, 0.6)],
    "sounds/hair style/guide.mp3": [(C6, 0.12), (G5, 0.12), (E5, 0.12), (G5, 0.24), (C6, 0.3)],
    "sounds/hair style/WowI like this length.mp3": [(E5, 0.1), (G5, 0.1), (E6, 0.25)],
    "sounds/hair style/Can be shorter.mp3": [(A5, 0.12), (F5, 0.12), (D5, 0.25)],
    "sounds/hair style/Is this too short.mp3": [(D5, 0.12), (F5, 0.12), (A5, 0.25)],
    "sounds/hair style/I like my look.mp3": [(C6, 0.1), (A5, 0.1), (C6, 0.25)],
    "sounds/hair style/youdefinately a magician.mp3": [(G5, 0.08), (B5, 0.08), (D6, 0.08), (G6, 0.25)],
    "sounds/hair style/Fantastic.mp3": [(E6, 0.1), (C6, 0.1), (G5, 0.25)],
    "sounds/hair style/It so classic.mp3": [(C5, 0.15), (E5, 0.15), (G5, 0.3)],
    "sounds/hair style/Itso fabulous.mp3": [(F5, 0.1), (A5, 0.1), (C6, 0.1), (F5, 0.25)],
    "sounds/hair style/ireally like this style.mp3": [(D6, 0.1), (B5, 0.1), (G5, 0.25)],
    "sounds/hair style/You have a good taste.mp3": [(G5, 0.1), (C6, 0.1), (E6, 0.25)],
    "sounds/hair style/Should we try another one.mp3": [(E5, 0.1), (D5, 0.1), (E5, 0.1), (G5, 0.25)],
    "sounds/hair style/You are reading my mind.mp3": [(A5, 0.1), (C6, 0.1), (A5, 0.1), (E6, 0.25)],
    "sounds/hair dye/guide.mp3": [(E5, 0.12), (A5, 0.12), (C6, 0.12), (E6, 0.3)],
    "sounds/hair dye/you_have_great_eye_for_fashion.mp3": [(C6, 0.08), (D6, 0.08), (E6, 0.08), (G6, 0.25)],
    "sounds/hair dye/Final Step.mp3": [(G5, 0.15), (G5, 0.15), (C6, 0.3)],
    "sounds/make/Great_choice.mp3": [(E5, 0.1), (G5, 0.1), (C6, 0.25)],
    "sounds/make/this_is_perfect_for_me.mp3": [(C6, 0.1), (E6, 0.1), (G6, 0.25)],
    "sounds/ui/button_next.mp3": [(C6, 0.06), (G6, 0.12)],
    "sounds/tools/tweezers_pick.mp3": [(G6, 0.04)],
}
GLIDES = {
    "sounds/tools/scissors_use.mp3": [(3000, 1500, 0.06), (3000, 1500, 0.06)],
    "sounds/tools/hair straightener_use.mp3": [(400, 700, 0.4)],
    "sounds/tools/haricurler_use.mp3": [(700, 400, 0.2), (700, 400, 0.2)],
    "sounds/tools/towel_use.mp3": [(300, 200, 0.3)],
}


def room(path, stamp, width=720, height=1140):
    """A salon wall with a striped paper and a mirror frame, a wooden floor."""
    if os.path.exists(path) and os.path.getmtime(path) >= stamp:
        return
    rows = []
    floor_y = int(height * 0.78)
    mirror_c, mirror_r = (width // 2, 330), 230
    for y in range(height):
        row = bytearray()
        for x in range(width):
            if y >= floor_y:
                colour = (214, 170, 130) if (x // 90 + (y - floor_y) // 30) % 2 else (226, 184, 144)
            else:
                colour = (255, 226, 236) if (x // 40) % 2 else (252, 214, 228)
                dx, dy = x - mirror_c[0], y - mirror_c[1]
                d = dx * dx + dy * dy
                if d < mirror_r * mirror_r:
                    colour = (255, 214, 120) if d > (mirror_r - 16) ** 2 else (232, 244, 252)
            row += bytes(colour)
        rows.append(bytes(row))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_jpeg(path, width, height, rows)


def pieces(out):
    """(path, width, height, svg) of every piece picture."""
    jobs = []
    for form in ("zhifa", "juanfa"):
        for size in (1, 2, 3):
            for n in modelkit.PIECES:
                w, h = SIZE[f"juanfa3_{n}_1"]
                for length in (1, 2, 3):
                    name = f"{form}{size}_{n}_{length}.png"
                    if not (form == "juanfa" and size == 3 and length == 1):
                        jobs.append((os.path.join(out, STYLE, "5_ piece", name), w, h,
                                     piece_svg(form, size, n, length)))
                    for c in SETS:
                        jobs.append((os.path.join(out, DYE, "gradeColor", str(c), name), w, h,
                                     piece_svg(form, size, n, length, ("grade", GRADES[c]))))
                        jobs.append((os.path.join(out, DYE, "colorful", str(c), name), w, h,
                                     piece_svg(form, size, n, length, ("bands", BANDS[c]))))
                    jobs.append((os.path.join(out, DYE, "pickColor", "piece", name), w, h,
                                 piece_svg(form, size, n, length, layer="pick")))
                    if form == "juanfa":
                        jobs.append((os.path.join(out, STYLE, "5_piece_light", name), w, h,
                                     piece_svg(form, size, n, length, layer="light")))
    for target in DYE_TARGETS:
        for n in modelkit.PIECES:
            w, h = SIZE[f"juanfa3_{n}_1"]
            jobs.append((os.path.join(out, STYLE, target, f"juanfa3_{n}_1.png"), w, h,
                         piece_svg("juanfa", 3, n, 1)))
    return jobs


def fixed(out):
    w, h = SIZE["hair"]
    jobs = []
    for f in FIXED:
        jobs.append((os.path.join(out, STYLE, "fixed_hair", f"{f}.png"), w, h, fixed_svg(f)))
        jobs.append((os.path.join(out, STYLE, "fixed_hair_light", f"{f}.png"), w, h, fixed_svg(f, layer="light")))
        jobs.append((os.path.join(out, DYE, "pickColor", "fix", f"fix_{f}.png"), w, h, fixed_svg(f, layer="pick")))
        for c in SETS:
            jobs.append((os.path.join(out, DYE, "gradeColor", str(c), f"fix_{f}.png"), w, h,
                         fixed_svg(f, ("grade", GRADES[c]))))
            jobs.append((os.path.join(out, DYE, "colorful", str(c), f"fix_{f}.png"), w, h,
                         fixed_svg(f, ("bands", BANDS[c]))))
        # The grid's icon: the hairdo on a round card.
        icon = (f'<circle cx="60" cy="60" r="56" fill="#ffffff" stroke="#ff9ec4" stroke-width="6"/>'
                f'<g transform="translate(18 8) scale(0.24)">{fixed_svg(f)}</g>')
        jobs.append((os.path.join(out, STYLE, "fixed_hair", "icon", f"{f}.png"), 120, 120, icon))
    return jobs


def icons(out):
    jobs = []
    for c in SETS:
        jobs.append((os.path.join(out, DYE, "gradeColor", "icon", f"{c}.png"), 100, 100,
                     bands_swatch(f"g{c}", ("grade", GRADES[c]))))
        jobs.append((os.path.join(out, DYE, "colorful", "icon", f"{c}.png"), 100, 100,
                     bands_swatch(f"b{c}", ("bands", BANDS[c]))))
    for i, colour in enumerate(PURE, 1):
        jobs.append((os.path.join(out, DYE, "pureColor", "icon", f"{i}.png"), 100, 100, swatch(colour)))
    for i, colour in enumerate(PICK, 1):
        jobs.append((os.path.join(out, DYE, "pickColor", "icon", f"{i}.png"), 100, 100, swatch(colour, LIGHT)))
    for name, (w, h, svg) in STYLE_TOOLS.items():
        jobs.append((os.path.join(out, STYLE, "tools", name + ".png"), w, h, svg))
    for name, (w, h, svg) in DYE_TOOLS.items():
        jobs.append((os.path.join(out, DYE, "tools", name + ".png"), w, h, svg))
    return jobs


def generate(out_dir):
    stamp = max(os.path.getmtime(__file__), os.path.getmtime(modelkit.__file__),
                os.path.getmtime(hair_model.__file__))
    jobs = pieces(out_dir) + fixed(out_dir) + icons(out_dir)
    with ThreadPoolExecutor(max_workers=4) as pool:
        for done in pool.map(lambda job: render_svg(job[0], job[1], job[2], job[3], stamp), jobs):
            del done
    room(os.path.join(out_dir, "content", "bg", "hair_bg.jpg"), stamp)
    for name, sequence in SOUNDS.items():
        write_if_changed(os.path.join(out_dir, name), wav(notes(sequence)))
    for name, glides in GLIDES.items():
        write_if_changed(os.path.join(out_dir, name), wav(b"".join(tone(a, b, t) for a, b, t in glides)))
