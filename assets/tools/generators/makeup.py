"""The make-up and dress-up scene: its tool table, every painting target, the dress-up items with their grid icons,
the tools of its shelf, the room, the photo booth's pictures and the scene's sounds.

Every picture shown in a model slot has that slot's pixel size (modelkit.SIZE); every target folder has "1.png",
which sizes the slot's painter.

- Targets "content/makeup/<folder>/<n>.png": eye (lenses, 4, with icons), eyeliner1..4, blusher1..4, brow1..4
  (one each), eye_shadow and bling_eye_shadow (4 each, with icons), eyelash1..4 (4 mascara colours each),
  lipstick and lip_gloss (1..9).
- Dress-up items "content/makeup/<category>/<n>.png" with "icon/<n>.png": headwear, earrings, crown, dress (4 each).
- Tool pictures "content/makeup/tools/...", the brush "content/makeup/brush.png", the eye-shadow brushes
  "eye_shadow_brush/eye_shadow_brush1_<n>_u.png" and "bling_eye_shadow_brush/eye_shadow_brush2_<n>_u.png", the
  lashes "eye_lashes/eye_lashes1..16.png" and "eye_lashes1..4_d.png".
- "content/makeup/MakeConfig.csv" (CR LF rows, quoted points), "content/bg/make_bg.jpg", the camera button, the
  photo panel's frame and buttons, the flash particle's picture.
"""
import os
from concurrent.futures import ThreadPoolExecutor

import modelkit
from jpegwriter import write_jpeg
from modelkit import SIZE, image_point, render_svg
from wavwriter import notes, tone, wav, write_if_changed

MAKEUP = os.path.join("content", "makeup")
ROOT = "content/makeup"
EYELINER = ("#1c1c2a", "#3a2a6a", "#0d4a6e", "#5a2a1a")
BLUSH = ("#ff7f9f", "#ff9f7a", "#ff6fcf", "#e86f6f")
BROW = ("#4a2f22", "#2a1a12", "#8a5a3a", "#b08a5a")
SHADOW = ("#b98aff", "#6fb6ff", "#6fd6a0", "#ffb36f")
BLING = ("#ffd23f", "#ff8fd1", "#9fe8ff", "#d0d0ff")
LENS = ("#3f8cff", "#6fd6a0", "#a56bff", "#c08a3a")
MASCARA = ("#111111", "#3a2a8a", "#7a1f4a", "#1f5a3a")
LIPSTICK = ("#d0436e", "#ff3f6f", "#ff6f9f", "#c0304a", "#a02a5a", "#ff7f6f", "#e05a8a", "#b03a3a", "#ff5fa2")
GLOSS = ("#ff9fbf", "#ff7fb0", "#ffafc8", "#ff8fa0", "#f0a0ff", "#ffb090", "#ff90d0", "#ff9f9f", "#ffc0e0")
HEADWEAR = ("#ff6fa8", "#6fb6ff", "#ffcf3f", "#a77bff")
EARRINGS = ("#ffd23f", "#9fe8ff", "#ff8fd1", "#6fd6a0")
CROWN = ("#ffd23f", "#d9dde3", "#ff9ec4", "#9fe8ff")
DRESS = (("#ff5f8f", "#ffd36e"), ("#3fb6a0", "#ffffff"), ("#7a5cff", "#ffcf3f"), ("#ff9a3c", "#6fb6ff"))
PAGE_ERASERS = {2: "Eyeliner1", 3: "blusher1", 4: "eye shadow1", 5: "eyelash1", 6: "eyebrow1", 7: "lipstick1",
                8: "lipstick1"}
EYES_X = (-45, 45)


def pt(slot, x, y):
    px, py = image_point(slot, x, y)
    return f"{px:.1f} {py:.1f}"


def lens(colour):
    s = "eye1"
    return "".join(f'<circle cx="{image_point(s, x, 438)[0]}" cy="{image_point(s, x, 438)[1]}" r="12" '
                   f'fill="{colour}"/><circle cx="{image_point(s, x, 438)[0]}" cy="{image_point(s, x, 438)[1]}" '
                   'r="5" fill="#101018"/>' for x in EYES_X)


