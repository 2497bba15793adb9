#!/usr/bin/env python3
"""Draws each level's target-shoe picture from the level's own data, so the picture always
shows what the finish judges: the shoe in the target colour, with each target attachment
drawn at its slot (front at the toe, side on the flank, back at the heel).

The shoe is seen from its right side, toe to the right. Its outline follows the sneaker the
game builds (src/game/SneakerMesh.cpp: the same foot shape, collar, tongue, laces, toe cap
and treaded sole); the attachments are drawn from their own templates, each shape of each
mesh projected onto the side view, so a change to a template shows in the pictures.

    python3 tools/targets/make_targets.py [assets folder]

For every assets/levels/*.json it reads the target colour (the material's "color") and the
target attachments (the templates' UpgradeObject location and their meshes), then writes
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
SCALE = 170.0       # pixels per shoe unit
CENTRE_Z = -0.16    # shoe-space length coordinate drawn at the middle
GROUND_Y = 372      # where the sole stands, pixels from the top

# What the game calls its attachment kinds, for the lines the tool prints.
DESIGNS = {0: "fire wings", 1: "electric", 2: "armour", 3: "fins", 4: "stinger"}
LOCATIONS = {"Front": 0, "Side": 1, "Back": 2}
# Slot points on the shoe's base (x, height y, length z), used when the shoe template does
# not name them.
SLOTS = {0: (0.0, 0.15, 0.9), 1: (0.0, 0.25, -0.15), 2: (0.0, 0.45, -0.9)}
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



# --- the side view --------------------------------------------------------------------------

def to_px(z, y):
    """Base space (z toward the toe, y up; the sole's bottom at -BASE_Y) to picture pixels."""
    return (SIZE / 2 + (z - CENTRE_Z) * SCALE, GROUND_Y - (y + BASE_Y) * SCALE)


def polygon(points):
    return [to_px(z, y) for z, y in points]


def ellipse(cz, cy, rz, ry, steps=40, turn=0.0):
    pts = []
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    for i in range(steps):
        a = 2 * math.pi * i / steps
        dz, dy = math.cos(a) * rz, math.sin(a) * ry
        pts.append(to_px(cz + dz * c - dy * s, cy + dz * s + dy * c))
    return pts


def rounded(z0, y0, z1, y1, radius, turn=0.0, steps=6):
    """A rounded rectangle, turned by `turn` degrees about its centre (positive: nose up)."""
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


def hull(points):
    """The convex hull of 2D points, counter-clockwise (monotone chain)."""
    pts = sorted(set((round(x, 3), round(y, 3)) for x, y in points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


class Painter:
    def __init__(self, canvas):
        self.canvas = canvas

    def shape(self, points, colour, outline=OUTLINE, width=3.0):
        """A filled shape with a dark outline, like the game's chunky look."""
        if outline:
            self.canvas.fill(grow(points, width), outline)
        self.canvas.fill(points, colour)


# --- the sneaker (the shapes of src/game/SneakerMesh.cpp) -----------------------------------

UPPER_HALF_LENGTH = 0.93
SOLE_HALF_LENGTH = 0.98
UPPER_BOTTOM = -0.1
UPPER_WIDTH = 0.93
SOLE_BOTTOM, SOLE_TOP = -0.25, -0.065
OPEN_X, OPEN_Z, OPEN_RZ, OPEN_FLOOR = 0.25, -0.5, 0.28, 0.15
TOP_LINE = [(-0.93, 0.58), (-0.8, 0.62), (-0.6, 0.56), (-0.4, 0.5), (-0.2, 0.47), (0.0, 0.42), (0.2, 0.34),
            (0.5, 0.24), (0.75, 0.17), (0.93, 0.12)]


def signed_pow(v, e):
    return math.copysign(abs(v) ** e, v)


def smoothstep(e0, e1, v):
    t = min(1.0, max(0.0, (v - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def foot_half_width(z):
    return 0.4 + 0.05 * math.exp(-((z - 0.35) / 0.3) ** 2) - 0.03 * math.exp(-((z + 0.15) / 0.25) ** 2)


def top_line(z):
    keys = TOP_LINE
    if z <= keys[0][0]:
        return keys[0][1]
    if z >= keys[-1][0]:
        return keys[-1][1]
    i = 0
    while keys[i + 1][0] < z:
        i += 1
    p0, p1, p2 = keys[max(i - 1, 0)], keys[i], keys[i + 1]
    p3 = keys[min(i + 2, len(keys) - 1)]
    t = (z - p1[0]) / (p2[0] - p1[0])
    m1 = (p2[1] - p0[1]) / (p2[0] - p0[0]) * (p2[0] - p1[0])
    m2 = (p3[1] - p1[1]) / max(p3[0] - p1[0], 1e-4) * (p2[0] - p1[0])
    t2, t3 = t * t, t * t * t
    return (2 * t3 - 3 * t2 + 1) * p1[1] + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * p2[1] + (t3 - t2) * m2


def end_factor(z):
    u = min(abs(z) / UPPER_HALF_LENGTH, 1.0)
    p = 2.4 if z > 0 else 3.2
    return max(0.0, 1 - u ** p) ** (1 / p)


def tip_height(z):
    return UPPER_BOTTOM + (0.1 if z > 0 else 0.3)


def tip_closing(z, e):
    return e ** 0.8 if z > 0 else e ** 0.3


def upper_at(z, theta):
    """A point of the upper's surface, (x, y, z); theta 0 at the right side, pi/2 on top."""
    e = end_factor(z)
    half = foot_half_width(z) * UPPER_WIDTH * e
    c, s = math.cos(theta), math.sin(theta)
    x = half * signed_pow(c, 1 / 1.4)
    y = UPPER_BOTTOM + (top_line(z) - UPPER_BOTTOM) * s ** (1 / 1.2) if s >= 0 else UPPER_BOTTOM + 0.03 * s
    tip = tip_height(z)
    y = tip + (y - tip) * tip_closing(z, e)
    q = (x / OPEN_X) ** 2 + ((z - OPEN_Z) / OPEN_RZ) ** 2
    if s > 0:
        y -= smoothstep(1.0, 0.7, q) * (y - OPEN_FLOOR)
    return x, y, z


def upper_height(x, z):
    e = end_factor(z)
    half = foot_half_width(z) * UPPER_WIDTH * e
    if abs(z) >= UPPER_HALF_LENGTH or abs(x) >= half:
        return SOLE_TOP
    c = (abs(x) / half) ** 1.4
    s = math.sqrt(max(0.0, 1 - c * c))
    y = UPPER_BOTTOM + (top_line(z) - UPPER_BOTTOM) * s ** (1 / 1.2)
    tip = tip_height(z)
    return max(SOLE_TOP, tip + (y - tip) * tip_closing(z, e))


def silhouette_top(z):
    return max(upper_at(z, math.pi * i / 40)[1] for i in range(41))


def upper_outline():
    zs = [UPPER_HALF_LENGTH * math.sin((-1 + 2 * i / 90) * math.pi / 2) for i in range(91)]
    top = [(z, silhouette_top(z)) for z in zs]
    bottom = [(z, upper_at(z, -math.pi / 2)[1]) for z in reversed(zs)]
    return top + bottom


def slope_turn(z):
    dy = upper_height(0, z + 0.02) - upper_height(0, z - 0.02)
    return math.degrees(math.atan2(dy, 0.04))


def draw_shoe(p, colour, sole_colour, lace_colour, trim_colour):
    # The tongue first: only what rises above the upper shows.
    a = math.radians(28)
    cz, cy, half = -0.17, 0.45, 0.23
    axis = (-math.sin(a), math.cos(a))
    across = (math.cos(a) * 0.035, math.sin(a) * 0.035)
    tongue = [(cz + axis[0] * half * k + across[0] * j, cy + axis[1] * half * k + across[1] * j)
              for k, j in ((1, 1), (1, -1), (-1, -1), (-1, 1))]
    p.shape(polygon(tongue), shade(colour, 0.92), OUTLINE, 3)

    body = polygon(upper_outline())
    p.shape(body, colour, OUTLINE, 4)
    # Soft light along the top, a shade low down: the upper's volume.
    light = [(z, silhouette_top(z) - 0.035) for z in [-0.72 + 1.25 * i / 30 for i in range(31)]]
    light += [(z, silhouette_top(z) - 0.085) for z in [0.53 - 1.25 * i / 30 for i in range(31)]]
    p.canvas.fill(polygon(light), shade(colour, 1.3))
    p.canvas.fill(rounded(-0.9, SOLE_TOP - 0.01, 0.8, SOLE_TOP + 0.07, 0.03), shade(colour, 0.84))

    # The stripe along the side, rounded at both ends.
    z0, z1, middle, band = -0.78, 0.22, 0.5, 0.12
    rows = [z0 + (z1 - z0) * i / 40 for i in range(41)]

    def band_half(z):
        f = (z - z0) / (z1 - z0)
        return band * max(0.0, 1 - abs(2 * f - 1) ** 6) ** (1 / 6)

    upper_edge = [(z, upper_at(z, middle + band_half(z))[1]) for z in rows]
    lower_edge = [(z, upper_at(z, middle - band_half(z))[1]) for z in reversed(rows)]
    p.shape(polygon(upper_edge + lower_edge), trim_colour, OUTLINE, 2)

    # The padded collar round the near side of the opening, and the heel tab behind it.
    rim = []
    for i in range(41):
        t = -math.pi / 2 + math.pi * i / 40
        x, z = OPEN_X * math.cos(t), OPEN_Z + OPEN_RZ * math.sin(t)
        rim.append((z, upper_height(x, z) - 0.01))
    heel_z = -0.89
    heel_y = upper_height(0, heel_z) + 0.02
    p.shape(rounded(heel_z - 0.035, heel_y - 0.11, heel_z + 0.035, heel_y + 0.11, 0.03, turn=12), trim_colour,
            OUTLINE, 2.5)
    # A tube: every ring's outline first, then every ring's fill, so the outline stays outside.
    for z, y in rim:
        p.canvas.fill(ellipse(z, y, 0.05 + 2.5 / SCALE, 0.05 + 2.5 / SCALE, steps=16), OUTLINE)
    for z, y in rim:
        p.canvas.fill(ellipse(z, y, 0.05, 0.05, steps=16), trim_colour)

    # Laces crossing over the vamp, and the bow.
    for z in (0.31, 0.18, 0.05, -0.08):
        y = upper_height(0, z) + 0.012
        p.shape(rounded(z - 0.08, y - 0.02, z + 0.08, y + 0.02, 0.015, turn=slope_turn(z)), lace_colour, OUTLINE, 1.5)
    bow_z, bow_y = -0.11, upper_height(0, -0.11) + 0.05
    p.shape(ellipse(bow_z - 0.04, bow_y, 0.05, 0.035, steps=16, turn=20), lace_colour, OUTLINE, 1.5)
    p.shape(ellipse(bow_z + 0.04, bow_y, 0.05, 0.035, steps=16, turn=-20), lace_colour, OUTLINE, 1.5)

    # The rubber toe cap, reaching further back low on the side.
    edge = [upper_at(0.5 + 0.13 * math.sin(math.pi / 2 * i / 12), math.pi / 2 * i / 12) for i in range(13)]
    cap = [(z, y) for _, y, z in edge]
    cap += [(z, silhouette_top(z)) for z in [0.63 + (UPPER_HALF_LENGTH - 0.63) * i / 16 for i in range(1, 17)]]
    cap += [(UPPER_HALF_LENGTH - 0.02, UPPER_BOTTOM), (0.5, UPPER_BOTTOM)]
    p.shape(polygon(cap), sole_colour, OUTLINE, 3)

    # The sole: midsole, the darker outsole band and the tread blocks round its edge.
    p.shape(rounded(-SOLE_HALF_LENGTH, SOLE_BOTTOM, SOLE_HALF_LENGTH, SOLE_TOP, 0.07), sole_colour, OUTLINE, 4)
    dark = shade(sole_colour, 0.78)
    p.canvas.fill(rounded(-SOLE_HALF_LENGTH + 0.02, SOLE_BOTTOM + 0.005, SOLE_HALF_LENGTH - 0.02, -0.165, 0.05), dark)
    steps = 96
    for k in range(0, steps, 2):
        phi = 2 * math.pi * k / steps
        if math.sin(phi) <= 0:
            continue
        z = SOLE_HALF_LENGTH * signed_pow(math.cos(phi), 1 / 1.6)
        dz = SOLE_HALF_LENGTH * (signed_pow(math.cos(phi + 0.01), 1 / 1.6) - signed_pow(math.cos(phi - 0.01), 1 / 1.6))
        dx = (foot_half_width(z) + 0.015) * (signed_pow(math.sin(phi + 0.01), 1 / 1.6) -
                                            signed_pow(math.sin(phi - 0.01), 1 / 1.6))
        length = math.hypot(dz, dx) or 1
        w = 0.035 * abs(dz) / length + 0.025 * abs(dx) / length
        p.shape(rounded(z - w, -0.2375, z + w, -0.1725, 0.012), dark, shade(OUTLINE, 1.2), 1.2)


# --- attachments, from their templates --------------------------------------------------------

def rotation(euler):
    """The matrix of Euler(x, y, z): about z, then x, then y (degrees), as the game turns."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    return mat_mul(ry, mat_mul(rx, rz))


def mat_mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def transform(description):
    """(matrix, offset) of a node's or mesh's position, rotation and scale."""
    r = rotation(description.get("rotation", (0, 0, 0)))
    s = description.get("scale", (1, 1, 1))
    s = (s, s, s) if isinstance(s, (int, float)) else s
    m = tuple(tuple(r[i][j] * s[j] for j in range(3)) for i in range(3))
    return m, tuple(description.get("position", (0, 0, 0)))


def combine(outer, inner):
    (m1, o1), (m2, o2) = outer, inner
    return mat_mul(m1, m2), apply(outer, o2)


def apply(t, p):
    m, o = t
    return tuple(sum(m[i][j] * p[j] for j in range(3)) + o[i] for i in range(3))


def shape_points(d):
    """Points whose convex hull is the primitive (all of them are convex), in its own space."""
    name = d.get("primitive", "box").lower().replace("_", "")
    size = d.get("size", (1, 1, 1))
    size = (size, size, size) if isinstance(size, (int, float)) else size
    hx, hy, hz = (v / 2 for v in size)
    seg = d.get("segments", 0)
    if name in ("", "none"):
        return []
    if name in ("box", "cube"):
        return [(sx * hx, sy * hy, sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    if name == "roundedbox":
        r = min(d.get("radius", 0.15), hx, hy, hz)
        pts = []
        for sx in (-1, 1):
            for sy in (-1, 1):
                for sz in (-1, 1):
                    c = (sx * (hx - r), sy * (hy - r), sz * (hz - r))
                    for i in range(8):
                        for j in range(5):
                            a, b = 2 * math.pi * i / 8, math.pi * j / 4
                            pts.append((c[0] + r * math.sin(b) * math.cos(a), c[1] + r * math.cos(b),
                                        c[2] + r * math.sin(b) * math.sin(a)))
        return pts
    ring = seg or 16
    if name in ("cylinder", "cone"):
        base = [(hx * math.cos(2 * math.pi * i / ring), -hy, hz * math.sin(2 * math.pi * i / ring)) for i in range(ring)]
        if name == "cone":
            return base + [(0, hy, 0)]
        return base + [(x, hy, z) for x, _, z in base]
    if name == "sphere":
        rings = d.get("rings", 0) or 10
        return [(hx * math.sin(math.pi * j / rings) * math.cos(2 * math.pi * i / ring), hy * math.cos(math.pi * j / rings),
                 hz * math.sin(math.pi * j / rings) * math.sin(2 * math.pi * i / ring))
                for i in range(ring) for j in range(rings + 1)]
    if name == "capsule":
        diameter = min(abs(size[0]), abs(size[2]))
        height = max(abs(size[1]), diameter)
        ry = diameter / 2
        pts = []
        for end in (1, -1):
            for i in range(ring):
                for j in range(5):
                    a, b = 2 * math.pi * i / ring, math.pi / 2 * j / 4
                    pts.append((hx * math.sin(b) * math.cos(a), end * (height / 2 - ry + ry * math.cos(b)),
                                hz * math.sin(b) * math.sin(a)))
        return pts
    return [(sx * hx, sy * hy, sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]


def mesh_shapes(d, outer, out):
    """Every primitive of a mesh description as its points in base space."""
    here = combine(outer, transform(d))
    pts = [apply(here, p) for p in shape_points(d)]
    if pts:
        out.append(pts)
    for part in d.get("parts", []):
        mesh_shapes(part, here, out)


def attachment_shapes(assets, node, outer, out):
    """(points, colour) of every shape a template node and its children draw."""
    here = combine(outer, transform(node))
    for c in node.get("components", []):
        if c.get("type") != "MeshRenderer" or not isinstance(c.get("mesh"), dict):
            continue
        material = c.get("material", {}).get("asset")
        colour = colour_of(load_json(assets, material).get("color", [1, 1, 1, 1])) if material else WHITE
        shapes = []
        mesh = dict(c["mesh"])
        if "parts" in mesh and "primitive" not in mesh:
            mesh["primitive"] = "none"
        mesh_shapes(mesh, here, shapes)
        out.extend((pts, colour) for pts in shapes)
    for child in node.get("children", []):
        attachment_shapes(assets, child, here, out)


def draw_attachments(p, shapes, layer):
    for pts, colour, _, _ in sorted((s for s in shapes if s[3] == layer), key=lambda s: s[2]):
        far = layer == "far"
        outline = hull([to_px(z, y) for _, y, z in pts])
        if len(outline) >= 3:
            p.shape(outline, shade(colour, 0.8) if far else colour, OUTLINE, 2.5)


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


def find_slots(assets):
    """The slot points of the shoe template's base, by location."""
    slots = dict(SLOTS)
    names = {"FrontUpgrade": 0, "SideUpgrade": 1, "BackUpgrade": 2}

    def walk(node):
        for c in node.get("components", []):
            if c.get("type") == "UpgradePosition" and c.get("upgradeLocation") in names:
                slots[names[c["upgradeLocation"]]] = tuple(node.get("position", (0, 0, 0)))
        for child in node.get("children", []):
            walk(child)

    try:
        walk(load_json(assets, "templates/Player"))
    except (OSError, ValueError):
        pass
    return slots


def shoe_colours(assets):
    def colour(path):
        try:
            return colour_of(load_json(assets, path).get("color", [1, 1, 1, 1]))
        except (OSError, ValueError):
            return WHITE
    return colour("materials/shoe_sole"), colour("materials/shoe_laces"), colour("materials/shoe_laces")


def target_of(assets, level):
    """The target colour and, for every target attachment, its kind, slot and template."""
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
        attachments.append((kind, where, template))
    return colour, attachments


def draw_target(assets, colour, attachments):
    canvas = Canvas(SIZE)
    p = Painter(canvas)
    # A soft shadow under the shoe.
    canvas.fill(ellipse(-0.05, -0.27, 1.25, 0.1, steps=48), (0.24, 0.18, 0.40, 0.18))
    canvas.fill(ellipse(-0.05, -0.27, 0.95, 0.07, steps=48), (0.24, 0.18, 0.40, 0.18))
    slots = find_slots(assets)
    # Each shape goes behind the shoe, or in front of it, by which side of the shoe it is on;
    # what sits in the middle goes behind at the heel and in front elsewhere.
    shapes = []
    for _, where, template in attachments:
        found = []
        placed = (((1, 0, 0), (0, 1, 0), (0, 0, 1)), slots[where])
        # The template's root is placed at the slot the way the shoe places its copy.
        root = {k: v for k, v in template.items() if k not in ("position", "rotation", "scale")}
        attachment_shapes(assets, root, placed, found)
        for pts, c in found:
            x = sum(q[0] for q in pts) / len(pts)
            layer = "far" if x < -0.2 else "near" if x > 0.2 else ("behind" if where == 2 else "near")
            shapes.append((pts, c, x, layer))
    draw_attachments(p, shapes, "far")
    draw_attachments(p, shapes, "behind")
    sole, laces, trim = shoe_colours(assets)
    draw_shoe(p, colour, sole, laces, trim)
    draw_attachments(p, shapes, "near")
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
            f.write(draw_target(assets, colour, attachments))
        print("%s: %s" % (name, ", ".join("%s %s" % (DESIGNS.get(k, k), ["front", "side", "back"][w])
                                          for k, w, _ in attachments)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
