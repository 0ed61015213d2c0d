"""The activity model and the hair spa's looks.

- "animation/hair/skeleton.json" (+ atlas, page): every slot of modelkit.SLOTS, each a region attachment with a
  region of its own in one default skin, no animation. Its own pictures are model 1 in the spa's washing look.
- "animation/model_clothes/model1..4.png" (body and face) and "1..4.png" (the dresses) of the four models.
- The "hair" looks of the spa: washinghair.png (also the foam and towel mask: opaque exactly on the hair),
  wet_hair.png, messy_hair.png, towel_on_hair.png; the conditioner layer (the "fufasu" slot's own picture);
  cloak.png; bubble1..3.png; the blank "content/public_skin.png".
- The default five-piece hair "content/hair/module_style/5_ piece/juanfa3_<n>_1.png" (curls, length 1).
- "animation/hairSpaEx": water drops falling off the wet hair, one animation "animation".
"""
import os

import modelkit
import skeletonkit
from modelkit import RECT, SIZE, image_point, render_svg
from skeletonkit import Part, write_skeleton

# model number: (skin, dress, trim)
MODELS = {
    1: ("#ffdcc0", "#ff6fa8", "#d94a86"),
    2: ("#f6c8a4", "#6cbcff", "#3a78c2"),
    3: ("#a8694a", "#ffcf3f", "#d9902b"),
    4: ("#eab68c", "#a77bff", "#6a46c9"),
}
EYES = "#3b2a4a"
LIPS = "#d0436e"
WET_HAIR = "#5b3a29"
CURLS = "#8b4a22"


def pt(slot, x, y):
    px, py = image_point(slot, x, y)
    return f"{px:.1f} {py:.1f}"


def body(skin):
    s = "model"
    fx, fy = modelkit.FACE_CENTRE
    rx, ry = modelkit.FACE_RADII
    cx, cy = image_point(s, fx, fy)
    eyes = "".join(
        f'<ellipse cx="{image_point(s, x, 440)[0]}" cy="{image_point(s, x, 440)[1]}" rx="17" ry="21" fill="#ffffff"/>'
        f'<circle cx="{image_point(s, x, 438)[0]}" cy="{image_point(s, x, 438)[1]}" r="12" fill="{EYES}"/>'
        f'<circle cx="{image_point(s, x + 4, 444)[0]}" cy="{image_point(s, x + 4, 444)[1]}" r="4" fill="#ffffff"/>'
        for x in (-45, 45))
    brows = "".join(f'<path d="M {pt(s, x - 22, 484)} Q {pt(s, x, 496)} {pt(s, x + 22, 486)}" stroke="#6b4a3a" '
                    'stroke-width="5" fill="none" stroke-linecap="round"/>' for x in (-45, 45))
    cheeks = "".join(f'<ellipse cx="{image_point(s, x, 392)[0]}" cy="{image_point(s, x, 392)[1]}" rx="20" ry="11" '
                     'fill="#ff8fab" opacity="0.45"/>' for x in (-72, 72))
    ears = "".join(f'<ellipse cx="{image_point(s, x, 435)[0]}" cy="{image_point(s, x, 435)[1]}" rx="16" ry="24" '
                   f'fill="{skin}"/>' for x in (-113, 113))
    return (f'<path d="M {pt(s, -185, -20)} L {pt(s, -185, 200)} Q {pt(s, -180, 265)} {pt(s, -80, 280)} '
            f'L {pt(s, 80, 280)} Q {pt(s, 180, 265)} {pt(s, 185, 200)} L {pt(s, 185, -20)} Z" fill="{skin}"/>'
            f'<rect x="{cx - 32}" y="{cy + 100}" width="64" height="90" fill="{skin}"/>'
            f'<path d="M {cx - 32} {cy + 150} Q {cx} {cy + 175} {cx + 32} {cy + 150}" stroke="#000000" '
            'stroke-opacity="0.12" stroke-width="6" fill="none"/>'
            f'{ears}<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{skin}"/>'
            f'{brows}{eyes}{cheeks}'
            f'<path d="M {pt(s, -6, 405)} Q {pt(s, 0, 396)} {pt(s, 6, 405)}" stroke="#000000" stroke-opacity="0.25" '
            'stroke-width="3" fill="none" stroke-linecap="round"/>'
            f'<path d="M {pt(s, -24, 356)} Q {pt(s, 0, 338)} {pt(s, 24, 356)} Q {pt(s, 0, 350)} {pt(s, -24, 356)} Z" '
            f'fill="{LIPS}"/>')