def eyeliner(colour):
    s = "Eyeliner1"
    return "".join(f'<path d="M {pt(s, x - 22, 450)} Q {pt(s, x, 466)} {pt(s, x + 24, 452)} L {pt(s, x + 32, 458)}" '
                   f'stroke="{colour}" stroke-width="4" fill="none" stroke-linecap="round"/>' for x in EYES_X)


def blusher(colour):
    s = "blusher1"
    return "".join(f'<ellipse cx="{image_point(s, x, 392)[0]}" cy="{image_point(s, x, 392)[1]}" rx="26" ry="14" '
                   f'fill="{colour}" opacity="0.7"/>' for x in (-72, 72))


def brow(colour):
    s = "eyebrow1"
    return "".join(f'<path d="M {pt(s, x - 24, 484)} Q {pt(s, x, 500)} {pt(s, x + 24, 488)}" stroke="{colour}" '
                   'stroke-width="7" fill="none" stroke-linecap="round"/>' for x in EYES_X)


def shadow(colour, sparkle):
    s = "eye shadow1"
    lids = "".join(f'<ellipse cx="{image_point(s, x, 460)[0]}" cy="{image_point(s, x, 460)[1]}" rx="26" ry="12" '
                   f'fill="{colour}" opacity="0.75"/>' for x in EYES_X)
    if sparkle:
        lids += "".join(f'<circle cx="{image_point(s, x + dx, 462 + dy)[0]}" cy="{image_point(s, x + dx, 462 + dy)[1]}" '
                        'r="2" fill="#ffffff"/>' for x in EYES_X for dx, dy in ((-14, 2), (0, 6), (12, -1), (6, -5)))
    return lids


def lashes(colour, r):
    s = "eyelash1"
    count = 3 + r
    out = ""
    for x in EYES_X:
        for i in range(count):
            t = i / (count - 1)
            bx = x - 22 + 44 * t
            out += (f'<path d="M {pt(s, bx, 452)} L {pt(s, bx + (t - 0.5) * 12, 458 + 3 * r)}" stroke="{colour}" '
                    'stroke-width="2.5" stroke-linecap="round"/>')
    return out


def lips(colour, gloss):
    s = "lipstick1"
    shape = (f'<path d="M {pt(s, -26, 356)} Q {pt(s, -10, 368)} {pt(s, 0, 360)} Q {pt(s, 10, 368)} {pt(s, 26, 356)} '
             f'Q {pt(s, 0, 334)} {pt(s, -26, 356)} Z" fill="{colour}"/>')
    if gloss:
        shape += f'<ellipse cx="{image_point(s, 6, 348)[0]}" cy="{image_point(s, 6, 348)[1]}" rx="8" ry="3" ' \
                 'fill="#ffffff" opacity="0.8"/>'
    return shape


def headwear(n, colour):
    s = "headwear"
    if n % 2:
        return (f'<path d="M {pt(s, -90, 620)} Q {pt(s, 0, 700)} {pt(s, 90, 620)}" stroke="{colour}" '
                'stroke-width="16" fill="none" stroke-linecap="round"/>'
                f'<circle cx="{image_point(s, 60, 650)[0]}" cy="{image_point(s, 60, 650)[1]}" r="18" fill="{colour}" '
                'stroke="#ffffff" stroke-width="4"/>')
    bow = image_point(s, 55, 655)
    return (f'<path d="M {bow[0]} {bow[1]} l -40 -24 l 0 48 Z M {bow[0]} {bow[1]} l 40 -24 l 0 48 Z" '
            f'fill="{colour}" stroke="#ffffff" stroke-width="4"/>'
            f'<circle cx="{bow[0]}" cy="{bow[1]}" r="10" fill="#ffffff"/>')


