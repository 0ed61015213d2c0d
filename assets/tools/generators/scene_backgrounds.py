"""Background pictures of the home, reception and map screens (JPEG).

Flat-shaded scenery drawn row by row: the home garden, the salon lobby with its stage for the upper models, and
the town strip of the map (two wide pictures in the middle, one narrow end piece on each side) whose road, pavements
and lawn run straight across the seams. Heights cover the tallest visible area the screen fitting gives (640 x 1138
on a 9:16 phone); widths cover the widest (720 on a 3:4 tablet).

Pictures are rewritten only when this file is newer than them.
"""
import os
import random

import jpegwriter
from jpegwriter import write_jpeg

HEIGHT = 1140


class Canvas:
    """RGB rows, y from the top; shapes are filled span by span."""

    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.rows = [bytearray(bytes(colour) * width) for _ in range(height)]

    def span(self, y, x0, x1, colour):
        if not 0 <= y < self.height:
            return
        x0 = max(0, int(round(x0)))
        x1 = min(self.width, int(round(x1)))
        if x1 > x0:
            self.rows[y][x0 * 3:x1 * 3] = bytes(colour) * (x1 - x0)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, int(y0)), min(self.height, int(y1))):
            self.span(y, x0, x1, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for y in range(max(0, int(cy - ry)), min(self.height, int(cy + ry) + 1)):
            t = (y + 0.5 - cy) / ry
            if abs(t) <= 1:
                half = rx * (1 - t * t) ** 0.5
                self.span(y, cx - half, cx + half, colour)

    def polygon(self, points, colour):
        top = max(0, int(min(p[1] for p in points)))
        bottom = min(self.height, int(max(p[1] for p in points)) + 1)
        edges = list(zip(points, points[1:] + points[:1]))
        for y in range(top, bottom):
            yc = y + 0.5
            xs = sorted(x0 + (yc - y0) * (x1 - x0) / (y1 - y0)
                        for (x0, y0), (x1, y1) in edges if (y0 <= yc < y1) or (y1 <= yc < y0))
            for a, b in zip(xs[0::2], xs[1::2]):
                self.span(y, a, b, colour)

    def bands(self, y0, y1, top, bottom, step=8):
        """A vertical gradient in flat bands of `step` rows."""
        count = max(1, (y1 - y0 + step - 1) // step)
        for i in range(count):
            t = i / max(1, count - 1)
            colour = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
            self.rect(0, y0 + i * step, self.width, min(y1, y0 + (i + 1) * step), colour)


def cloud(c, x, y, size):
    white = (255, 255, 255)
    c.ellipse(x, y, size, size * 0.45, white)
    c.ellipse(x - size * 0.5, y + size * 0.1, size * 0.55, size * 0.35, white)
    c.ellipse(x + size * 0.55, y + size * 0.08, size * 0.6, size * 0.38, white)
    c.ellipse(x + size * 0.1, y - size * 0.25, size * 0.5, size * 0.4, white)


def flower(c, x, y, petal, centre=(255, 214, 80)):
    for dx, dy in ((-6, 0), (6, 0), (0, -6), (0, 6)):
        c.ellipse(x + dx, y + dy, 5, 5, petal)
    c.ellipse(x, y, 4, 4, centre)


def tree(c, x, base, height, leaf, trunk=(139, 94, 60)):
    c.rect(x - 7, base - height * 0.45, x + 7, base, trunk)
    c.ellipse(x, base - height * 0.65, height * 0.32, height * 0.36, leaf)
    c.ellipse(x - height * 0.2, base - height * 0.5, height * 0.22, height * 0.2, leaf)
    c.ellipse(x + height * 0.2, base - height * 0.52, height * 0.22, height * 0.2, leaf)


def home():
    """A pastel garden before a fairy-tale salon, with a round pink stage on which the home model stands."""
    c = Canvas(720, HEIGHT, (255, 240, 246))
    c.bands(0, 760, (255, 196, 225), (255, 242, 220))
    for x, y, s in ((110, 150, 70), (560, 110, 90), (380, 300, 55), (660, 380, 50), (60, 420, 45)):
        cloud(c, x, y, s)
    lilac, roof = (214, 190, 240), (186, 150, 226)
    for x, w, h in ((150, 70, 250), (240, 110, 180), (360, 90, 300), (470, 110, 190), (570, 70, 240)):
        c.rect(x - w / 2, 760 - h, x + w / 2, 760, lilac)
        c.polygon([(x - w / 2 - 10, 760 - h), (x, 760 - h - w * 0.9), (x + w / 2 + 10, 760 - h)], roof)
        c.rect(x - 10, 760 - h + 40, x + 10, 760 - h + 80, (255, 250, 255))
    c.ellipse(360, 1140, 640, 420, (168, 226, 160))
    c.ellipse(120, 900, 260, 160, (150, 214, 146))
    c.ellipse(650, 940, 240, 150, (150, 214, 146))
    c.ellipse(430, 845, 185, 46, (232, 120, 170))
    c.ellipse(430, 838, 170, 38, (255, 166, 204))
    rng = random.Random(3)
    for _ in range(60):
        x, y = rng.randrange(20, 700), rng.randrange(900, 1120)
        flower(c, x, y, rng.choice(((255, 120, 170), (255, 255, 255), (200, 140, 255), (255, 170, 90))))
    return c


def reception():
    """The salon lobby: a striped wall with two mirrors above a stage for models 1 and 2, a tiled floor with
    two round rugs for models 3 and 4."""
    c = Canvas(720, HEIGHT, (253, 226, 236))
    for x in range(0, 720, 80):
        c.rect(x, 0, x + 40, 456, (249, 208, 224))
    c.rect(0, 104, 720, 120, (236, 176, 200))
    for i in range(12):
        x = i * 64
        c.polygon([(x, 120), (x + 64, 120), (x + 32, 168)], ((255, 130, 170), (255, 210, 90), (150, 200, 255))[i % 3])
    for x in (230, 490):
        c.ellipse(x, 300, 118, 150, (222, 172, 72))
        c.ellipse(x, 300, 104, 136, (204, 232, 246))
        c.polygon([(x - 60, 220), (x - 30, 220), (x - 90, 330), (x - 110, 330)], (232, 246, 252))
    c.rect(0, 440, 720, 456, (176, 108, 140))
    c.rect(0, 456, 720, 528, (214, 140, 170))
    c.rect(0, 528, 720, 536, (176, 108, 140))
    for y in range(536, HEIGHT, 64):
        for x in range(0, 720, 64):
            light = ((x // 64) + (y - 536) // 64) % 2 == 0
            c.rect(x, y, x + 64, y + 64, (255, 246, 232) if light else (240, 222, 204))
    for x, y in ((230, 772), (490, 787)):
        c.ellipse(x, y, 120, 34, (150, 96, 200))
        c.ellipse(x, y, 104, 26, (196, 150, 240))
    for x in (40, 680):
        c.rect(x - 24, 980, x + 24, 1060, (214, 120, 90))
        c.ellipse(x, 950, 46, 60, (110, 190, 110))
    return c


# Rows of the town strip (y from the top of the picture). The strip shows the picture centred on the visible
# height, so the buildings' bases (container y 695 above and 245 / 325 below, raised by the design offset) land
# on the upper pavement and the lawn.
SKY_END = 300
UPPER_PAVEMENT = (430, 462)
ROAD = (462, 584)
LOWER_PAVEMENT = (584, 612)


def town(width, seed, ends=None):
    """One piece of the town strip; `ends` draws a fence and thick trees at that side ("left" or "right")."""
    rng = random.Random(seed)
    c = Canvas(width, HEIGHT, (159, 220, 138))
    c.bands(0, SKY_END + 120, (150, 206, 255), (226, 244, 255))
    for _ in range(width // 260 + 1):
        cloud(c, rng.randrange(0, width), rng.randrange(50, 230), rng.randrange(40, 80))
    for _ in range(width // 180 + 1):
        c.ellipse(rng.randrange(0, width), 430, rng.randrange(160, 260), rng.randrange(90, 150), (134, 196, 150))
    for _ in range(width // 120 + 1):
        tree(c, rng.randrange(0, width), 432, rng.randrange(70, 120), (96, 170, 104))
    c.rect(0, UPPER_PAVEMENT[0], width, UPPER_PAVEMENT[1], (226, 214, 196))
    c.rect(0, UPPER_PAVEMENT[1] - 6, width, UPPER_PAVEMENT[1], (190, 176, 160))
    c.rect(0, ROAD[0], width, ROAD[1], (122, 128, 140))
    for x in range(0, width, 96):
        c.rect(x + 16, 518, x + 64, 528, (250, 250, 250))
    c.rect(0, LOWER_PAVEMENT[0], width, LOWER_PAVEMENT[1], (226, 214, 196))
    c.rect(0, LOWER_PAVEMENT[0], width, LOWER_PAVEMENT[0] + 6, (190, 176, 160))
    for _ in range(width // 200 + 1):
        x = rng.randrange(0, width)
        c.ellipse(x, rng.randrange(960, 1100), rng.randrange(120, 200), rng.randrange(30, 50), (236, 222, 178))
    for _ in range(width // 40):
        x, y = rng.randrange(0, width), rng.randrange(640, 1130)
        flower(c, x, y, rng.choice(((255, 120, 170), (255, 255, 255), (200, 140, 255), (255, 190, 90))))
    for _ in range(width // 300 + 1):
        tree(c, rng.randrange(0, width), rng.randrange(700, 1120), rng.randrange(80, 110), (86, 160, 92))
    if ends:
        post = (200, 150, 100)
        rails = range(0, width, 40)
        for x in rails:
            c.rect(x + 14, 620, x + 26, 700, post)
        c.rect(0, 640, width, 652, post)
        c.rect(0, 672, width, 684, post)
        for i in range(6):
            x = (width - 60 - i * 40) if ends == "right" else (60 + i * 40)
            tree(c, x, 1000 + (i % 3) * 40, 130, (74, 146, 82))
    return c


PICTURES = {
    "content/bg/home.jpg": home,
    "content/bg/reception_bg.jpg": reception,
    "content/bg/map_bg_1.jpg": lambda: town(320, 1, "left"),
    "content/bg/map_bg_2.jpg": lambda: town(1600, 2),
    "content/bg/map_bg_3.jpg": lambda: town(1600, 3),
    "content/bg/map_bg_4.jpg": lambda: town(320, 4, "right"),
}


def generate(out_dir):
    stamp = max(os.path.getmtime(__file__), os.path.getmtime(jpegwriter.__file__))
    for name, draw in PICTURES.items():
        path = os.path.join(out_dir, name)
        if os.path.exists(path) and os.path.getmtime(path) >= stamp:
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        canvas = draw()
        write_jpeg(path, canvas.width, canvas.height, canvas.rows)
