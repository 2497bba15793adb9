#!/usr/bin/env python3
"""Draws each level's target-shoe picture from the level's own data, so the picture always
shows what the finish judges: the shoe in the target colour, with each target attachment
drawn at its slot (front at the toe, side on the flank, back at the heel).

    python3 tools/targets/make_targets.py [assets folder]

For every assets/levels/*.json it reads the target colour (the material's "color") and the
target attachments (the templates' UpgradeObject type and location), then writes
assets/sprites/targets/level<id>.png, the picture the level's targetShoeSprite names.
Python 3 standard library only.
"""
import glob
import json
import math
import os
import struct
import sys
import zlib

SIZE = 512          # the picture, pixels
SS = 3              # samples per pixel along each axis
SCALE = 145.0       # pixels per shoe unit
CENTRE_Z = -0.16    # shoe-space length coordinate drawn at the middle
GROUND_Y = 350      # where the sole stands, pixels from the top

# The game numbers its attachments 0..4; these are our designs for them.
DESIGNS = {0: "Star", 1: "Wings", 2: "Rocket", 3: "Spoiler", 4: "Visor"}
LOCATIONS = {"Front": 0, "Side": 1, "Back": 2}
# Slot points on the shoe's base (length z, height y), as the shoe template places them.
SLOTS = {0: (0.9, 0.15), 1: (-0.15, 0.25), 2: (-0.9, 0.45)}
BASE_Y = 0.25       # the base's rest height above the shoe's origin


# --- colours --------------------------------------------------------------------------------

def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (1.0,)


