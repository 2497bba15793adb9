#!/usr/bin/env python3
"""Writes the generated stage parts: ramps, narrow bridges, split lanes, sweepers, gates on
curves and the other parts whose road and items are easier computed than typed.

    python3 tools/stages/make_stages.py [assets folder]

Each part is a stage template under assets/Resources/Stages/ with a Stage marker, a spline
path starting at the part's origin, the road laid in boxes along that path (base, surface,
stripes, curbs, as the hand-made parts do) and its items placed beside the path. The parts
it writes are listed in PARTS; the catalogue entries (assets/Resources/StagesInfo.json) are
kept by hand. Python 3 standard library only.
"""
import json
import math
import os
import sys

SEGMENT = 4.0        # road boxes are this long, world units
ROAD_WIDTH = 8.0     # the driven surface
BASE_MARGIN = 0.5    # the road's sides reach this far beyond the surface on each side


# --- paths ----------------------------------------------------------------------------------

class Path:
    """A polyline through dense points, measured by length, with the spline's control points."""

    def __init__(self, points, controls=None):
        self.points = points
        self.controls = controls or points
        self.lengths = [0.0]
        for a, b in zip(points, points[1:]):
            self.lengths.append(self.lengths[-1] + dist(a, b))

    @property
    def length(self):
        return self.lengths[-1]

    def at(self, s):
        """Position, yaw and pitch (degrees) at length s along the path."""
        s = max(0.0, min(s, self.length))
        i = 1
        while i < len(self.lengths) - 1 and self.lengths[i] < s:
            i += 1
        a, b = self.points[i - 1], self.points[i]
        span = self.lengths[i] - self.lengths[i - 1]
        t = (s - self.lengths[i - 1]) / span if span > 0 else 0
        pos = [a[k] + (b[k] - a[k]) * t for k in range(3)]
        dx, dy, dz = (b[0] - a[0], b[1] - a[1], b[2] - a[2])
        yaw = math.degrees(math.atan2(dx, dz))
        pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
        return pos, yaw, pitch

    def place(self, s, lateral=0.0, height=0.0):
        """A point `lateral` to the right of the path at length s, and the yaw there."""
        pos, yaw, _ = self.at(s)
        r = math.radians(yaw)
        return [pos[0] + math.cos(r) * lateral, pos[1] + height, pos[2] - math.sin(r) * lateral], yaw


def dist(a, b):
    return math.sqrt(sum((a[k] - b[k]) ** 2 for k in range(3)))


def straight(length):
    n = max(1, int(round(length / 2)))
    pts = [[0.0, 0.0, length * i / n] for i in range(n + 1)]
    return Path(pts, [[0, 0, 0], [0, 0, length]])


def bend(lead, radius, degrees, tail, side):
    """A straight lead-in, an arc turning left (side -1) or right (side 1), a straight tail."""
    pts = [[0.0, 0.0, 0.0], [0.0, 0.0, lead]]
    steps = max(4, int(abs(degrees) / 10))
    for i in range(1, steps + 1):
        a = math.radians(degrees * i / steps)
        pts.append([side * radius * (1 - math.cos(a)), 0.0, lead + radius * math.sin(a)])
    end = pts[-1]
    h = math.radians(degrees) * side
    pts.append([end[0] + math.sin(h) * tail, 0.0, end[2] + math.cos(h) * tail])
    dense = densify(pts, 1.0)
    return Path(dense, [rounded(p) for p in pts])


def ramp(flat, rise_length, rise, tail):
    """Flat, a smooth climb of `rise` (a drop when negative) over rise_length, flat again."""
    pts = [[0.0, 0.0, 0.0], [0.0, 0.0, flat]]
    steps = 8
    for i in range(1, steps + 1):
        u = i / steps
        pts.append([0.0, rise * (1 - math.cos(math.pi * u)) / 2, flat + rise_length * u])
    pts.append([0.0, rise, flat + rise_length + tail])
    return Path(densify(pts, 1.0), [rounded(p) for p in pts])


def densify(pts, step):
    out = [pts[0]]
    for a, b in zip(pts, pts[1:]):
        n = max(1, int(math.ceil(dist(a, b) / step)))
        for i in range(1, n + 1):
            out.append([a[k] + (b[k] - a[k]) * i / n for k in range(3)])
    return out


def rounded(p):
    return [round(v, 3) + 0.0 for v in p]


# --- meshes ---------------------------------------------------------------------------------

