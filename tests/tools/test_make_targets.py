"""The target-picture tool: each attachment kind shows at its slot in its own colours, the
picture shows the target colour on the shoe, and a level that names the wrong picture is
refused. Run by ctest; Python 3 standard library only."""
import importlib.util
import json
import os
import shutil
import sys
import tempfile
import unittest
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
_spec = importlib.util.spec_from_file_location("make_targets", os.path.join(ROOT, "tools", "targets", "make_targets.py"))
targets = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(targets)


def pixels(png):
    """The RGBA rows of a picture the tool wrote (one IDAT, no row filters)."""
    size = targets.SIZE
    start = png.index(b"IDAT") + 4
    length = int.from_bytes(png[start - 8:start - 4], "big")
    raw = zlib.decompress(png[start:start + length])
    stride = 1 + size * 4
    return [[tuple(raw[y * stride + 1 + x * 4:y * stride + 5 + x * 4]) for x in range(size)] for y in range(size)]


def near(pixel, colour, tolerance=40):
    return pixel[3] > 200 and all(abs(pixel[i] - round(colour[i] * 255)) <= tolerance for i in range(3))


def count(picture, colour, box=None):
    x0, y0, x1, y1 = box or (0, 0, targets.SIZE, targets.SIZE)
    return sum(1 for y in range(max(0, y0), min(targets.SIZE, y1)) for x in range(max(0, x0), min(targets.SIZE, x1))
               if near(picture[y][x], colour))


def template(name):
    with open(os.path.join(ASSETS, "templates", "upgrades", name + ".json")) as f:
        return json.load(f)


def main_colour(tpl):
    """The colour of the template's first mesh: the one its kind is told apart by."""
    for child in tpl["children"]:
        for c in child.get("components", []):
            if c.get("type") == "MeshRenderer":
                return targets.colour_of(targets.load_json(ASSETS, c["material"]["asset"])["color"])
    raise AssertionError("no mesh in " + tpl["name"])


class TargetPictureTest(unittest.TestCase):
    RED = targets.hex_colour("#ff5a6e")

    def test_the_shoe_wears_the_target_colour_and_each_kind_shows_at_its_three_slots(self):
        bare = pixels(targets.draw_target(ASSETS, self.RED, []))
        self.assertGreater(count(bare, self.RED), 8000, "the upper shows the target colour")
        slots = targets.find_slots(ASSETS)
        for kind in ("Star", "Wings", "Rocket", "Spoiler", "Visor"):
            with self.subTest(kind=kind):
                worn = [(0, where, template(kind + name)) for where, name in enumerate(("Front", "Side", "Back"))]
                picture = pixels(targets.draw_target(ASSETS, self.RED, worn))
                colour = main_colour(worn[0][2])
                for where, name in enumerate(("Front", "Side", "Back")):
                    # Around the slot's point, within half a unit of the shoe.
                    x, y, z = slots[where]
                    cx, cy = targets.to_px(z, y)
                    r = int(0.55 * targets.SCALE)
                    box = (int(cx) - r, int(cy) - r, int(cx) + r, int(cy) + r)
                    self.assertGreater(count(picture, colour, box) - count(bare, colour, box), 150,
                                       "%s%s is not drawn at its slot" % (kind, name))

    def test_a_level_that_names_another_picture_is_refused_and_nothing_is_written(self):
        with tempfile.TemporaryDirectory() as scratch:
            os.makedirs(os.path.join(scratch, "levels"))
            shutil.copytree(os.path.join(ASSETS, "materials"), os.path.join(scratch, "materials"))
            level = {"type": "LevelData", "levelID": 4, "targetShoeSprite": {"asset": "sprites/targets/level9.png"},
                     "correctColor": {"asset": "materials/shoe_red"}, "correctUpgrades": []}
            with open(os.path.join(scratch, "levels", "Level4.json"), "w") as f:
                json.dump(level, f)
            argv, stderr = sys.argv, sys.stderr
            sys.argv, sys.stderr = ["make_targets.py", scratch], open(os.devnull, "w")
            try:
                self.assertEqual(targets.main(), 1)
            finally:
                sys.stderr.close()
                sys.argv, sys.stderr = argv, stderr
            self.assertEqual(os.listdir(os.path.join(scratch, "sprites", "targets")), [])


if __name__ == "__main__":
    unittest.main()