def earrings(n, colour):
    s = "earrings"
    out = ""
    for x in (-113, 113):
        px, py = image_point(s, x, 400)
        out += f'<path d="M {px} {py - 10} L {px} {py}" stroke="#d9b04a" stroke-width="3"/>'
        if n % 2:
            out += f'<circle cx="{px}" cy="{py + 10}" r="10" fill="{colour}" stroke="#ffffff" stroke-width="2"/>'
        else:
            out += f'<path d="M {px} {py} L {px - 9} {py + 14} L {px} {py + 26} L {px + 9} {py + 14} Z" fill="{colour}"/>'
    return out


def crown(n, colour, w=216, h=126):
    peaks = 3 + n % 3
    base_y, top_y = h * 0.85, h * 0.2
    d = f"M {w * 0.12} {base_y} "
    for i in range(peaks):
        x0 = w * 0.12 + (w * 0.76) * i / peaks
        d += f"L {x0 + w * 0.76 / peaks / 2} {top_y} L {x0 + w * 0.76 / peaks} {h * 0.55} "
    d += f"L {w * 0.88} {base_y} Z"
    jewels = "".join(f'<circle cx="{w * 0.12 + w * 0.76 * (i + 0.5) / peaks}" cy="{h * 0.7}" r="{h * 0.06}" '
                     'fill="#ff5f8f" stroke="#ffffff" stroke-width="2"/>' for i in range(peaks))
    return f'<path d="{d}" fill="{colour}" stroke="#b08a2a" stroke-width="4" stroke-linejoin="round"/>{jewels}'


def dress(colours):
    s = "dress1"
    main, trim = colours
    return (f'<path d="M {pt(s, -185, -35)} L {pt(s, -185, 200)} Q {pt(s, -180, 262)} {pt(s, -95, 276)} '
            f'Q {pt(s, 0, 220)} {pt(s, 95, 276)} Q {pt(s, 180, 262)} {pt(s, 185, 200)} L {pt(s, 185, -35)} Z" '
            f'fill="{main}"/>'
            f'<path d="M {pt(s, -95, 276)} Q {pt(s, 0, 220)} {pt(s, 95, 276)}" stroke="{trim}" stroke-width="10" '
            'fill="none"/>'
            + "".join(f'<path d="M {pt(s, -170, y)} L {pt(s, 170, y)}" stroke="{trim}" stroke-width="8" '
                      'stroke-opacity="0.7"/>' for y in (40, 100)))


def fitted(body, w, h, box, cx, cy):
    """A drawing of w x h scaled into a box x box square centred at (cx, cy)."""
    scale = min(box / w, box / h)
    return f'<g transform="translate({cx - w * scale / 2:.1f} {cy - h * scale / 2:.1f}) scale({scale:.3f})">{body}</g>'


def icon(body, w, h):
    """The item on a round card, scaled into 100 x 100."""
    return ('<circle cx="50" cy="50" r="46" fill="#ffffff" stroke="#ff9ec4" stroke-width="5"/>'
            + fitted(body, w, h, 80, 50, 50))


def pencil(colour):
    return (f'<rect x="22" y="20" width="20" height="60" rx="4" fill="{colour}" stroke="#ffffff" stroke-width="3"/>'
            f'<path d="M 22 20 L 32 4 L 42 20 Z" fill="#f3d3b0"/><path d="M 29 9 L 32 4 L 35 9 Z" fill="{colour}"/>')


def compact(colour):
    return (f'<circle cx="32" cy="48" r="28" fill="#f0f0f6" stroke="#c9a0d0" stroke-width="4"/>'
            f'<circle cx="32" cy="48" r="20" fill="{colour}"/>')


def brush_tool(colour):
    return (f'<rect x="28" y="34" width="8" height="50" rx="3" fill="#8a5a3a"/>'
            f'<path d="M 24 36 Q 32 0 40 36 Z" fill="{colour}" stroke="#ffffff" stroke-width="2"/>')


def wand_tool(colour):
    return (f'<rect x="28" y="40" width="8" height="44" rx="3" fill="{colour}"/>'
            f'<rect x="26" y="8" width="12" height="34" rx="6" fill="#333333" stroke="{colour}" stroke-width="3"/>')