def box(size, position, rotation=None, primitive="box", **extra):
    part = {"primitive": primitive, "size": [round(v, 3) for v in size], "position": rounded(position)}
    if rotation and any(abs(r) > 1e-3 for r in rotation):
        part["rotation"] = [round(r, 3) + 0.0 for r in rotation]
    part.update(extra)
    return part


def renderer(name, parts, material, shadows=False, position=None, far_below=None):
    """A node drawing `parts` merged; with `far_below`, coarser copies of them where the mesh is
    under that many pixels across."""
    mesh = {"primitive": "none", "parts": parts}
    if far_below:
        mesh["far"] = [coarse(part) for part in parts]
        mesh["farBelowPixels"] = far_below
    node = {"name": name,
            "components": [{"type": "MeshRenderer", "mesh": mesh,
                            "material": {"asset": "materials/" + material}, "castShadows": shadows}]}
    if position:
        node["position"] = rounded(position)
    return node


def coarse(part):
    """The same shape with the fewest steps round that still reads as it at a few pixels."""
    part = dict(part)
    if part["primitive"] == "roundedBox":
        part["segments"] = 1
    elif part["primitive"] in ("cylinder", "sphere"):
        part["segments"] = min(part.get("segments", 16), 8)
        if part["primitive"] == "sphere":
            part["rings"] = min(part.get("rings", 10), 4)
    return part


def offset_along(yaw, pitch, up, right=0.0):
    """The vector `up` above and `right` beside a box turned by (pitch, yaw)."""
    y, p = math.radians(yaw), math.radians(pitch)
    # up axis of Euler(pitch, yaw, 0): Ry * Rx * (0, 1, 0)
    ux, uy, uz = 0.0, math.cos(p), math.sin(p)
    ux, uz = ux * math.cos(y) + uz * math.sin(y), -ux * math.sin(y) + uz * math.cos(y)
    rx, rz = math.cos(y), -math.sin(y)
    return [ux * up + rx * right, uy * up, uz * up + rz * right]


def road(path, width=ROAD_WIDTH, narrow=None, pieces_per_segment=1):
    """The road along the path in boxes; `narrow(s)` gives a narrower width at length s. A bend
    takes shorter boxes (several per colour band), each long enough to close its outer edge."""
    base, surface, stripes, pink, white = [], [], [], [], []
    n = max(1, int(round(path.length / SEGMENT))) * pieces_per_segment
    step = path.length / n
    for piece in range(n):
        i = piece // pieces_per_segment
        s = (piece + 0.5) * step
        w = narrow(s) if narrow else width
        pos, yaw, pitch = path.at(s)
        turn = abs(path.at(min(s + step / 2, path.length))[1] - path.at(max(s - step / 2, 0))[1])
        length = step * 1.005 + 0.02 + (w / 2 + BASE_MARGIN) * math.radians(turn)
        rot = [pitch, yaw, 0]

        def at(up, right=0.0):
            o = offset_along(yaw, pitch, up, right)
            return [pos[k] + o[k] for k in range(3)]

        base.append(box([w + 2 * BASE_MARGIN, 0.55, length], at(-0.325), rot))
        # Stripes sit a hair above the surface, so where a bend's boxes overlap they win.
        if i % 2 == 0:
            surface.append(box([w, 0.06, length], at(-0.03), rot))
        else:
            stripes.append(box([w, 0.06, length], at(-0.026), rot))
        half = w / 2 + 0.25
        (pink if i % 2 == 0 else white).append(box([0.5, 0.25, length], at(0.07, -half), rot))
        (white if i % 2 == 0 else pink).append(box([0.5, 0.25, length], at(0.07, half), rot))
    return [renderer("RoadBase", base, "road_side"), renderer("RoadSurface", surface, "road_surface"),
            renderer("RoadStripes", stripes, "road_stripe"), renderer("CurbsPink", pink, "road_curb"),
            renderer("CurbsWhite", white, "road_curb_white")]


# --- items ----------------------------------------------------------------------------------

def coins(name, path, start, end, lateral=0.0, every=2.0):
    children = []
    s, i = start, 0
    while s <= end + 1e-6:
        pos, yaw = path.place(s, lateral)
        coin = {"name": f"{name}_{i}", "template": "templates/items/Coin", "position": rounded(pos)}
        if abs(yaw) > 1e-3:
            coin["rotation"] = [0, round(yaw, 3), 0]
        children.append(coin)
        s += every
        i += 1
    return {"name": name, "children": children}