def colour_of(value):
    if isinstance(value, str):
        return hex_colour(value)
    c = [float(v) for v in value]
    return tuple(c + [1.0] * (4 - len(c)))


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1) version of a colour."""
    if f < 1:
        return (c[0] * f, c[1] * f, c[2] * f, c[3])
    t = f - 1
    return (c[0] + (1 - c[0]) * t, c[1] + (1 - c[1]) * t, c[2] + (1 - c[2]) * t, c[3])


WHITE = (1, 1, 1, 1)
OUTLINE = (0.24, 0.18, 0.40, 1)
STAR = hex_colour("#ffd23f")
ORANGE = hex_colour("#ff9f43")
SKY = hex_colour("#8fd3ff")
METAL = hex_colour("#cdd6e6")
RED = hex_colour("#ff5a6e")
FLAME = hex_colour("#ffa63f")
PURPLE = hex_colour("#a77bff")
DARK = hex_colour("#3e3566")
GLASS = (0.44, 0.89, 1.0, 0.9)


# --- a small rasteriser -----------------------------------------------------------------------

class Canvas:
    def __init__(self, size):
        self.w = self.h = size * SS
        self.rows = [[0.0] * (self.w * 4) for _ in range(self.h)]

    def fill(self, polygon, colour):
        """Fills a polygon given in picture pixels (each point is sampled SS x SS times)."""
        pts = [(x * SS, y * SS) for x, y in polygon]
        ys = [p[1] for p in pts]
        y0 = max(0, int(math.floor(min(ys))))
        y1 = min(self.h - 1, int(math.ceil(max(ys))))
        r, g, b, a = colour
        edges = list(zip(pts, pts[1:] + pts[:1]))
        for y in range(y0, y1 + 1):
            sy = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in edges:
                if (ay <= sy < by) or (by <= sy < ay):
                    xs.append(ax + (sy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            row = self.rows[y]
            for i in range(0, len(xs) - 1, 2):
                xa = max(0, int(math.ceil(xs[i] - 0.5)))
                xb = min(self.w, int(math.ceil(xs[i + 1] - 0.5)))
                if xb <= xa:
                    continue
                if a >= 1:
                    row[xa * 4:xb * 4] = [r, g, b, 1.0] * (xb - xa)
                else:
                    for x in range(xa * 4, xb * 4, 4):
                        da = row[x + 3]
                        oa = a + da * (1 - a)
                        if oa <= 0:
                            continue
                        row[x] = (r * a + row[x] * da * (1 - a)) / oa
                        row[x + 1] = (g * a + row[x + 1] * da * (1 - a)) / oa
                        row[x + 2] = (b * a + row[x + 2] * da * (1 - a)) / oa
                        row[x + 3] = oa

    def png(self):
        """Averages the samples into pixels (premultiplied, so edges do not darken)."""
        size = self.w // SS
        n = SS * SS
        raw = bytearray()
        for py in range(size):
            raw.append(0)
            acc = [0.0] * (size * 4)
            for sy in range(SS):
                row = self.rows[py * SS + sy]
                for px in range(size):
                    o = px * 4
                    for sx in range(SS):
                        i = (px * SS + sx) * 4
                        al = row[i + 3]
                        acc[o] += row[i] * al
                        acc[o + 1] += row[i + 1] * al
                        acc[o + 2] += row[i + 2] * al
                        acc[o + 3] += al
            for px in range(size):
                o = px * 4
                al = acc[o + 3]
                if al > 0:
                    raw += bytes((min(255, int(acc[o] / al * 255 + 0.5)), min(255, int(acc[o + 1] / al * 255 + 0.5)),
                                  min(255, int(acc[o + 2] / al * 255 + 0.5)), min(255, int(al / n * 255 + 0.5))))
                else:
                    raw += b"\0\0\0\0"

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
            chunk(b"IEND", b"")


# --- shapes in shoe space -------------------------------------------------------------------

def to_px(z, y):
    """Shoe space (z toward the toe, y up from the sole) to picture pixels."""
    return (SIZE / 2 + (z - CENTRE_Z) * SCALE, GROUND_Y - y * SCALE)


def ellipse(cz, cy, rz, ry, steps=40, turn=0.0):
    pts = []
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    for i in range(steps):
        a = 2 * math.pi * i / steps
        dz, dy = math.cos(a) * rz, math.sin(a) * ry
        pts.append(to_px(cz + dz * c - dy * s, cy + dz * s + dy * c))
    return pts


def rounded(z0, y0, z1, y1, radius, turn=0.0, steps=6):
    radius = min(radius, (z1 - z0) / 2, (y1 - y0) / 2)
    cz, cy = (z0 + z1) / 2, (y0 + y1) / 2
    hz, hy = (z1 - z0) / 2 - radius, (y1 - y0) / 2 - radius
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    pts = []
    for qz, qy, a0 in ((hz, hy, 0), (-hz, hy, 90), (-hz, -hy, 180), (hz, -hy, 270)):
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            dz, dy = qz + math.cos(a) * radius, qy + math.sin(a) * radius
            pts.append(to_px(cz + dz * c - dy * s, cy + dz * s + dy * c))
    return pts


def polygon(points):
    return [to_px(z, y) for z, y in points]


def star(cz, cy, radius, inner=0.45):
    pts = []
    for i in range(10):
        a = math.radians(90 + i * 36)
        r = radius if i % 2 == 0 else radius * inner
        pts.append((cz + math.cos(a) * r, cy + math.sin(a) * r))
    return polygon(pts)


def grow(points, pixels):
    """The outline of a shape: the same shape pushed out from its centre by some pixels."""
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    grown = []
    for x, y in points:
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy) or 1
        grown.append((x + dx / d * pixels, y + dy / d * pixels))
    return grown


class Painter:
    def __init__(self, canvas):
        self.canvas = canvas

    def shape(self, points, colour, outline=OUTLINE, width=3.0):
        """A filled shape with a dark outline, like the game's chunky look."""
        if outline:
            self.canvas.fill(grow(points, width), outline)
        self.canvas.fill(points, colour)


# --- the shoe and its attachments -----------------------------------------------------------