def lipstick_tool(colour):
    return (f'<rect x="20" y="50" width="24" height="36" rx="4" fill="#d9b04a"/>'
            f'<path d="M 24 50 L 24 18 L 40 10 L 40 50 Z" fill="{colour}"/>')


def eraser_tool():
    return ('<rect x="12" y="30" width="40" height="50" rx="8" fill="#ffffff" stroke="#6fb6ff" stroke-width="4"/>'
            '<rect x="12" y="30" width="40" height="16" rx="6" fill="#6fb6ff"/>')


def star():
    return ('<path d="M 32 6 L 40 26 L 62 28 L 45 42 L 51 64 L 32 52 L 13 64 L 19 42 L 2 28 L 24 26 Z" '
            'fill="#ffd23f" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>')


def lash_tool(colour, r):
    strokes = "".join(f'<path d="M {10 + i * 44 / (2 + r)} 50 L {8 + i * 48 / (2 + r)} {34 - 2 * r}" stroke="{colour}" '
                      'stroke-width="3" stroke-linecap="round"/>' for i in range(3 + r))
    return f'<path d="M 8 50 Q 32 62 56 50" stroke="{colour}" stroke-width="4" fill="none"/>{strokes}'


def item_tool(body, w, h):
    return ('<rect x="2" y="12" width="60" height="60" rx="14" fill="#fff0f6" stroke="#ff9ec4" stroke-width="3"/>'
            + fitted(body, w, h, 56, 32, 42))


TOOL_W, TOOL_H = 64, 90
D = ("Default_1", "BeforeEffect_None", "Using_1", "After_2", "Click_3")
F = ("DefaultNext", "BeforeEffect_None", "none", "AfterNext", "Click_3")
HEADER = ("tag,defaultImg,selectImg,useImg,page,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,logic,"
          "particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,brushPath")
BRUSH = f"{ROOT}/brush.png"


def row(tag, page, image, logic="", bone="", target="", brush="", use=None, select="", effects=D):
    point = '"{0.5,0.5}"'
    cells = [tag, image, select, use or image, str(page), *effects, logic, "", f'"{bone}"' if "," in bone else bone,
             "", "", point, point, point, target, brush]
    return ",".join(cells)


