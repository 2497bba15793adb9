#!/usr/bin/env python3
"""Draws the shop's picture of every shoe style from the style catalogue, so a picture
always shows the colours the shoe will wear: the upper in its plain white, the sole, the
laces and the heel trim in the style's own colours.

    python3 tools/shop/make_style_icons.py [assets folder]

Reads assets/data/ShoeStyles.json and writes the picture each style's icon names
(assets/sprites/styles/<id>.png). Uses the target pictures' rasteriser and shoe shapes;
Python 3 standard library only.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "targets"))
import make_targets as t  # noqa: E402

UPPER = t.hex_colour("#f6f3ee")  # the upper's own white, as the shoe's base material


def draw_style(sole_colour, laces_colour, trim_colour):
    canvas = t.Canvas(t.SIZE)
    p = t.Painter(canvas)
    b = t.BASE_Y
    canvas.fill(t.ellipse(-0.05, -0.02, 1.25, 0.1, steps=48), (0.24, 0.18, 0.40, 0.18))
    body = t.rounded(-0.895, -0.05 + b, 0.455, 0.45 + b, 0.2)
    toe = t.ellipse(0.42, 0.08 + b, 0.46, 0.26)
    collar = t.rounded(-0.86, 0.34 + b, -0.14, 0.76 + b, 0.18)
    tongue = t.rounded(-0.29, 0.4 + b, 0.17, 0.7 + b, 0.1, turn=25)
    for shape in (collar, tongue, body, toe):
        canvas.fill(t.grow(shape, 4), t.OUTLINE)
    for shape in (collar, tongue, body, toe):
        canvas.fill(shape, UPPER)
    canvas.fill(t.rounded(-0.86, -0.02 + b, 0.75, 0.06 + b, 0.04), t.shade(UPPER, 0.9))
    # The trim is a band round the heel, the laces three bars over the instep.
    p.shape(t.rounded(-0.9, 0.06 + b, -0.1, 0.16 + b, 0.03), trim_colour, t.OUTLINE, 2)
    for z in (0.2, 0.05, -0.1):
        p.shape(t.rounded(z - 0.06, 0.43 + b, z + 0.06, 0.53 + b, 0.02), laces_colour, t.OUTLINE, 1.5)
    sole = t.rounded(-0.97, -0.25 + b, 0.97, -0.05 + b, 0.09)
    p.shape(sole, sole_colour, t.OUTLINE, 4)
    canvas.fill(t.rounded(0.37, -0.08 + b, 0.87, 0.04 + b, 0.05), t.shade(sole_colour, 0.93))
    canvas.fill(t.rounded(-0.95, -0.24 + b, 0.95, -0.19 + b, 0.02), t.shade(sole_colour, 0.82))
    return canvas.png()


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    assets = os.path.normpath(assets)
    with open(os.path.join(assets, "data", "ShoeStyles.json")) as f:
        catalogue = json.load(f)
    for style in catalogue["styles"]:
        named = style.get("icon", {}).get("asset", "")
        if not named.startswith("sprites/styles/"):
            print("%s: icon names %r, not a picture under sprites/styles/" % (style["id"], named), file=sys.stderr)
            return 1
        path = os.path.join(assets, named)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(draw_style(t.colour_of(style["soleColor"]), t.colour_of(style["lacesColor"]),
                               t.colour_of(style["trimColor"])))
        print("%s: sole %s, laces %s, trim %s" % (style["id"], style["soleColor"], style["lacesColor"],
                                                 style["trimColor"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