def block(name, position, yaw=0.0, width=3.2, depth=0.6, mover=None):
    """A striped obstacle `width` across and `depth` along the road."""
    stripes = []
    count = max(1, int(width / 0.8))
    for k in range(count):
        x = -width / 2 + width * (k + 0.5) / count
        stripes.append(box([min(0.36, width * 0.45), 0.5, depth + 0.02], [x, 0.75, 0], [0, 0, 30]))
    node = {
        "name": name, "tag": "Obstacle", "position": rounded(position),
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width, 1.4, depth],
                        "center": [0, 0.7, 0]}, {"type": "Obstacle"}],
        "children": [
            {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": {
                "primitive": "roundedBox", "size": [width, 0.9, depth], "position": [0, 0.75, 0],
                "radius": 0.12}, "material": {"asset": "materials/obstacle"}}]},
            renderer("Stripes", stripes, "obstacle_stripe", shadows=True),
            renderer("Feet", [box([0.3, 0.3, depth + 0.1], [x, 0.15, 0], primitive="roundedBox", radius=0.06)
                              for x in (-width / 2 + 0.15, width / 2 - 0.15)], "obstacle_dark", shadows=True),
        ]}
    if abs(yaw) > 1e-3:
        node["rotation"] = [0, round(yaw, 3), 0]
    if mover:
        node["components"].append(mover)
    return node


def post(name, position, yaw=0.0):
    """A short bollard at the edge of a narrow road."""
    node = {"name": name, "tag": "Obstacle", "position": rounded(position),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.5, 1.2, 0.5],
                            "center": [0, 0.6, 0]}, {"type": "Obstacle"}],
            "children": [renderer("Body", [box([0.44, 1.0, 0.44], [0, 0.5, 0], primitive="cylinder", segments=10),
                                           box([0.5, 0.2, 0.5], [0, 0.8, 0], primitive="cylinder", segments=10)],
                                  "obstacle", shadows=True)]}
    if abs(yaw) > 1e-3:
        node["rotation"] = [0, round(yaw, 3), 0]
    return node


def mover(amplitude, period, phase=0.0):
    return {"type": "MovingPart", "amplitude": amplitude, "period": period, "phase": phase}


# A gate's frame spans about five units: under this many pixels its posts and knobs are a few
# pixels thick and fewer steps round do not show.
GATE_FAR_BELOW = 100


def gate(name, colour, x, other, width=4.0):
    half = width / 2 - 0.1
    frame = [box([0.22, 3.2, 0.22], [-half, 1.6, 0], primitive="cylinder", segments=8),
             box([0.22, 3.2, 0.22], [half, 1.6, 0], primitive="cylinder", segments=8),
             box([width, 0.24, 0.24], [0, 3.1, 0], primitive="roundedBox", radius=0.08),
             box([0.36, 0.36, 0.36], [-half, 3.25, 0], primitive="sphere", segments=8, rings=6),
             box([0.36, 0.36, 0.36], [half, 3.25, 0], primitive="sphere", segments=8, rings=6)]
    component = {"type": "ColorGate", "_colorMaterial": {"asset": "materials/shoe_" + colour},
                 "_animationClip": {"asset": "clips/gate_pop"}}
    if other:
        component["_otherColorGate"] = {"ref": "../" + other}
    return {"name": name, "tag": "Gate", "position": [x, 0, 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width, 3, 0.5],
                            "center": [0, 1.5, 0]}, component],
            "children": [
                {"name": "Panel", "components": [{"type": "MeshRenderer", "mesh": {
                    "primitive": "box", "size": [width - 0.3, 2.7, 0.06], "position": [0, 1.55, 0]},
                    "material": {"asset": "materials/gate_" + colour}}]},
                renderer("Frame", frame, "gate_frame", shadows=True, far_below=GATE_FAR_BELOW)]}


def gates(path, s, left, right, name="Gates", width=4.0, lateral=2.0):
    pos, yaw = path.place(s)
    node = {"name": name, "position": rounded(pos),
            "children": [gate("Left", left, -lateral, "Right", width), gate("Right", right, lateral, "Left", width)]}
    if abs(yaw) > 1e-3:
        node["rotation"] = [0, round(yaw, 3), 0]
    return node


LOCATION_SLOT = {"Front": "FrontUpgrade", "Side": "SideUpgrade", "Back": "BackUpgrade"}