def dress(colour, trim):
    s = "dress1"
    return (f'<path d="M {pt(s, -185, -35)} L {pt(s, -185, 200)} Q {pt(s, -180, 262)} {pt(s, -95, 276)} '
            f'Q {pt(s, 0, 200)} {pt(s, 95, 276)} Q {pt(s, 180, 262)} {pt(s, 185, 200)} L {pt(s, 185, -35)} Z" '
            f'fill="{colour}"/>'
            f'<path d="M {pt(s, -95, 276)} Q {pt(s, 0, 200)} {pt(s, 95, 276)}" stroke="{trim}" stroke-width="8" '
            'fill="none"/>'
            f'<path d="M {pt(s, -120, 40)} Q {pt(s, 0, 70)} {pt(s, 120, 40)}" stroke="{trim}" stroke-width="10" '
            'fill="none"/>'
            + "".join(f'<circle cx="{image_point(s, x, 150)[0]}" cy="{image_point(s, x, 150)[1]}" r="6" '
                      'fill="#ffffff" opacity="0.8"/>' for x in (-90, -30, 30, 90)))


def cloak():
    s = "cloak"
    stripes = "".join(f'<path d="M {pt(s, x * 0.25, 290)} L {pt(s, x, 44)}" stroke="#ffffff" stroke-width="10" '
                      'stroke-opacity="0.55"/>' for x in (-160, -80, 0, 80, 160))
    return (f'<path d="M {pt(s, -60, 296)} Q {pt(s, -170, 280)} {pt(s, -218, 44)} L {pt(s, 218, 44)} '
            f'Q {pt(s, 170, 280)} {pt(s, 60, 296)} Z" fill="#7fd3e6"/>{stripes}'
            f'<path d="M {pt(s, -60, 296)} Q {pt(s, 0, 262)} {pt(s, 60, 296)}" stroke="#3a9bb5" stroke-width="12" '
            'fill="none" stroke-linecap="round"/>')


def hair_shape(s, key, fill, puffy=0, opacity=1, inner=""):
    """Hair around the head down to the shoulders, the face and the neck left open (a mask)."""
    r = puffy
    w, h = SIZE[s]
    (fx, fy), (rx, ry) = modelkit.FACE_CENTRE, modelkit.FACE_RADII
    cx, cy = image_point(s, fx, fy - 15)
    outer = (f'M {pt(s, -150 - r, 190)} Q {pt(s, -178 - r, 420)} {pt(s, -160 - r, 540)} '
             f'Q {pt(s, -120, 650 + r / 2)} {pt(s, 0, 652 + r / 2)} Q {pt(s, 120, 650 + r / 2)} '
             f'{pt(s, 160 + r, 540)} Q {pt(s, 178 + r, 420)} {pt(s, 150 + r, 190)} Z')
    return (f'<mask id="face_{key}" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
            f'<rect width="{w}" height="{h}" fill="#ffffff"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx - 6}" ry="{ry - 5}" fill="#000000"/>'
            f'<rect x="{cx - rx + 6}" y="{cy}" width="{2 * (rx - 6)}" height="{h}" fill="#000000"/></mask>'
            f'<clipPath id="outer_{key}"><path d="{outer}"/></clipPath>'
            f'<g mask="url(#face_{key})" clip-path="url(#outer_{key})" opacity="{opacity}">'
            f'<path d="{outer}" fill="{fill}"/>{inner}</g>')