def table_and_tools():
    """The table's rows and the (path, w, h, svg) of the shelf pictures."""
    rows, jobs = [], []

    def tool(name, svg):
        jobs.append((os.path.join(MAKEUP, "tools", name + ".png"), TOOL_W, TOOL_H, svg))
        return f"{ROOT}/tools/{name}.png"

    rows.append(row("lens", 1, tool("lens", compact(LENS[0])), "SpineLogic1", "eye1", "eye", BRUSH))
    eraser = tool("eraser", eraser_tool())
    for page in range(2, 9):
        rows.append(row(f"eraser{page}", page, eraser, "SpineLogic2", "{" + PAGE_ERASERS[page] + "}", "", BRUSH))
        if page == 2:
            for k, c in enumerate(EYELINER, 1):
                rows.append(row(f"eyeliner{k}", 2, tool(f"eyeliner{k}", pencil(c)), "SpineLogic", "Eyeliner1",
                                f"eyeliner{k}", BRUSH))
        elif page == 3:
            for k, c in enumerate(BLUSH, 1):
                rows.append(row(f"blusher{k}", 3, tool(f"blusher{k}", compact(c)), "SpineLogic", "blusher1",
                                f"blusher{k}", BRUSH))
        elif page == 4:
            rows.append(row("eye_shadow", 4, tool("eye_shadow", brush_tool(SHADOW[0])), "SpineLogic1",
                            "eye shadow1", "eye_shadow", BRUSH,
                            use=f"{ROOT}/eye_shadow_brush/eye_shadow_brush1_1_u.png"))
            rows.append(row("bling_eye_shadow", 4, tool("bling_eye_shadow", brush_tool(BLING[0])), "SpineLogic1",
                            "eye shadow1", "bling_eye_shadow", BRUSH,
                            use=f"{ROOT}/bling_eye_shadow_brush/eye_shadow_brush2_1_u.png"))
        elif page == 5:
            for k, c in enumerate(MASCARA, 1):
                rows.append(row(f"mascara{k}", 5, tool(f"mascara{k}", wand_tool(c)), target=f"mascara{k}"))
            for r in range(1, 5):
                rows.append(row(f"eyelash{r}", 5, tool(f"eyelash{r}", lash_tool(MASCARA[0], r)), "SpineLogic1",
                                "eyelash1", f"eyelash{r}", BRUSH, use=f"{ROOT}/eye_lashes/eye_lashes{r}.png",
                                select=f"{ROOT}/eye_lashes/eye_lashes1_d.png"))
        elif page == 6:
            for k, c in enumerate(BROW, 1):
                rows.append(row(f"brow{k}", 6, tool(f"brow{k}", pencil(c)), "SpineLogic", "eyebrow1", f"brow{k}",
                                BRUSH))
        else:
            folder, colours = ("lipstick", LIPSTICK) if page == 7 else ("lip_gloss", GLOSS)
            for i, c in enumerate(colours[1:], 2):
                rows.append(row(f"{folder}{i}", page, tool(f"{folder}{i}", lipstick_tool(c)), "SpineLogic_Ext",
                                "lipstick1", folder, BRUSH))
    rows.append(row("headwear", 9, tool("headwear", item_tool(headwear(1, HEADWEAR[0]), *SIZE["headwear"])),
                    bone="headwear", target="headwear"))
    rows.append(row("earrings", 9, tool("earrings", item_tool(earrings(1, EARRINGS[0]), *SIZE["earrings"])),
                    bone="earrings", target="earrings"))
    rows.append(row("crown", 10, tool("crown", item_tool(crown(1, CROWN[0]), *SIZE["crown"])), bone="crown",
                    target="crown"))
    rows.append(row("dress", 11, tool("dress", item_tool(dress(DRESS[0]), *SIZE["dress1"])), bone="dress1",
                    target="dress"))
    rows.append(row("finish", 11, tool("finish", star()), effects=F))
    return rows, jobs


def targets():
    jobs = []

    def put(folder, n, slot, svg):
        jobs.append((os.path.join(MAKEUP, folder, f"{n}.png"), *SIZE[slot], svg))

    for n, c in enumerate(LENS, 1):
        put("eye", n, "eye1", lens(c))
        jobs.append((os.path.join(MAKEUP, "eye", "icon", f"{n}.png"), 100, 100, icon(lens(c), *SIZE["eye1"])))
    for k in range(1, 5):
        put(f"eyeliner{k}", 1, "Eyeliner1", eyeliner(EYELINER[k - 1]))
        put(f"blusher{k}", 1, "blusher1", blusher(BLUSH[k - 1]))
        put(f"brow{k}", 1, "eyebrow1", brow(BROW[k - 1]))
        for m, c in enumerate(MASCARA, 1):
            put(f"eyelash{k}", m, "eyelash1", lashes(c, k))
    for folder, colours, sparkle, brushes in (("eye_shadow", SHADOW, False, "eye_shadow_brush/eye_shadow_brush1"),
                                              ("bling_eye_shadow", BLING, True,
                                               "bling_eye_shadow_brush/eye_shadow_brush2")):
        for n, c in enumerate(colours, 1):
            put(folder, n, "eye shadow1", shadow(c, sparkle))
            jobs.append((os.path.join(MAKEUP, folder, "icon", f"{n}.png"), 100, 100,
                         icon(shadow(c, sparkle), *SIZE["eye shadow1"])))
            jobs.append((os.path.join(MAKEUP, f"{brushes}_{n}_u.png"), TOOL_W, TOOL_H, brush_tool(c)))
    for n in range(1, 10):
        put("lipstick", n, "lipstick1", lips(LIPSTICK[n - 1], False))
        put("lip_gloss", n, "lipstick1", lips(GLOSS[n - 1], True))
    for k, c in enumerate(MASCARA):
        for r in range(1, 5):
            jobs.append((os.path.join(MAKEUP, "eye_lashes", f"eye_lashes{4 * k + r}.png"), TOOL_W, TOOL_H,
                         lash_tool(c, r)))
        jobs.append((os.path.join(MAKEUP, "eye_lashes", f"eye_lashes{k + 1}_d.png"), TOOL_W, TOOL_H,
                     f'<circle cx="32" cy="45" r="30" fill="{c}" opacity="0.35"/>' + lash_tool(c, 2)))
    jobs.append((os.path.join(MAKEUP, "brush.png"), 24, 24,
                 '<defs><radialGradient id="b"><stop offset="0.6" stop-color="#ffffff"/>'
                 '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
                 '<circle cx="12" cy="12" r="12" fill="url(#b)"/>'))
    return jobs