def draw_shoe(p, colour):
    # Heights below are in the base's space moved to the shoe's: the base rests 0.25 up and
    # its meshes reach 0.25 down, so base-space y is the height above the sole's bottom.
    b = BASE_Y
    sole = rounded(-0.97, -0.25 + b, 0.97, -0.05 + b, 0.09)
    toe_bumper = rounded(0.37, -0.08 + b, 0.87, 0.04 + b, 0.05)
    body = rounded(-0.895, -0.05 + b, 0.455, 0.45 + b, 0.2)
    toe = ellipse(0.42, 0.08 + b, 0.46, 0.26)
    collar = rounded(-0.86, 0.34 + b, -0.14, 0.76 + b, 0.18)
    tongue = rounded(-0.29, 0.4 + b, 0.17, 0.7 + b, 0.1, turn=25)
    for shape in (collar, tongue, body, toe):
        p.canvas.fill(grow(shape, 4), OUTLINE)
    for shape in (collar, tongue, body, toe):
        p.canvas.fill(shape, colour)
    # A soft highlight along the top and a darker band near the sole give it volume.
    p.canvas.fill(rounded(-0.8, 0.3 + b, 0.3, 0.4 + b, 0.05), shade(colour, 1.35))
    p.canvas.fill(ellipse(0.5, 0.2 + b, 0.22, 0.06, turn=-15), shade(colour, 1.35))
    p.canvas.fill(rounded(-0.86, -0.02 + b, 0.75, 0.06 + b, 0.04), shade(colour, 0.82))
    # Stripe and laces.
    p.shape(rounded(-0.8, 0.06 + b, -0.1, 0.14 + b, 0.03), WHITE, OUTLINE, 2)
    for z in (0.2, 0.05, -0.1):
        p.shape(rounded(z - 0.05, 0.44 + b, z + 0.05, 0.52 + b, 0.02), WHITE, OUTLINE, 1.5)
    p.shape(sole, WHITE, OUTLINE, 4)
    p.canvas.fill(toe_bumper, shade(WHITE, 0.93))
    p.canvas.fill(rounded(-0.95, -0.24 + b, 0.95, -0.19 + b, 0.02), shade(WHITE, 0.85))


def slot(location, dz=0.0, dy=0.0):
    z, y = SLOTS[location]
    return z + dz, y + dy + BASE_Y


def draw_star(p, location):
    if location == 0:
        z, y = slot(0, 0.08, 0.2)
        p.shape(star(z, y, 0.27), STAR, ORANGE, 3)
    elif location == 1:
        z, y = slot(1, 0.0, 0.05)
        p.shape(star(z, y, 0.23), STAR, ORANGE, 3)
    else:
        z, y = slot(2)
        p.shape(rounded(z - 0.04, y - 0.05, z + 0.04, y + 0.27, 0.02), ORANGE, OUTLINE, 2)
        p.shape(star(z - 0.02, y + 0.42, 0.28), STAR, ORANGE, 3)


def wing(p, z, y, direction, scale=1.0, lean=0.0):
    """Three feathers fanning up from a root, leaning back (direction -1) or forward (1)."""
    for i, (length, angle) in enumerate(((0.62, 62), (0.5, 42), (0.38, 22))):
        a = angle + lean
        length *= scale
        cz = z + direction * math.sin(math.radians(a)) * length * 0.45
        cy = y + math.cos(math.radians(a)) * length * 0.45
        p.shape(ellipse(cz, cy, 0.085 * scale, length / 2, turn=-direction * a), shade(SKY, 1.6) if i else SKY,
                OUTLINE, 3)


def draw_wings(p, location):
    if location == 1:
        z, y = slot(1, -0.1, 0.05)
        wing(p, z, y, -1, 1.15)
        p.shape(ellipse(z + 0.05, y, 0.06, 0.06), SKY, OUTLINE, 2)
    elif location == 0:
        z, y = slot(0, -0.05, 0.15)
        wing(p, z + 0.05, y, 1, 0.75)
    else:
        z, y = slot(2, 0, 0.05)
        wing(p, z, y + 0.05, -1, 0.9, lean=-15)
        p.shape(ellipse(z, y + 0.08, 0.08, 0.08), SKY, OUTLINE, 2)