def hair_look(kind):
    s = "hair"
    if kind == "washing":
        strands = "".join(f'<path d="M {pt(s, x, 640)} Q {pt(s, x * 1.3, 520)} {pt(s, x * 1.05, 200)}" '
                          'stroke="#8fb8d8" stroke-width="5" stroke-opacity="0.5" fill="none"/>'
                          for x in (-140, -120, -60, 60, 120, 140))
        return hair_shape(s, kind, WET_HAIR, inner=strands)
    if kind == "wet":
        strands = "".join(f'<path d="M {pt(s, x, 640)} Q {pt(s, x * 1.3, 450)} {pt(s, x * 1.05, 200)}" '
                          'stroke="#2e1c14" stroke-width="6" fill="none"/>' for x in (-140, -120, -70, 70, 120, 140))
        drops = "".join(f'<ellipse cx="{image_point(s, x, y)[0]}" cy="{image_point(s, x, y)[1]}" rx="6" ry="9" '
                        'fill="#bfe6ff" opacity="0.9"/>' for x, y in ((-150, 300), (-140, 470), (145, 350),
                                                                      (130, 560), (-60, 630), (70, 620)))
        return hair_shape(s, kind, "#4a2f22", inner=strands + drops)
    if kind == "messy":
        tufts = "".join(f'<path d="M {pt(s, x, y)} q {dx} {dy} {dx * 2} {dy / 3}" stroke="{CURLS}" '
                        'stroke-width="9" fill="none" stroke-linecap="round"/>'
                        for x, y, dx, dy in ((-150, 560, -10, 14), (-100, 640, -6, 16), (0, 655, 5, 14),
                                             (100, 640, 8, 14), (150, 560, 10, 12), (-165, 330, -8, 6),
                                             (165, 330, 8, 6)))
        curl = "".join(f'<circle cx="{image_point(s, x, y)[0]}" cy="{image_point(s, x, y)[1]}" r="14" '
                       'fill="none" stroke="#5e3014" stroke-width="3"/>'
                       for x, y in ((-150, 250), (-155, 400), (-120, 600), (0, 630), (120, 600), (155, 400),
                                    (150, 250)))
        return hair_shape(s, kind, CURLS, 12, inner=curl) + tufts
    if kind == "towel":
        folds = "".join(f'<path d="M {pt(s, -170, y)} Q {pt(s, 0, y + 110)} {pt(s, 170, y)}" stroke="#ffffff" '
                        'stroke-width="7" stroke-opacity="0.6" fill="none"/>' for y in (470, 530, 590))
        return (hair_shape(s, kind, "#ff9ec4", 6, inner=folds)
                + f'<circle cx="{image_point(s, 125, 625)[0]}" cy="{image_point(s, 125, 625)[1]}" r="26" '
                'fill="#ff7fb0"/>')
    # conditioner: a creamy layer over the hair
    swirls = "".join(f'<circle cx="{image_point(s, x, y)[0]}" cy="{image_point(s, x, y)[1]}" r="{r}" '
                     'fill="#ffffff" opacity="0.7"/>' for x, y, r in ((-140, 300, 16), (-140, 480, 20),
                                                                      (140, 420, 18), (-40, 620, 22),
                                                                      (60, 630, 18), (150, 540, 14)))
    return hair_shape(s, "conditioner", "#fff1c7", opacity=0.9, inner=swirls)


def curls(slot, blobs):
    """Curly hair as overlapping circles with a darker rim."""
    out = ""
    for x, y, r in blobs:
        px, py = image_point(slot, x, y)
        out += (f'<circle cx="{px:.1f}" cy="{py:.1f}" r="{r}" fill="{CURLS}" stroke="#5e3014" stroke-width="3"/>'
                f'<path d="M {px - r * 0.5:.1f} {py - r * 0.2:.1f} a {r * 0.5:.1f} {r * 0.5:.1f} 0 0 1 '
                f'{r:.1f} 0" stroke="#b86b35" stroke-width="3" fill="none"/>')
    return out


def piece(n):
    slot = f"juanfa3_{n}_1"
    side = -1 if n in (1, 2) else 1
    if n == 5:
        blobs = ([(x, 650, 28) for x in (-110, -65, -20, 20, 65, 110)]
                 + [(x, 612, 24) for x in (-130, -90, -50, -10, 30, 70, 110, 132)]
                 + [(x, 572, 20) for x in (-100, -60, -20, 20, 60, 100)])
        return curls(slot, blobs)
    if n in (1, 3):
        blobs = ([(side * x, y, 22) for x in (160, 132) for y in (440, 480, 520, 560)]
                 + [(side * x, 600, 24) for x in (155, 118, 80, 45)])
        return curls(slot, blobs)
    blobs = [(side * x, y, 22) for x in (160, 130) for y in (180, 220, 260, 300, 340, 380)] + [(side * 150, 400, 19)]
    return curls(slot, blobs)


