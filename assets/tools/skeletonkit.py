"""Writes a skeleton (JSON export format, text atlas and one page image) from parts drawn as SVG.

    parts = [Part("body", 120, 110, bone="hip", x=0, y=45, svg="<rect .../>"), ...]   # slot order = draw order
    bones = [{"name": "root"}, {"name": "hip", "parent": "root", "y": 70}]
    write_skeleton(out_dir / "animation/reception/model_1", parts, bones, {"02": {...}}, stamp)

Each part becomes one slot of the same name on its bone, holding one region attachment of the same name; the part's
SVG is drawn in its own box (0, 0)-(width, height), y down, and packed onto the page. The page image is redrawn only
when the files are older than `stamp` (the newest of the sources' modification times).
"""
import json
import os
import subprocess
import tempfile

PADDING = 2


class Part:
    def __init__(self, name, width, height, bone, x=0, y=0, svg="", rotation=0):
        self.name = name
        self.width = width
        self.height = height
        self.bone = bone
        self.x = x
        self.y = y
        self.rotation = rotation
        self.svg = svg


def pack(parts, page_width):
    """Shelf packing, tallest first: {name: (x, y)} and the page height (a power of two)."""
    places = {}
    x = y = PADDING
    shelf = 0
    for part in sorted(parts, key=lambda p: -p.height):
        if x + part.width + PADDING > page_width:
            x = PADDING
            y += shelf + PADDING
            shelf = 0
        places[part.name] = (x, y)
        x += part.width + PADDING
        shelf = max(shelf, part.height)
    used = y + shelf + PADDING
    height = 64
    while height < used:
        height *= 2
    return places, height


def page_svg(parts, places, width, height):
    groups = "\n".join(
        f'  <g transform="translate({places[p.name][0]},{places[p.name][1]})">{p.svg}</g>' for p in parts)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{groups}\n</svg>\n')


def atlas_text(parts, places, width, height, page_name):
    lines = [page_name, f"size: {width}, {height}", "format: RGBA8888", "filter: Linear, Linear", "repeat: none"]
    for p in parts:
        x, y = places[p.name]
        lines += [p.name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {p.width}, {p.height}",
                  f"  orig: {p.width}, {p.height}", "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def skeleton_json(parts, bones, animations):
    def attachment(p):
        entry = {"x": p.x, "y": p.y, "width": p.width, "height": p.height}
        if p.rotation:
            entry["rotation"] = p.rotation
        return {p.name: entry}

    document = {
        "skeleton": {"spine": "3.1.08"},
        "bones": bones,
        "slots": [{"name": p.name, "bone": p.bone, "attachment": p.name} for p in parts],
        "skins": {"default": {p.name: attachment(p) for p in parts}},
        "animations": animations,
    }
    return json.dumps(document, indent=1) + "\n"


def write_text(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


def write_skeleton(folder, parts, bones, animations, stamp, page_width=512, stem="skeleton"):
    os.makedirs(folder, exist_ok=True)
    places, height = pack(parts, page_width)
    page_name = stem + ".png"
    write_text(os.path.join(folder, stem + ".atlas"), atlas_text(parts, places, page_width, height, page_name))
    write_text(os.path.join(folder, stem + ".json"), skeleton_json(parts, bones, animations))
    page = os.path.join(folder, page_name)
    if os.path.exists(page) and os.path.getmtime(page) >= stamp:
        return
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(page_svg(parts, places, page_width, height))
        source = f.name
    try:
        subprocess.run(["rsvg-convert", "--format", "png", "--output", page, source], check=True)
    finally:
        os.remove(source)