def rocket(p, z, y, length, radius, flame_length):
    # Points forward; the flame trails behind.
    tail = z - length / 2
    p.shape(polygon([(tail - 0.02, y), (tail - flame_length, y + radius * 0.55), (tail - flame_length * 0.75, y),
                     (tail - flame_length, y - radius * 0.55)]), FLAME, ORANGE, 2)
    p.shape(rounded(tail - radius * 0.55, y - radius * 0.75, tail + 0.02, y + radius * 0.75, 0.02), RED, OUTLINE, 2)
    p.shape(rounded(tail, y - radius, z + length / 2, y + radius, radius * 0.3), METAL, OUTLINE, 2.5)
    p.shape(polygon([(z + length / 2 - 0.01, y + radius), (z + length / 2 + radius * 1.2, y),
                     (z + length / 2 - 0.01, y - radius)]), RED, OUTLINE, 2.5)
    p.shape(polygon([(tail + 0.02, y + radius), (tail + 0.18, y + radius), (tail + 0.02, y + radius * 2.2)]),
            RED, OUTLINE, 2)


def draw_rocket(p, location):
    if location == 2:
        z, y = slot(2, -0.25, 0.1)
        rocket(p, z, y, 0.55, 0.17, 0.36)
    elif location == 1:
        z, y = slot(1, -0.05, 0.05)
        rocket(p, z, y, 0.6, 0.14, 0.3)
    else:
        z, y = slot(0, 0.0, 0.05)
        p.shape(rounded(z - 0.03, y - 0.28, z + 0.07, y + 0.28, 0.03), METAL, OUTLINE, 2.5)
        p.shape(polygon([(z + 0.04, y + 0.25), (z + 0.56, y), (z + 0.04, y - 0.25)]), RED, OUTLINE, 3)
        p.shape(ellipse(z + 0.56, y, 0.05, 0.05), STAR, OUTLINE, 2)


def draw_spoiler(p, location):
    if location == 2:
        z, y = slot(2)
        p.shape(rounded(z - 0.04, y - 0.02, z + 0.04, y + 0.42, 0.01), DARK, OUTLINE, 2)
        p.shape(rounded(z - 0.22, y + 0.3, z + 0.08, y + 0.52, 0.04), DARK, OUTLINE, 2.5)
        p.shape(rounded(z - 0.34, y + 0.39, z + 0.18, y + 0.47, 0.04, turn=8), PURPLE, OUTLINE, 2.5)
    elif location == 1:
        z, y = slot(1, 0, 0)
        p.shape(rounded(z - 0.6, y - 0.28, z + 0.6, y - 0.12, 0.04), PURPLE, OUTLINE, 2.5)
        p.shape(polygon([(z - 0.6, y - 0.14), (z - 0.42, y - 0.14), (z - 0.62, y + 0.22)]), DARK, OUTLINE, 2)
    else:
        # A small wing on two posts over the toe.
        z, y = slot(0, -0.3, 0.02)
        p.shape(rounded(z - 0.03, y, z + 0.03, y + 0.26, 0.01), DARK, OUTLINE, 2)
        p.shape(rounded(z - 0.17, y + 0.17, z + 0.13, y + 0.35, 0.03), DARK, OUTLINE, 2.5)
        p.shape(rounded(z - 0.2, y + 0.23, z + 0.16, y + 0.29, 0.03, turn=8), PURPLE, OUTLINE, 2.5)