def bubble(n):
    r = (18, 22, 26)[n - 1]
    c = r + 2
    return (f'<circle cx="{c}" cy="{c}" r="{r}" fill="#ffffff" fill-opacity="0.55" stroke="#bfe6ff" stroke-width="2"/>'
            f'<circle cx="{c - r * 0.4:.1f}" cy="{c - r * 0.4:.1f}" r="{r * 0.25:.1f}" fill="#ffffff"/>'), 2 * c


def drop():
    return '<path d="M 8 0 Q 16 14 14 18 A 6 6 0 0 1 2 18 Q 0 14 8 0 Z" fill="#9ad7ff" stroke="#5fb3e8"/>'


BLANK = ""


def own_picture(name):
    """The skeleton's own picture of a slot: model 1 in the spa's washing look, blanks elsewhere."""
    if name == "model":
        return body(MODELS[1][0])
    if name == "dress1":
        return dress(MODELS[1][1], MODELS[1][2])
    if name == "cloak":
        return cloak()
    if name == "hair":
        return hair_look("washing")
    if name == "fufasu":
        return hair_look("conditioner")
    if name.startswith("juanfa3_"):
        return piece(int(name[len("juanfa3_")]))
    return BLANK


DROPS = [(-170, 40), (130, 40), (-150, -80), (110, -80)]


def hair_spa_ex(folder, stamp):
    parts = [Part(f"drop{i + 1}", 16, 24, "root", x=x, y=y, svg=drop()) for i, (x, y) in enumerate(DROPS)]
    slots = {}
    bones = [{"name": "root"}]
    anim_bones = {}
    for i, (x, y) in enumerate(DROPS):
        bone = f"drop{i + 1}"
        bones.append({"name": bone, "parent": "root"})
        start = i * 0.15
        anim_bones[bone] = {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": start, "x": 0, "y": 0},
                                          {"time": start + 0.6, "x": 0, "y": -90}, {"time": 1.2, "x": 0, "y": -90}]}
        slots[bone] = {"color": [{"time": 0, "color": "ffffff00"}, {"time": start, "color": "ffffffff"},
                                 {"time": start + 0.6, "color": "ffffff00"}, {"time": 1.2, "color": "ffffff00"}]}
    for p in parts:
        p.bone = p.name
    write_skeleton(folder, parts, bones, {"animation": {"bones": anim_bones, "slots": slots}}, stamp,
                   page_width=128)


def generate(out_dir):
    stamp = max(os.path.getmtime(__file__), os.path.getmtime(skeletonkit.__file__), os.path.getmtime(modelkit.__file__))
    parts = []
    for name, w, h, x, y in modelkit.SLOTS:
        parts.append(Part(name, w, h, "root", x=x, y=y, svg=own_picture(name)))
    write_skeleton(os.path.join(out_dir, "animation", "hair"), parts, [{"name": "root"}], {}, stamp, page_width=2048)
    hair_spa_ex(os.path.join(out_dir, "animation", "hairSpaEx"), stamp)

    clothes = os.path.join(out_dir, "animation", "model_clothes")
    for n, (skin, colour, trim) in MODELS.items():
        render_svg(os.path.join(clothes, f"model{n}.png"), *SIZE["model"], body(skin), stamp)
        render_svg(os.path.join(clothes, f"{n}.png"), *SIZE["dress1"], dress(colour, trim), stamp)

    spa = os.path.join(out_dir, "content", "hairSpa", "spa")
    for name, kind in (("washinghair", "washing"), ("wet_hair", "wet"), ("messy_hair", "messy"),
                       ("towel_on_hair", "towel")):
        render_svg(os.path.join(spa, name + ".png"), *SIZE["hair"], hair_look(kind), stamp)
    render_svg(os.path.join(spa, "cloak.png"), *SIZE["cloak"], cloak(), stamp)
    for n in (1, 2, 3):
        svg, size = bubble(n)
        render_svg(os.path.join(spa, f"bubble{n}.png"), size, size, svg, stamp)
    render_svg(os.path.join(out_dir, "content", "public_skin.png"), 4, 4, BLANK, stamp)

    pieces = os.path.join(out_dir, "content", "hair", "module_style", "5_ piece")
    for n in modelkit.PIECES:
        name = f"juanfa3_{n}_1"
        render_svg(os.path.join(pieces, name + ".png"), *SIZE[name], piece(n), stamp)
