"""Decoration items to paint region by region (the pattern item's pictures, their region maps and the brush).

"content/DIY/decoration/<n>.png" is the item as it looks (pastel regions, dark outlines); "<n>a.png" is its
region map, every region one opaque colour of its own and transparent outside, the same size. Items: 1 a
heart in three bands, 2 a star of a centre and five points, 3 a flower of six petals round a centre.
"content/DIY/color/color_brush.png" is a round white brush with a soft rim.
"""
import math
import os

from pngwriter import write_png

SIZE = 200
BRUSH = 48
# The map's region colours: distinct, opaque, away from black and white.
MAP_COLOURS = [(200, 60, 60), (60, 200, 60), (60, 60, 200), (200, 200, 60), (200, 60, 200), (60, 200, 200),
               (140, 100, 40)]
LOOKS = [(255, 182, 193), (255, 218, 185), (221, 160, 221), (176, 224, 230), (255, 250, 160), (189, 252, 201),
         (250, 200, 120)]
OUTLINE = (70, 40, 60, 255)


def heart(x, y):
    u, v = (x - 100) / 80.0, (110 - y) / 80.0
    if (u * u + v * v - 1) ** 3 - u * u * v ** 3 > 0:
        return None
    return 0 if v > 0.25 else 1 if v > -0.35 else 2


def star(x, y):
    dx, dy = x - 100, y - 104
    r, angle = math.hypot(dx, dy), math.atan2(dx, -dy)
    sector = (angle + math.pi / 5) % (2 * math.pi / 5) - math.pi / 5
    # The star's edge: between the outer radius at a point and the inner radius between points.
    outer, inner = 92.0, 38.0
    t = abs(sector) / (math.pi / 5)
    edge = outer * inner / (inner + (outer - inner) * t * 1.25) if t < 0.8 else inner * 1.05
    if r > max(edge, inner):
        return None
    if r < inner * 0.95:
        return 0
    return 1 + int(((angle + math.pi / 5) % (2 * math.pi)) / (2 * math.pi / 5)) % 5


def flower(x, y):
    dx, dy = x - 100, y - 100
    r = math.hypot(dx, dy)
    if r < 26:
        return 6
    angle = math.atan2(dy, dx) % (2 * math.pi)
    petal = int((angle + math.pi / 6) / (math.pi / 3)) % 6
    centre = petal * math.pi / 3
    px, py = 100 + 58 * math.cos(centre), 100 + 58 * math.sin(centre)
    if math.hypot(x - px, y - py) < 36:
        return petal
    return None


ITEMS = {1: heart, 2: star, 3: flower}


def regions(shape):
    return [[shape(x, y) for x in range(SIZE)] for y in range(SIZE)]


def write_item(folder, number, shape):
    grid = regions(shape)

    def region_map(x, y):
        region = grid[y][x]
        return (0, 0, 0, 0) if region is None else MAP_COLOURS[region] + (255,)

    def looks(x, y):
        region = grid[y][x]
        if region is None:
            return (0, 0, 0, 0)
        for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
            if not (0 <= nx < SIZE and 0 <= ny < SIZE) or grid[ny][nx] != region:
                return OUTLINE
        return LOOKS[region] + (255,)

    write_png(os.path.join(folder, f"{number}.png"), SIZE, SIZE, looks)
    write_png(os.path.join(folder, f"{number}a.png"), SIZE, SIZE, region_map)


def brush(x, y):
    r = BRUSH / 2
    d = math.hypot(x + 0.5 - r, y + 0.5 - r)
    a = int(255 * max(0.0, min(1.0, (r - d) / 6)))
    return (255, 255, 255, a)


def generate(out):
    source = os.path.abspath(__file__)
    folder = os.path.join(out, "content", "DIY", "decoration")
    os.makedirs(folder, exist_ok=True)
    for number, shape in ITEMS.items():
        target = os.path.join(folder, f"{number}a.png")
        if not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(source):
            write_item(folder, number, shape)
    brushes = os.path.join(out, "content", "DIY", "color")
    os.makedirs(brushes, exist_ok=True)
    target = os.path.join(brushes, "color_brush.png")
    if not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(source):
        write_png(target, BRUSH, BRUSH, brush)