def items():
    jobs = []
    for category, slot, draw in (("headwear", "headwear", lambda n: headwear(n, HEADWEAR[n - 1])),
                                 ("earrings", "earrings", lambda n: earrings(n, EARRINGS[n - 1])),
                                 ("crown", "crown", lambda n: crown(n, CROWN[n - 1])),
                                 ("dress", "dress1", lambda n: dress(DRESS[n - 1]))):
        for n in range(1, 5):
            jobs.append((os.path.join(MAKEUP, category, f"{n}.png"), *SIZE[slot], draw(n)))
            jobs.append((os.path.join(MAKEUP, category, "icon", f"{n}.png"), 100, 100, icon(draw(n), *SIZE[slot])))
    return jobs


def booth():
    studio = os.path.join("studio", "studio_ui")
    camera = ('<rect x="6" y="22" width="88" height="62" rx="14" fill="#ff6fa8" stroke="#ffffff" stroke-width="5"/>'
              '<rect x="32" y="10" width="36" height="18" rx="6" fill="#ff6fa8" stroke="#ffffff" stroke-width="4"/>'
              '<circle cx="50" cy="53" r="20" fill="#ffffff"/><circle cx="50" cy="53" r="12" fill="#3b2a4a"/>')
    frame = ('<rect x="4" y="4" width="432" height="592" rx="24" fill="#ffffff" stroke="#ff9ec4" stroke-width="8"/>'
             '<rect x="20" y="20" width="400" height="560" fill="#f4f4f8"/>')
    download = ('<circle cx="45" cy="45" r="40" fill="#6fd6a0" stroke="#ffffff" stroke-width="5"/>'
                '<path d="M 45 22 L 45 58 M 30 44 L 45 60 L 60 44" stroke="#ffffff" stroke-width="8" fill="none" '
                'stroke-linecap="round" stroke-linejoin="round"/>')
    close = ('<circle cx="45" cy="45" r="40" fill="#ff6f7f" stroke="#ffffff" stroke-width="5"/>'
             '<path d="M 30 30 L 60 60 M 60 30 L 30 60" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>')
    flash = ('<defs><radialGradient id="f"><stop offset="0" stop-color="#ffffff"/>'
             '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
             '<circle cx="32" cy="32" r="32" fill="url(#f)"/>')
    return [(os.path.join(studio, "public", "btn_canmera.png"), 100, 90, camera),
            (os.path.join(studio, "photo", "frame.png"), 440, 600, frame),
            (os.path.join(studio, "photo", "btn_downlod.png"), 90, 90, download),
            (os.path.join(studio, "photo", "btn_close.png"), 90, 90, close),
            (os.path.join("content", "particle", "flash.png"), 64, 64, flash)]


