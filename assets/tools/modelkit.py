"""Geometry of the shared activity model ("animation/hair/skeleton.json"), for every generator that draws images
shown in its slots.

    import modelkit
    w, h = modelkit.SIZE["juanfa3_2_1"]            # every image shown in that slot has this pixel size
    x, y = modelkit.image_point("hair", 0, 440)   # skeleton point -> pixel of the slot's image (y down)
    modelkit.render_svg(path, w, h, '<path .../>')

The model stands on the skeleton's origin, which the scenes place at (W/2, H/5). Every slot sits on an unrotated
bone of scale 1 and shows its image at the image's pixel size, so that masks read "at their own size" line up with
the slot on screen. Slot rectangles are (width, height, centre x, centre y) in skeleton space, y up.
"""
import os
import subprocess
import tempfile

# The face: the make-up slots and the hair's cut-out are placed around it.
FACE_CENTRE = (0, 440)
FACE_RADII = (115, 130)

# slot: (width, height, centre x, centre y), in draw order (back to front).
SLOTS = [
    ("model", 400, 660, 0, 310),
    ("dress1", 400, 330, 0, 130),
    ("cloak", 440, 260, 0, 170),
    ("eye1", 200, 60, 0, 440),
    ("eye shadow1", 220, 60, 0, 462),
    ("Eyeliner1", 220, 50, 0, 448),
    ("eyelash1", 230, 60, 0, 455),
    ("blusher1", 240, 60, 0, 392),
    ("lipstick1", 80, 40, 0, 352),
    ("eyebrow1", 220, 40, 0, 490),
    ("hair", 360, 480, 0, 420),
    ("fufasu", 360, 480, 0, 420),
    ("t", 360, 480, 0, 420),
    ("g", 360, 480, 0, 420),
]

# The five hair pieces: 1 and 2 left of the model's middle, 3 and 4 right of it, 5 across it (top and fringe).
PIECES = {
    1: (150, 220, -105, 520),
    2: (150, 260, -105, 290),
    3: (150, 220, 105, 520),
    4: (150, 260, 105, 290),
    5: (320, 160, 0, 610),
}
for _n, _rect in PIECES.items():
    for _prefix in ("", "t", "g"):
        SLOTS.append((f"{_prefix}juanfa3_{_n}_1",) + _rect)

SLOTS += [
    ("earrings", 280, 60, 0, 380),
    ("headwear", 200, 100, 0, 640),
    # The aspect of a saved tiara (324 x 189).
    ("crown", 216, 126, 0, 655),
]

RECT = {name: (w, h, x, y) for name, w, h, x, y in SLOTS}
SIZE = {name: (w, h) for name, w, h, _, _ in SLOTS}


def image_point(slot, x, y):
    """A skeleton-space point as a pixel of the slot's image (x right, y down)."""
    w, h, cx, cy = RECT[slot]
    return x - (cx - w / 2), (cy + h / 2) - y


def render_svg(path, width, height, body, stamp=None):
    """Draws the SVG body at width x height into an RGBA PNG; skipped when the file is newer than `stamp`."""
    if stamp is not None and os.path.exists(path) and os.path.getmtime(path) >= stamp:
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(text)
        source = f.name
    try:
        subprocess.run(["rsvg-convert", "--format", "png", "--output", path, source], check=True)
    finally:
        os.remove(source)
