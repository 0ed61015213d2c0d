"""Images the tool effects swap onto a tool's own sprites:

- content/spa/eye_mask<k>_s1.png and _s2.png, k = 1..4: the left and the right eye pad of mask set k, each on a
  transparent 160 x 90 sheet that covers the whole tool, so that both can sit on the tool's centre;
- content/makeup/lip_gross/lip_gross<d>_s.png (the closed pot) and lip_gross<d>_s_2.png (the open pot while
  its brush is out), d = 1..9, one gloss colour each;
- content/hair/module_style/scissor_u_1.png and _2.png: the scissors open and closed, the frames of a snip;
- content/hair/module_style/<tool>_u_2.png for the straighteners jiaban1..3 and the curlers jfb1..3: the tool
  with a lock of hair in its jaws, shown while it pulls.
"""
import os
import subprocess
import tempfile

PADS = ((1, "#9bd96a", "#e9ffd6"), (2, "#ff9ec7", "#ffe3f0"), (3, "#b9a3ff", "#efe8ff"), (4, "#7cc8ff", "#e0f3ff"))
GLOSS = ("#ff4f7b", "#ff7aa8", "#e0338a", "#ff8a5c", "#c93d5e", "#ff5ec4", "#b0306e", "#ff9d9d", "#d94f9a")
IRONS = {"jiaban": ("#ff86b8", "#e2478c"), "jfb": ("#a98bff", "#6b46d6")}
HAIR = "#8a5a2b"


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def pad(cx, colour, light):
    return (f'<ellipse cx="{cx}" cy="45" rx="34" ry="24" fill="{colour}" stroke="#ffffff" stroke-width="4"/>'
            f'<ellipse cx="{cx}" cy="45" rx="20" ry="12" fill="{light}"/>'
            f'<path d="M {cx - 14} 47 Q {cx} 56 {cx + 14} 47" stroke="#5b7a4a" stroke-width="3" fill="none"/>')


def pot(colour, open_):
    body = (f'<rect x="10" y="50" width="50" height="56" rx="10" fill="{colour}" stroke="#ffffff" stroke-width="4"/>'
            '<rect x="18" y="58" width="10" height="38" rx="5" fill="#ffffff" opacity="0.5"/>')
    if open_:
        return body + '<rect x="16" y="40" width="38" height="12" rx="4" fill="#f4d35e"/>'
    return body + ('<rect x="20" y="6" width="30" height="46" rx="6" fill="#f4d35e" stroke="#ffffff" stroke-width="3"/>'
                   '<circle cx="35" cy="14" r="5" fill="#ffffff"/>')


def scissors(angle):
    blade = '<path d="M 60 62 L 112 54 L 112 62 Z" fill="#d8dde6" stroke="#7d8595" stroke-width="2"/>'
    ring = '<circle cx="28" cy="82" r="15" fill="none" stroke="#ff5e8e" stroke-width="7"/>'
    arm = f'<g>{blade}{ring}<line x1="40" y1="74" x2="62" y2="61" stroke="#ff5e8e" stroke-width="7"/></g>'
    return (f'<g transform="rotate({-angle} 60 60)">{arm}</g>'
            f'<g transform="translate(0 120) scale(1 -1) rotate({-angle} 60 60)">{arm}</g>'
            '<circle cx="60" cy="60" r="5" fill="#7d8595"/>')


def iron(kind, colour, dark):
    hair = "".join(f'<path d="M {24 + 8 * i} 96 Q {18 + 8 * i} 150 {26 + 8 * i} 196" stroke="{HAIR}" '
                   'stroke-width="5" fill="none"/>' for i in range(5))
    jaw = (f'<rect x="14" y="4" width="24" height="120" rx="10" fill="{colour}"/>'
           f'<rect x="42" y="4" width="24" height="120" rx="10" fill="{colour}"/>'
           f'<rect x="14" y="124" width="52" height="18" rx="6" fill="{dark}"/>')
    if kind == "jfb":
        jaw += "".join(f'<ellipse cx="40" cy="{30 + 24 * i}" rx="28" ry="8" fill="none" stroke="{dark}" '
                       'stroke-width="3"/>' for i in range(4))
    return jaw + hair


def images():
    for k, colour, light in PADS:
        yield f"content/spa/eye_mask{k}_s1.png", svg(160, 90, pad(42, colour, light))
        yield f"content/spa/eye_mask{k}_s2.png", svg(160, 90, pad(118, colour, light))
    for d, colour in enumerate(GLOSS, start=1):
        yield f"content/makeup/lip_gross/lip_gross{d}_s.png", svg(70, 110, pot(colour, False))
        yield f"content/makeup/lip_gross/lip_gross{d}_s_2.png", svg(70, 110, pot(colour, True))
    for frame, angle in ((1, 22), (2, 4)):
        yield f"content/hair/module_style/scissor_u_{frame}.png", svg(120, 120, scissors(angle))
    for kind, (colour, dark) in IRONS.items():
        for n in range(1, 4):
            yield f"content/hair/module_style/{kind}{n}_u_2.png", svg(80, 200, iron(kind, colour, dark))


def generate(out_dir):
    stamp = os.path.getmtime(__file__)
    with tempfile.TemporaryDirectory() as scratch:
        for relative, drawing in images():
            target = os.path.join(out_dir, relative)
            if os.path.exists(target) and os.path.getmtime(target) >= stamp:
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            source = os.path.join(scratch, "drawing.svg")
            with open(source, "w") as f:
                f.write(drawing)
            subprocess.run(["rsvg-convert", "--format", "png", "--output", target, source], check=True)