def draw_visor(p, location):
    if location == 0:
        # Goggles lying on the toe's slope.
        z, y = slot(0, -0.26, 0.1)
        p.shape(rounded(z - 0.07, y - 0.18, z + 0.07, y + 0.18, 0.05, turn=50), DARK, OUTLINE, 2.5)
        p.shape(rounded(z - 0.01, y - 0.14, z + 0.06, y + 0.14, 0.03, turn=50), GLASS, None)
    elif location == 1:
        z, y = slot(1, 0, 0.08)
        p.shape(rounded(z - 0.3, y - 0.18, z + 0.3, y + 0.18, 0.05), DARK, OUTLINE, 2.5)
        p.shape(ellipse(z, y, 0.13, 0.13), GLASS, OUTLINE, 2)
        p.canvas.fill(ellipse(z - 0.04, y + 0.04, 0.04, 0.03), (1, 1, 1, 0.8))
    else:
        z, y = slot(2, -0.06, 0.12)
        p.shape(ellipse(z, y, 0.08, 0.23), DARK, OUTLINE, 2.5)
        p.shape(ellipse(z - 0.04, y, 0.07, 0.18), GLASS, OUTLINE, 1.5)


DRAW = {"Star": draw_star, "Wings": draw_wings, "Rocket": draw_rocket, "Spoiler": draw_spoiler,
        "Visor": draw_visor}


# --- reading the level's target ---------------------------------------------------------------

def load_json(assets, asset_path):
    path = os.path.join(assets, asset_path + ("" if asset_path.endswith(".json") else ".json"))
    with open(path) as f:
        return json.load(f)


def type_names(assets):
    """The attachment types by name, in the game's own order (read from its source)."""
    header = os.path.join(assets, "..", "src", "levels", "UpgradeObject.h")
    with open(header) as f:
        for line in f:
            if line.startswith("SR_ENUM(") and "UpgradeType" in line:
                return [n.strip(" );\n") for n in line.split(",")[1:]]
    raise SystemExit("no attachment type names in " + header)


def target_of(assets, level):
    """The target colour and the (design, location) of every target attachment."""
    material = load_json(assets, level["correctColor"]["asset"])
    colour = colour_of(material.get("color", [1, 1, 1, 1]))
    attachments = []
    for ref in level.get("correctUpgrades", []):
        template = load_json(assets, ref["asset"])
        marker = next(c for c in template.get("components", []) if c.get("type") == "UpgradeObject")
        kind = marker.get("upgradeType", 0)
        where = marker.get("upgradeLocation", 0)
        kind = kind if isinstance(kind, int) else type_names(assets).index(kind)
        where = where if isinstance(where, int) else LOCATIONS[where]
        attachments.append((DESIGNS[kind], where))
    return colour, attachments


def draw_target(colour, attachments):
    canvas = Canvas(SIZE)
    p = Painter(canvas)
    # A soft shadow under the shoe.
    canvas.fill(ellipse(-0.05, -0.02, 1.25, 0.1, steps=48), (0.24, 0.18, 0.40, 0.18))
    canvas.fill(ellipse(-0.05, -0.02, 0.95, 0.07, steps=48), (0.24, 0.18, 0.40, 0.18))
    # Behind the shoe first, then the shoe, then what sits on its near side and front.
    order = {2: 0, 1: 2, 0: 1}
    ordered = sorted(attachments, key=lambda a: order[a[1]])
    for design, where in ordered:
        if where == 2:
            DRAW[design](p, where)
    draw_shoe(p, colour)
    for design, where in ordered:
        if where != 2:
            DRAW[design](p, where)
    return canvas.png()


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    assets = os.path.normpath(assets)
    out_dir = os.path.join(assets, "sprites", "targets")
    os.makedirs(out_dir, exist_ok=True)
    levels = sorted(glob.glob(os.path.join(assets, "levels", "*.json")))
    for path in levels:
        with open(path) as f:
            level = json.load(f)
        lid = level["levelID"]
        name = "level%d" % lid
        sprite_path = "sprites/targets/" + name + ".png"
        named = level.get("targetShoeSprite", {}).get("asset")
        if named != sprite_path:
            print("%s: targetShoeSprite names %r, expected %r" % (path, named, sprite_path), file=sys.stderr)
            return 1
        colour, attachments = target_of(assets, level)
        with open(os.path.join(out_dir, name + ".png"), "wb") as f:
            f.write(draw_target(colour, attachments))
        print("%s: %s" % (name, ", ".join("%s %s" % (d, ["front", "side", "back"][w]) for d, w in attachments)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
