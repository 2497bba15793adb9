#!/usr/bin/env python3
"""Writes the attachment templates (assets/templates/upgrades/*.json) from the shapes below:
five designs of our own, each drawn for the front (toe), side (both flanks) and back (heel)
slot of the shoe.

    python3 tools/attachments/make_attachments.py

  type 0  fire wings: blade feathers with flame tips, a flame crest, a flame plume
  type 1  electric: zigzag bolts on a dark coil with blue sparks
  type 2  armour: riveted plates, a spiked ram, a small turret
  type 3  fins: a swept fin, side fins, a two-lobed tail fin
  type 4  stinger: a segmented tail curled over the heel, claws, a forward sting

Each attachment is a few nodes, one mesh per material, so it costs a draw or three. The
file names are the ones the levels and stage parts already name. Coordinates are in the
slot's space: x right, y up, z towards the toe. Python 3 standard library only.
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "templates", "upgrades")

def part(prim, size, pos=(0, 0, 0), rot=None, **kw):
    p = {"primitive": prim, "size": [round(v, 3) for v in size], "position": [round(v, 3) for v in pos]}
    if rot: p["rotation"] = [round(v, 2) for v in rot]
    p.update(kw)
    return p

# On the track an attachment waiting to be picked up is mostly a few pixels across: under this
# size its detailed meshes draw each shape with three quarters of its steps round (never fewer
# than six: fewer shows as a thinner outline), which does not show there.
FAR_BELOW_PIXELS = 40
DEFAULT_STEPS = {"cylinder": (16, 0), "cone": (16, 0), "sphere": (16, 10), "capsule": (16, 8)}
# Only a mesh of this many triangles or more gains from a coarse copy, and only if the copy is
# a tenth smaller at least.
FAR_FROM_TRIANGLES = 200

def fewer(steps, least):
    return steps if steps <= least else max(least, round(steps * 0.75))

def coarse(p):
    q = dict(p)
    if q["primitive"] == "roundedBox":
        q["segments"] = 1
    elif q["primitive"] in DEFAULT_STEPS:
        segments, rings = DEFAULT_STEPS[q["primitive"]]
        q["segments"] = fewer(q.get("segments", segments), 6)
        if rings:
            q["rings"] = fewer(q.get("rings", rings), 4)
    return q

def triangles(p):
    """About how many triangles a shape is drawn with."""
    segments, rings = DEFAULT_STEPS.get(p["primitive"], (0, 0))
    segments, rings = p.get("segments", segments), p.get("rings", rings)
    return {"box": 12, "roundedBox": 100, "cylinder": 4 * segments, "cone": 2 * segments}.get(p["primitive"], 2 * segments * rings)

def mesh_node(name, material, parts, shadows=True):
    mesh = {"primitive": "none", "parts": parts}
    far = [coarse(p) for p in parts]
    near_count, far_count = sum(map(triangles, parts)), sum(map(triangles, far))
    if near_count >= FAR_FROM_TRIANGLES and far_count < 0.9 * near_count:
        mesh.update({"far": far, "farBelowPixels": FAR_BELOW_PIXELS})
    comp = {"type": "MeshRenderer", "mesh": mesh, "material": {"asset": "materials/" + material}}
    if not shadows: comp["castShadows"] = False
    return {"name": name, "components": [comp]}

def mirror(parts):
    out = []
    for p in parts:
        q = json.loads(json.dumps(p))
        q["position"][0] = -q["position"][0]
        if "rotation" in q:
            r = q["rotation"]
            q["rotation"] = [r[0], -r[1], -r[2]]
        out.append(q)
    return out

def both(parts):
    return parts + mirror(parts)

# --- fire wings ---------------------------------------------------------------------------
def wing(root, scale=1.0, lean_out=-25, back=0):
    """Three blade feathers fanning up and back from a root on the right (+x) side, flame tips at their ends."""
    x, y, z = root
    blades, tips = [], []
    for i, (length, angle) in enumerate(((0.72, 28), (0.6, 52), (0.46, 76))):
        L = length * scale
        a = angle + back
        # the blade's axis: up, leaned back by a about x, tilted out about z
        dz = -math.sin(math.radians(a)) * L / 2
        dy = math.cos(math.radians(a)) * L / 2
        dx = math.sin(math.radians(-lean_out)) * dy
        dy2 = math.cos(math.radians(-lean_out)) * dy
        blades.append(part("cone", (0.05, L, 0.2 * scale), (x + dx, y + dy2, z + dz), (-a, 0, lean_out), segments=8))
        tips.append(part("cone", (0.06, 0.2 * scale, 0.12 * scale), (x + 2 * dx, y + 2 * dy2, z + 2 * dz), (-a, 0, lean_out), segments=6))
    bone = [part("capsule", (0.1 * scale, 0.32 * scale, 0.1 * scale), (x, y + 0.1 * scale, z - 0.05), (-40 - back, 0, lean_out), segments=8, rings=4)]
    return blades, tips, bone

def fire_side():
    b, t, bone = wing((0.44, 0.08, 0.05), 1.0, -14)
    return [mesh_node("Wings", "upgrade_ember", both(b)), mesh_node("Flames", "upgrade_flame", both(t), False),
            mesh_node("Bones", "upgrade_red", both(bone))]

def flame_crest(x, y, z, s, lean):
    parts = []
    for i, (h, dz, d) in enumerate(((0.5, 0.0, 0.22), (0.36, 0.14, 0.17), (0.3, -0.14, 0.15))):
        parts.append(part("cone", (d * s, h * s, d * s), (x, y + h * s / 2, z + dz * s), (lean, 0, 0), segments=8))
    return parts

def fire_front():
    b, t, bone = wing((0.3, 0.02, -0.12), 0.62, -35)
    core = flame_crest(0, 0.02, -0.05, 0.9, 20)
    inner = [part("cone", (0.11, 0.3, 0.11), (0, 0.15, -0.03), (20, 0, 0), segments=8)]
    return [mesh_node("Wings", "upgrade_ember", both(b) + core), mesh_node("Flames", "upgrade_flame", both(t) + inner, False)]

def fire_back():
    # a flame plume streaming back from the heel, with a small wing each side
    plume = []
    for i, (length, a, d) in enumerate(((0.7, -60, 0.3), (0.5, -35, 0.22), (0.48, -85, 0.2))):
        dz = -math.sin(math.radians(-a)) * length / 2
        dy = math.cos(math.radians(-a)) * length / 2
        plume.append(part("cone", (d, length, d), (0, 0.02 + dy, -0.05 + dz), (a, 0, 0), segments=8))
    inner = [part("cone", (0.14, 0.4, 0.14), (0, 0.12, -0.2), (-60, 0, 0), segments=8)]
    b, t, bone = wing((0.2, 0.0, -0.02), 0.6, -40, 10)
    return [mesh_node("Wings", "upgrade_ember", both(b) + plume), mesh_node("Flames", "upgrade_flame", both(t) + inner, False)]

# --- electric -----------------------------------------------------------------------------
def bolt(x, y, z, s, rot_plane, thin_axis):
    """A lightning bolt of two offset triangles, tip down; thin along x or z."""
    def sz(w, h):
        return (0.06 * s, h, w) if thin_axis == "x" else (w, h, 0.06 * s)
    off = 0.07 * s
    ox, oz = (0, off) if thin_axis == "x" else (off, 0)
    return [part("cone", sz(0.26 * s, 0.36 * s), (x + ox, y + 0.26 * s, z + oz), (180 + rot_plane[0], rot_plane[1], rot_plane[2]), segments=3),
            part("cone", sz(0.26 * s, 0.36 * s), (x - ox, y + 0.04 * s, z - oz), (180 + rot_plane[0], rot_plane[1], rot_plane[2]), segments=3)]

def spark_balls(points, d=0.08):
    return [part("sphere", (d, d, d), p, segments=8, rings=5) for p in points]

def electric_side():
    bolts, sparks, studs = [], [], []
    # on the right flank a bolt lying along the shoe, pointing back
    bolts += [part("box", (0.05, 0.08, 0.34), (0.46, 0.16, 0.14), (0, 0, 0)),
              part("box", (0.05, 0.08, 0.3), (0.46, 0.06, -0.06), (-35, 0, 0)),
              part("box", (0.05, 0.08, 0.36), (0.46, -0.02, -0.28), (0, 0, 0)),
              part("cone", (0.05, 0.22, 0.16), (0.46, -0.02, -0.54), (-90, 0, 0), segments=3)]
    sparks += spark_balls([(0.5, 0.28, 0.3), (0.5, -0.12, -0.1), (0.5, 0.22, -0.3)], 0.07)
    studs += [part("cylinder", (0.12, 0.04, 0.12), (0.45, 0.16, 0.3), (0, 0, 90), segments=10)]
    return [mesh_node("Bolts", "upgrade_bolt", both(bolts)), mesh_node("Sparks", "upgrade_sky", both(sparks), False),
            mesh_node("Studs", "upgrade_dark", both(studs))]

def zigzag(x, y, z, s, yaw=0):
    """An upright zigzag bolt in the y-z plane turned by yaw: three bars and a pointed end."""
    def rotp(px, pz):
        c, sn = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        return x + px * c + pz * sn, z - px * sn + pz * c
    out = []
    for (py, pz, tilt, L) in ((0.12, 0.0, 35, 0.28), (0.3, 0.02, -40, 0.26), (0.48, 0.0, 35, 0.28)):
        X, Z = rotp(0, pz * s)
        out.append(part("box", (0.07 * s, L * s, 0.08 * s), (X, y + py * s, Z), (tilt, yaw, 0)))
    X, Z = rotp(0, 0.06 * s)
    out.append(part("cone", (0.07 * s, 0.24 * s, 0.16 * s), (X, y + 0.66 * s, Z), (25, yaw, 0), segments=3))
    return out

def electric_front():
    bolts = zigzag(0, 0.02, -0.1, 1.0, 0) + zigzag(0, 0.02, -0.1, 1.0, 90)
    base = [part("cylinder", (0.26, 0.08, 0.26), (0, 0.02, -0.1), segments=12)]
    sparks = spark_balls([(0.18, 0.5, 0.0), (-0.18, 0.38, -0.15), (0.0, 0.8, -0.02)], 0.08)
    return [mesh_node("Bolts", "upgrade_bolt", bolts), mesh_node("Base", "upgrade_dark", base),
            mesh_node("Sparks", "upgrade_sky", sparks, False)]

def electric_back():
    bolts = zigzag(0.14, 0.0, -0.08, 1.15, -15) + zigzag(-0.14, 0.0, -0.08, 1.15, 15)
    # a coil the bolts spring from
    base = [part("cylinder", (0.5, 0.1, 0.22), (0, 0.03, -0.08), segments=12),
            part("cylinder", (0.42, 0.06, 0.18), (0, 0.12, -0.08), segments=12)]
    sparks = spark_balls([(0.3, 0.65, -0.1), (-0.3, 0.6, -0.05), (0.0, 0.85, -0.12)], 0.09)
    return [mesh_node("Bolts", "upgrade_bolt", bolts), mesh_node("Coil", "upgrade_dark", base),
            mesh_node("Sparks", "upgrade_sky", sparks, False)]

# --- armour -------------------------------------------------------------------------------
def rivets(points, d=0.06):
    return [part("sphere", (d, d, d), p, segments=6, rings=4) for p in points]

def armour_side():
    plates = [part("roundedBox", (0.07, 0.3, 0.86), (0.47, 0.06, -0.02), radius=0.03),
              part("roundedBox", (0.07, 0.16, 0.6), (0.45, 0.27, -0.1), (0, 0, -15), radius=0.03)]
    dots = rivets([(0.52, 0.1, 0.3), (0.52, 0.1, 0.0), (0.52, 0.1, -0.3), (0.5, 0.29, 0.12), (0.5, 0.29, -0.32)])
    band = [part("box", (0.075, 0.05, 0.87), (0.48, -0.05, -0.02))]
    return [mesh_node("Plates", "upgrade_metal", both(plates)), mesh_node("Rivets", "upgrade_dark", both(dots)),
            mesh_node("Band", "upgrade_red", both(band))]

def armour_front():
    plates = [part("roundedBox", (0.9, 0.26, 0.1), (0, 0.0, 0.06), (-15, 0, 0), radius=0.04),
              part("roundedBox", (0.6, 0.12, 0.42), (0, 0.12, -0.16), (-18, 0, 0), radius=0.04)]
    spikes = [part("cone", (0.12, 0.22, 0.12), (x, 0.0, 0.2), (90, 0, 0), segments=8) for x in (-0.26, 0, 0.26)]
    dots = rivets([(-0.36, 0.06, 0.1), (0.36, 0.06, 0.1), (-0.2, 0.2, -0.08), (0.2, 0.2, -0.08)])
    return [mesh_node("Plates", "upgrade_metal", plates), mesh_node("Spikes", "upgrade_dark", spikes + dots)]

def armour_back():
    body = [part("cylinder", (0.52, 0.14, 0.5), (0, 0.06, -0.08), segments=14),
            part("sphere", (0.4, 0.28, 0.4), (0, 0.14, -0.08), segments=14, rings=7)]
    barrel = [part("cylinder", (0.1, 0.48, 0.1), (0, 0.2, -0.42), (90, 0, 0), segments=10),
              part("cylinder", (0.15, 0.08, 0.15), (0, 0.2, -0.66), (90, 0, 0), segments=10),
              part("sphere", (0.08, 0.08, 0.08), (0, 0.3, 0.0), segments=6, rings=4)]
    band = [part("cylinder", (0.54, 0.04, 0.52), (0, 0.13, -0.08), segments=14)]
    return [mesh_node("Turret", "upgrade_metal", body), mesh_node("Barrel", "upgrade_dark", barrel),
            mesh_node("Band", "upgrade_red", band)]

# --- fins ---------------------------------------------------------------------------------
def dorsal(x, y, z, s):
    """A swept fin standing up, thin along x: a tall leaning blade over a long root."""
    return [part("cone", (0.07 * s, 0.55 * s, 0.5 * s), (x, y + 0.22 * s, z), (-28, 0, 0), segments=10),
            part("capsule", (0.08 * s, 0.5 * s, 0.08 * s), (x, y + 0.02 * s, z + 0.05 * s), (90, 0, 0), segments=8, rings=4)]

def fin_side():
    # Swept well back, so they stay close to the flank they grow from.
    fins = [part("cone", (0.05, 0.52, 0.34), (0.55, -0.02, -0.2), (0, 50, -100), segments=10),
            part("capsule", (0.1, 0.4, 0.1), (0.44, 0.02, -0.05), (90, 0, 0), segments=8, rings=4)]
    tips = [part("cone", (0.055, 0.13, 0.1), (0.7, -0.07, -0.39), (0, 50, -100), segments=8)]
    return [mesh_node("Fins", "upgrade_fin", both(fins)), mesh_node("Tips", "upgrade_white", both(tips))]


def fin_front():
    fin = dorsal(0, 0.02, -0.22, 1.05)
    gills = [part("box", (0.42, 0.03, 0.05), (0, 0.02, z), (0, 0, 0)) for z in (-0.02, 0.06)]
    tip = [part("cone", (0.075, 0.16, 0.12), (0, 0.54, -0.42), (-28, 0, 0), segments=8)]
    return [mesh_node("Fin", "upgrade_fin", fin), mesh_node("Trim", "upgrade_white", gills + tip)]

def fin_back():
    # a tail fin: two lobes swept back from a root at the heel, the upper one larger
    lobes = [part("cone", (0.07, 0.62, 0.3), (0, 0.3, -0.3), (-40, 0, 0), segments=10),
             part("cone", (0.07, 0.42, 0.24), (0, -0.1, -0.3), (-140, 0, 0), segments=10),
             part("sphere", (0.16, 0.22, 0.3), (0, 0.08, -0.14), segments=10, rings=6)]
    tips = [part("cone", (0.075, 0.16, 0.1), (0, 0.56, -0.52), (-40, 0, 0), segments=8)]
    return [mesh_node("Tail", "upgrade_fin", lobes), mesh_node("Tips", "upgrade_white", tips)]

# --- stinger ------------------------------------------------------------------------------
def segments(points, sizes):
    return [part("sphere", (d, d * 0.85, d), p, segments=10, rings=6) for p, d in zip(points, sizes)]

def stinger_back():
    pts = [(0, 0.04, -0.12), (0, 0.22, -0.24), (0, 0.43, -0.25), (0, 0.61, -0.14), (0, 0.72, 0.03)]
    body = segments(pts, [0.3, 0.28, 0.26, 0.23, 0.2])
    tip = [part("cone", (0.12, 0.3, 0.12), (0, 0.66, 0.2), (125, 0, 0), segments=8),
           part("sphere", (0.1, 0.1, 0.1), (0, 0.74, 0.1), segments=8, rings=5)]
    return [mesh_node("Tail", "upgrade_stinger", body), mesh_node("Sting", "upgrade_red", tip)]

def claw(x, y, z, s=1.0):
    arm = [part("capsule", (0.11 * s, 0.34 * s, 0.11 * s), (x, y, z), (90, 0, 0), segments=8, rings=4),
           part("sphere", (0.2 * s, 0.14 * s, 0.22 * s), (x, y, z + 0.22 * s), segments=10, rings=6)]
    pincers = [part("cone", (0.08 * s, 0.26 * s, 0.08 * s), (x + 0.05 * s, y, z + 0.4 * s), (90, -14, 0), segments=8),
               part("cone", (0.08 * s, 0.22 * s, 0.08 * s), (x - 0.05 * s, y, z + 0.38 * s), (90, 14, 0), segments=8)]
    return arm, pincers

def stinger_side():
    arm, pincers = claw(0.55, 0.02, 0.0, 1.45)
    body = arm + [part("capsule", (0.11, 0.3, 0.11), (0.48, 0.02, -0.2), (90, 0, 0), segments=8, rings=4)]
    return [mesh_node("Claws", "upgrade_stinger", both(body)), mesh_node("Pincers", "upgrade_red", both(pincers))]

def stinger_front():
    pts = [(0, 0.05, -0.12), (0, 0.14, 0.02), (0, 0.26, 0.13)]
    body = segments(pts, [0.26, 0.23, 0.2])
    tip = [part("cone", (0.12, 0.32, 0.12), (0, 0.36, 0.3), (55, 0, 0), segments=8)]
    return [mesh_node("Tail", "upgrade_stinger", body), mesh_node("Sting", "upgrade_red", tip)]

DESIGNS = {
    ("Star", 0): {"Front": fire_front, "Side": fire_side, "Back": fire_back},
    ("Wings", 1): {"Front": electric_front, "Side": electric_side, "Back": electric_back},
    ("Rocket", 2): {"Front": armour_front, "Side": armour_side, "Back": armour_back},
    ("Spoiler", 3): {"Front": fin_front, "Side": fin_side, "Back": fin_back},
    ("Visor", 4): {"Front": stinger_front, "Side": stinger_side, "Back": stinger_back},
}

# --- writing in the house style -------------------------------------------------------------
def flat(v):
    if isinstance(v, dict):
        return "{ " + ", ".join(json.dumps(k) + ": " + flat(x) for k, x in v.items()) + " }" if v else "{}"
    if isinstance(v, list):
        return "[" + ", ".join(flat(x) for x in v) + "]"
    return json.dumps(v)

def fmt(v, indent=0, width=120):
    one = flat(v)
    if len(one) + indent <= width:
        return one
    pad = " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + fmt(x, indent + 2, width) for x in v) + "\n" + " " * indent + "]"
    if isinstance(v, dict):
        return "{\n" + ",\n".join(pad + json.dumps(k) + ": " + fmt(x, indent + 2, width) for k, x in v.items()) + "\n" + " " * indent + "}"
    return one

for (name, kind), locations in DESIGNS.items():
    for where, build in locations.items():
        tpl = {"name": name + where,
               "components": [{"type": "UpgradeObject", "upgradeType": kind, "upgradeLocation": where}],
               "children": build()}
        with open(os.path.join(OUT, name + where + ".json"), "w") as f:
            f.write(fmt(tpl) + "\n")
print("wrote %d attachment templates" % sum(len(v) for v in DESIGNS.values()))