def room(path, stamp, width=720, height=1140):
    """A dressing room: a lilac wall with a vanity mirror ringed by bulbs, a carpet."""
    if os.path.exists(path) and os.path.getmtime(path) >= stamp:
        return
    floor_y = int(height * 0.8)
    mirror_c, mirror_r = (width // 2, 360), 250
    bulbs = [(mirror_c[0] + int(270 * c), mirror_c[1] + int(270 * s))
             for c, s in ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7))]
    rows = []
    for y in range(height):
        row_bytes = bytearray()
        for x in range(width):
            if y >= floor_y:
                colour = (196, 120, 160) if ((x + y) // 24) % 2 else (206, 132, 170)
            else:
                colour = (232, 214, 250) if (x // 60 + y // 60) % 2 else (224, 204, 246)
                dx, dy = x - mirror_c[0], y - mirror_c[1]
                d = dx * dx + dy * dy
                if d < mirror_r * mirror_r:
                    colour = (255, 214, 120) if d > (mirror_r - 18) ** 2 else (236, 246, 255)
                for bx, by in bulbs:
                    if (x - bx) ** 2 + (y - by) ** 2 < 16 * 16:
                        colour = (255, 250, 210)
            row_bytes += bytes(colour)
        rows.append(bytes(row_bytes))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_jpeg(path, width, height, rows)


C5, D5, E5, F5, G5, A5, B5 = 523, 587, 659, 698, 784, 880, 988
C6, D6, E6, G6 = 1046, 1175, 1319, 1568
# The make-up's lines and sounds that no other scene makes ("Great_choice" and "this_is_perfect_for_me" come
# with the hair scenes' sounds).
SOUNDS = {
    "sounds/make/guide.mp3": [(C6, 0.12), (E6, 0.12), (G5, 0.12), (C6, 0.3)],
    "sounds/make/awesome.mp3": [(G5, 0.1), (C6, 0.1), (E6, 0.25)],
    "sounds/make/cool.mp3": [(E6, 0.12), (C6, 0.25)],
    "sounds/make/I_love_this_color_palette.mp3": [(C6, 0.08), (D6, 0.08), (E6, 0.08), (C6, 0.25)],
    "sounds/make/You_are_reading_my_mind.mp3": [(A5, 0.1), (C6, 0.1), (A5, 0.1), (E6, 0.25)],
    "sounds/make/Stunning_color.mp3": [(D6, 0.1), (B5, 0.1), (G6, 0.25)],
    "sounds/make/glitters_on_my_eyes.mp3": [(G6, 0.06), (E6, 0.06), (G6, 0.06), (E6, 0.2)],
    "sounds/make/make_it_more_dramatic.mp3": [(C5, 0.12), (G5, 0.12), (C6, 0.3)],
    "sounds/make/this_is_my_favorite.mp3": [(F5, 0.1), (A5, 0.1), (C6, 0.25)],
    "sounds/make/fantastic.mp3": [(E6, 0.1), (G5, 0.1), (C6, 0.25)],
    "sounds/make/Adorable.mp3": [(A5, 0.12), (E6, 0.25)],
    "sounds/make/i_like_the_look.mp3": [(C6, 0.1), (A5, 0.1), (C6, 0.25)],
}
GLIDES = {
    "sounds/tools/button2.mp3": [(700, 1000, 0.08)],
    "sounds/tools/select7.mp3": [(1200, 1600, 0.1)],
    "sounds/ui/magic.mp3": [(800, 2400, 0.3)],
    "sounds/ui/button_camera.mp3": [(3000, 2000, 0.05), (2000, 900, 0.12)],
}


def generate(out_dir):
    stamp = max(os.path.getmtime(__file__), os.path.getmtime(modelkit.__file__))
    rows, jobs = table_and_tools()
    jobs += targets() + items() + booth()
    with ThreadPoolExecutor(max_workers=4) as pool:
        for done in pool.map(lambda job: render_svg(os.path.join(out_dir, job[0]), job[1], job[2], job[3], stamp),
                             jobs):
            del done
    write_if_changed(os.path.join(out_dir, MAKEUP, "MakeConfig.csv"),
                     ("\r\n".join((HEADER, *rows)) + "\r\n").encode("utf-8"))
    room(os.path.join(out_dir, "content", "bg", "make_bg.jpg"), stamp)
    for name, sequence in SOUNDS.items():
        write_if_changed(os.path.join(out_dir, name), wav(notes(sequence)))
    for name, glides in GLIDES.items():
        write_if_changed(os.path.join(out_dir, name), wav(b"".join(tone(a, b, t) for a, b, t in glides)))