def pickup(name, design, location, x, other):
    template = f"templates/upgrades/{design}{location}"
    component = {"type": "UpgradePickup", "_upgradeComponentToInstantiate": {"asset": template},
                 "_upgradePosition": {"ref": "."}, "_animationClip": {"asset": "clips/attach_" + location.lower()},
                 "_effectTemplate": {"asset": "templates/effects/PickupSparkle"}}
    if other:
        component["_otherUpgradePickup"] = {"ref": "../" + other}
    pad = [box([1.4, 0.08, 1.4], [0, 0.05, 0], primitive="cylinder", segments=16),
           box([0.7, 0.1, 0.7], [0, 0.08, 0], primitive="cylinder", segments=12)]
    return {"name": name, "position": [x, 0, 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.3, 2, 1], "center": [0, 1, 0]},
                           {"type": "UpgradePosition", "upgradeLocation": LOCATION_SLOT[location]}, component],
            "children": [
                renderer("Pad", pad, "pickup_" + location.lower()),
                {"name": "Display", "position": [0, 1.2, 0], "scale": [2.4, 2.4, 2.4],
                 "components": [{"type": "AnimationPlayer", "clip": {"asset": "clips/display_spin"},
                                 "playAutomatically": True}],
                 "children": [{"template": template, "name": "Model", "position": [0, -0.15, -0.15]}]}]}


def pickups(path, s, location, offers, name="Pickups", moving=None):
    """A group of pickups across the road at length s, with the sweeper that clears it."""
    pos, yaw = path.place(s)
    names = [n for n, _, _ in offers]
    children = []
    for i, (n, design, x) in enumerate(offers):
        children.append(pickup(n, design, location, x, names[(i + 1) % len(names)] if len(names) > 1 else None))
    group = {"name": name, "position": rounded(pos), "children": children}
    if moving:
        group["components"] = [moving]
    after, _ = path.place(s + 2.5)
    sweeper = {"name": name + "Sweeper", "position": rounded(after),
               "components": [{"type": "BoxCollider", "isTrigger": True, "size": [9, 3, 0.5], "center": [0, 1.5, 0]},
                              {"type": "DoublePickup", "_pickups": [{"ref": f"../{name}/{n}"} for n in names]}]}
    for node in (group, sweeper):
        if abs(yaw) > 1e-3:
            node["rotation"] = [0, round(yaw, 3), 0]
    return [group, sweeper]


def stage(name, stage_id, path, children, road_parts=None):
    return {"name": name,
            "components": [{"type": "Stage", "ID": stage_id}, {"type": "SplinePath", "points": path.controls}],
            "children": (road_parts if road_parts is not None else road(path)) + children}


# --- the parts ------------------------------------------------------------------------------

def ramp_up():
    p = ramp(4, 16, 2.5, 4)
    return stage("RampUp", "rampup", p, [coins("Coins", p, 3, 21, 0)])


def ramp_down():
    p = ramp(4, 16, -2.5, 4)
    return stage("RampDown", "rampdown", p, [coins("CoinsLeft", p, 3, 11, -2), coins("CoinsRight", p, 13, 21, 2)])


def narrow_bridge():
    p = straight(30)
    bridge = 3.6

    def width(s):
        return bridge if 4 < s < 26 else ROAD_WIDTH

    posts = []
    s, i = 6.0, 0
    while s <= 24.01:
        for side, x in (("L", -bridge / 2 - 0.1), ("R", bridge / 2 + 0.1)):
            pos, _ = p.place(s, x)
            posts.append(post(f"Post{side}{i}", pos))
        s += 3.0
        i += 1
    return stage("NarrowBridge", "bridge", p, [{"name": "Posts", "children": posts}, coins("Coins", p, 6, 24, 0)],
                 road(p, narrow=width))


def divider(path, start, end, name="Divider"):
    """A low wall down the middle of the road, in short pieces so each is dodged on its own."""
    pieces = []
    s, i = start, 0
    while s < end - 1e-6:
        pos, yaw = path.place(s + 1)
        pieces.append(block(f"{name}_{i}", pos, yaw, width=0.8, depth=2.0))
        s += 2.0
        i += 1
    return {"name": name, "children": pieces}


def split_front():
    p = straight(30)
    return stage("SplitLanesFront", "splitfront", p, [
        divider(p, 6, 24), *pickups(p, 15, "Front", [("Left", "Rocket", -2.3), ("Right", "Visor", 2.3)]),
        coins("CoinsLeft", p, 7, 11, -2.3), coins("CoinsRight", p, 19, 23, 2.3)])


def split_gates():
    p = straight(30)
    group = gates(p, 15, "yellow", "purple", width=3.2, lateral=2.4)
    return stage("SplitLanesGates", "splitgates", p, [
        divider(p, 6, 24), group, coins("CoinsLeft", p, 18, 23, -2.4), coins("CoinsRight", p, 7, 12, 2.4)])


def sweeper():
    p = straight(30)
    pos, _ = p.place(15)
    return stage("Sweeper", "sweeper", p, [
        block("Sweeper", pos, width=3.0, mover=mover([2.4, 0, 0], 3.0)),
        coins("Coins", p, 4, 10, 0), coins("CoinsAfter", p, 20, 26, 0)])


def sweeper_pair():
    p = straight(30)
    a, _ = p.place(10)
    b, _ = p.place(21)
    return stage("SweeperPair", "sweepers", p, [
        block("SweeperA", a, width=2.6, mover=mover([2.6, 0, 0], 2.6, 0.0)),
        block("SweeperB", b, width=2.6, mover=mover([2.6, 0, 0], 2.6, 0.5)),
        coins("CoinsLeft", p, 3, 7, -2.6), coins("CoinsRight", p, 14, 18, 2.6)])


def gates_on_curve(name, stage_id, side, left, right):
    p = bend(4, 16, 90, 6, side)
    return stage(name, stage_id, p, [gates(p, p.length * 0.45, left, right), coins("Coins", p, 3, 9, 0),
                                     coins("CoinsAfter", p, p.length - 7, p.length - 2, 0)],
                 road(p, pieces_per_segment=3))


def triple_back():
    p = straight(24)
    return stage("PickBackTriple", "tripleback", p, [
        coins("Coins", p, 3, 7, 0),
        *pickups(p, 12, "Back", [("Left", "Star", -2.6), ("Middle", "Visor", 0.0), ("Right", "Wings", 2.6)]),
        coins("CoinsAfter", p, 18, 22, 0)])


def moving_side():
    p = straight(24)
    return stage("PickSideMoving", "movingside", p, [
        coins("Coins", p, 3, 7, 0),
        *pickups(p, 13, "Side", [("Left", "Visor", -1.7), ("Right", "Wings", 1.7)],
                 moving=mover([1.2, 0, 0], 2.4)),
        coins("CoinsAfter", p, 18, 22, 0)])


def slalom():
    p = straight(30)
    places = [(5, -1.8), (12, 1.8), (19, -1.8), (26, 1.8)]
    blocks = []
    for i, (s, x) in enumerate(places):
        pos, _ = p.place(s, x)
        blocks.append(block(f"Block{i}", pos, width=4.0))
    return stage("ObstacleSlalom", "slalom", p, [{"name": "Blocks", "children": blocks}])


def lone_gate():
    """One gate on half the road, free road with coins beside it: it tempts, it need not be taken."""
    p = straight(24)
    pos, _ = p.place(12)
    lone = {"name": "Gates", "position": rounded(pos), "children": [gate("Left", "red", -2.0, None)]}
    return stage("GateLoneRed", "lonered", p, [lone, coins("CoinsLeft", p, 4, 10, -2), coins("CoinsRight", p, 14, 20, 2)])


PARTS = [ramp_up, ramp_down, narrow_bridge, split_front, split_gates, sweeper, sweeper_pair,
         lambda: gates_on_curve("GatesCurveLeft", "gatesleft", -1, "red", "yellow"),
         lambda: gates_on_curve("GatesCurveRight", "gatesright", 1, "green", "blue"),
         triple_back, moving_side, slalom, lone_gate]


def inline(value):
    if isinstance(value, dict):
        return "{ " + ", ".join(json.dumps(k) + ": " + inline(v) for k, v in value.items()) + " }" if value else "{}"
    if isinstance(value, list):
        return "[" + ", ".join(inline(v) for v in value) + "]"
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return json.dumps(value)


def to_text(value, indent=0, width=110):
    """JSON laid out as the hand-made parts are: what fits on a line stays on one line."""
    flat = inline(value)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + to_text(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + to_text(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(os.path.normpath(assets), "Resources", "Stages")
    for make in PARTS:
        part = make()
        with open(os.path.join(out, part["name"] + ".json"), "w") as f:
            f.write(to_text(part) + "\n")
        print(part["name"], part["components"][0]["ID"])


if __name__ == "__main__":
    main()
