#!/usr/bin/env python3
"""Draws the game's models from the engine's primitives into the content's templates.

Every model is a list of parts (a primitive, a place, a size, a colour). Whole files are written
for the level, chair, item and effect templates that carry nothing but looks; in the character
templates only the model's "Mesh" (the clothes the skins and light areas recolour) and its sibling
"Look" (head, arms, legs, the kind's mark) are replaced, so components and animation states stay as
they are; in the street scene only the buildings' drawn models and the lamps change.

Sizes are metres in the object's own space, the ground at y 0. The engine's unit meshes: a 1 m
box, sphere, cone and plane; a cylinder and a capsule 1 m across and 2 m tall; a torus 1 m across
and 0.2 m thick. Run from anywhere; the written files are JSON with one-space indents.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Assets", "GameAssets")

# ---- palette ----
C = {
    "white": [0.96, 0.96, 0.94], "cream": [0.95, 0.9, 0.78], "black": [0.08, 0.08, 0.1],
    "charcoal": [0.22, 0.22, 0.25], "steel": [0.6, 0.63, 0.68], "gold": [0.95, 0.76, 0.2],
    "red": [0.85, 0.18, 0.15], "darkred": [0.55, 0.12, 0.1], "orange": [0.96, 0.55, 0.15],
    "lemon": [0.98, 0.88, 0.2], "green": [0.3, 0.68, 0.3], "leaf": [0.2, 0.55, 0.22],
    "bamboo": [0.62, 0.72, 0.35], "teal": [0.15, 0.6, 0.62], "sky": [0.4, 0.7, 0.95],
    "navy": [0.13, 0.2, 0.45], "blue": [0.25, 0.45, 0.85], "purple": [0.5, 0.3, 0.7],
    "grape": [0.42, 0.16, 0.5], "pink": [0.95, 0.55, 0.7], "brown": [0.45, 0.28, 0.15],
    "wood": [0.68, 0.46, 0.26], "lightwood": [0.84, 0.68, 0.46], "darkwood": [0.38, 0.24, 0.13],
    "skin": [0.96, 0.78, 0.62], "skin2": [0.78, 0.56, 0.4], "skin3": [0.55, 0.38, 0.26],
    "salmon": [0.98, 0.55, 0.4], "beef": [0.7, 0.2, 0.2], "grilled": [0.55, 0.33, 0.15],
    "silver": [0.7, 0.78, 0.85], "amber": [0.9, 0.6, 0.1], "foam": [0.99, 0.98, 0.92],
    "glass": [0.8, 0.92, 0.95], "barley": [0.85, 0.7, 0.35], "olive": [0.45, 0.5, 0.25],
    "lobster": [0.86, 0.25, 0.18], "coconut": [0.5, 0.33, 0.2], "plate": [0.92, 0.94, 0.97],
    "water": [0.3, 0.6, 0.85], "stone": [0.55, 0.55, 0.52], "lamp": [1.0, 0.93, 0.6],
    "hopper": [0.45, 0.75, 0.2], "tomato": [0.9, 0.25, 0.2], "mint": [0.6, 0.9, 0.75],
    "maroon": [0.5, 0.1, 0.2], "khaki": [0.75, 0.68, 0.45], "lilac": [0.75, 0.6, 0.9],
    "grey": [0.5, 0.5, 0.5], "lightgrey": [0.82, 0.82, 0.82], "hair": [0.2, 0.13, 0.08],
    "blond": [0.92, 0.8, 0.45], "rose": [0.85, 0.3, 0.45], "yellow": [0.98, 0.8, 0.1],
}


def col(name):
    return [*C[name], 1] if isinstance(name, str) else [*name, 1]


def fmt(v):
    """Round to centimetres' hundredths so the files stay readable."""
    r = round(v, 3)
    return int(r) if r == int(r) else r


def part(name, mesh, pos, size, colour, rot=None):
    """A primitive whose drawn extent is `size` metres, centred at `pos`."""
    scale = list(size)
    if mesh in ("cylinder", "capsule"):
        scale = [size[0], size[1] / 2, size[2]]
    elif mesh == "torus":
        scale = [size[0], size[1] / 0.2, size[2]]
    node = {"name": name, "position": [fmt(p) for p in pos]}
    if rot:
        node["rotation"] = [fmt(r) for r in rot]
    node["scale"] = [fmt(s) for s in scale]
    node["components"] = [{"type": "MeshRenderer", "mesh": mesh,
                           "overrides": {"colors": {"_MainColor": [fmt(c) for c in col(colour)]}}}]
    return node


def box(n, pos, size, c, rot=None): return part(n, "box", pos, size, c, rot)
def cyl(n, pos, size, c, rot=None): return part(n, "cylinder", pos, size, c, rot)
def sph(n, pos, size, c, rot=None): return part(n, "sphere", pos, size, c, rot)
def cap(n, pos, size, c, rot=None): return part(n, "capsule", pos, size, c, rot)
def cone(n, pos, size, c, rot=None): return part(n, "cone", pos, size, c, rot)
def torus(n, pos, size, c, rot=None): return part(n, "torus", pos, size, c, rot)


def group(name, children, pos=(0, 0, 0), rot=None):
    node = {"name": name, "position": [fmt(p) for p in pos]}
    if rot:
        node["rotation"] = [fmt(r) for r in rot]
    node["children"] = children
    return node


# ---- buildings ----

def counter(w, d, h, body, top, trim=None):
    parts = [box("Counter", (0, h / 2, 0), (w, h, d), body), box("Top", (0, h + 0.03, 0), (w + 0.08, 0.06, d + 0.08), top)]
    if trim:
        parts.append(box("Trim", (0, h * 0.55, -d / 2 - 0.02), (w, 0.12, 0.04), trim))
    return parts


def posts(w, d, top, colour, thick=0.08):
    return [cyl(f"Post{i}", (x, top / 2, z), (thick, top, thick), colour)
            for i, (x, z) in enumerate([(-w / 2, -d / 2), (w / 2, -d / 2), (-w / 2, d / 2), (w / 2, d / 2)])]


def striped_awning(w, d, y, a, b, stripes):
    out = []
    sw = w / stripes
    for i in range(stripes):
        out.append(box(f"Awning{i}", (-w / 2 + sw * (i + 0.5), y, 0), (sw, 0.08, d), a if i % 2 == 0 else b, rot=(-12, 0, 0)))
    return out


def grill(level):
    w, d, h = 3.0, 1.0, 0.9
    parts = counter(w, d, h, "darkred", "charcoal", "gold" if level >= 2 else None)
    parts += [box("GrillPlate", (0.4, h + 0.1, 0), (1.3, 0.1, 0.7), "black"),
              box("Coals", (0.4, h + 0.16, 0), (1.2, 0.03, 0.6), "orange")]
    parts += [box(f"Skewer{i}", (0.0 + i * 0.25, h + 0.2, 0), (0.05, 0.05, 0.6), "grilled") for i in range(4)]
    hood_w = 1.5 + 0.3 * (level - 1)
    parts += [cyl("HoodPipe", (0.4, 2.0 + 0.2 * level, 0), (0.18, 0.9 + 0.3 * level, 0.18), "steel"),
              cone("Hood", (0.4, 1.75, 0), (hood_w, 0.45, 0.9), "steel")]
    if level >= 2:
        parts += [box("Sign", (-0.9, 1.55, 0.3), (1.0, 0.5, 0.08), "red"),
                  box("SignFrame", (-0.9, 1.55, 0.34), (1.1, 0.6, 0.04), "gold"),
                  cyl("SignPole", (-0.9, 1.1, 0.34), (0.06, 0.5, 0.06), "darkwood")]
    if level >= 3:
        parts += posts(w + 0.2, d + 0.4, 2.4, "darkwood")
        parts += [box("Roof", (0, 2.5, 0), (w + 0.6, 0.14, d + 0.8), "darkred"),
                  box("RoofTrim", (0, 2.42, -(d + 0.8) / 2), (w + 0.6, 0.12, 0.06), "gold")]
        parts += [sph(f"Lantern{i}", (x, 2.15, -(d + 0.4) / 2), (0.28, 0.36, 0.28), "red") for i, x in enumerate((-1.2, 1.2))]
    return parts


def drink(level):
    w, d, h = 2.5, 1.0, 0.9
    parts = counter(w, d, h, "sky", "white", "lemon" if level >= 2 else None)
    parts += [cyl("Jar", (-0.6, h + 0.25, 0), (0.3, 0.45, 0.3), "glass"),
              cyl("JarJuice", (-0.6, h + 0.18, 0), (0.26, 0.3, 0.26), "lemon"),
              sph("LemonA", (0.2, h + 0.1, 0.1), (0.16, 0.13, 0.13), "lemon"),
              sph("LemonB", (0.38, h + 0.1, -0.05), (0.16, 0.13, 0.13), "lemon")]
    parts += posts(w, d, 2.1, "white", 0.07)
    if level == 1:
        parts.append(box("Awning", (0, 2.15, 0), (w + 0.3, 0.1, d + 0.5), "lemon", rot=(-10, 0, 0)))
    else:
        parts += striped_awning(w + 0.5, d + 0.7, 2.25, "lemon", "white", 7)
        parts += [sph("SignLemon", (0, 2.65, 0), (0.6, 0.45, 0.45), "lemon"),
                  cone("SignLeaf", (0.2, 2.9, 0), (0.2, 0.25, 0.1), "leaf"),
                  cyl("Blender", (0.9, h + 0.25, 0), (0.22, 0.4, 0.22), "mint")]
    return parts


def factory(level):
    w, h, d = 1.5, 1.2, 2.0
    parts = [box("Walls", (0, h / 2, 0), (w, h, d), "cream"),
             box("Roof", (0, h, 0), (w * 0.78, w * 0.78, d + 0.2), "teal", rot=(0, 0, 45)),
             box("Door", (w / 2 + 0.01, 0.4, 0.3), (0.04, 0.8, 0.5), "darkwood"),
             cyl("Chimney", (-0.35, h + 0.6, -0.5), (0.22, 0.9, 0.22), "stone")]
    if level >= 2:
        parts += [cyl("Chimney2", (-0.35, h + 0.8, 0.5), (0.26, 1.3, 0.26), "stone"),
                  torus("ChimneyBand", (-0.35, h + 1.35, 0.5), (0.34, 0.08, 0.34), "gold"),
                  box("WindowA", (w / 2 + 0.01, 0.8, -0.5), (0.04, 0.35, 0.45), "sky"),
                  box("Awning", (w / 2 + 0.2, 0.95, 0.3), (0.4, 0.06, 0.7), "red"),
                  sph("FishBallSign", (0, h + 0.85, 0), (0.4, 0.4, 0.4), "white")]
    return parts


def seafood(level):
    w, d, h = 2.5, 1.2, 0.9
    parts = counter(w, d, h, "teal", "lightgrey", "navy" if level >= 2 else None)
    parts += [box("IceTray", (0, h + 0.08, 0), (1.6, 0.08, 0.8), "glass"),
              cap("ShowFish", (-0.4, h + 0.15, 0), (0.14, 0.5, 0.14), "silver", rot=(0, 0, 90)),
              cap("ShowLobster", (0.4, h + 0.15, 0), (0.16, 0.4, 0.16), "lobster", rot=(0, 0, 90))]
    if level >= 2:
        parts += posts(w, d, 2.2, "white", 0.07)
        parts += striped_awning(w + 0.4, d + 0.6, 2.3, "navy", "white", 6)
        parts.append(cap("SignFish", (0, 2.75, 0), (0.3, 0.9, 0.2), "sky", rot=(0, 0, 90)))
    return parts


def coconut():
    w, d, h = 2.5, 1.0, 0.9
    parts = counter(w, d, h, "coconut", "lightwood")
    parts += [cyl("Pot", (0.5, h + 0.22, 0), (0.55, 0.4, 0.55), "charcoal"),
              cyl("Broth", (0.5, h + 0.42, 0), (0.5, 0.02, 0.5), "cream")]
    parts += [sph(f"Coconut{i}", (-0.9 + 0.3 * i, h + 0.14, 0), (0.26, 0.26, 0.26), "coconut") for i in range(3)]
    parts += [cyl("Palm", (-1.4, 1.2, 0.4), (0.12, 2.4, 0.12), "brown"),
              cone("PalmLeaves", (-1.4, 2.45, 0.4), (0.9, 0.35, 0.9), "leaf")]
    return parts


def cut():
    w, d, h = 2.0, 1.0, 0.9
    parts = [box("TableTop", (0, h - 0.05, 0), (w, 0.1, d), "lightwood")]
    parts += [box(f"Leg{i}", (x, (h - 0.1) / 2, z), (0.08, h - 0.1, 0.08), "darkwood")
              for i, (x, z) in enumerate([(-0.9, -0.4), (0.9, -0.4), (-0.9, 0.4), (0.9, 0.4)])]
    parts += [box("Board", (0.1, h + 0.03, 0), (0.8, 0.05, 0.5), "wood"),
              box("Blade", (0.3, h + 0.07, 0.05), (0.35, 0.02, 0.08), "steel"),
              box("Handle", (0.05, h + 0.07, 0.05), (0.14, 0.03, 0.05), "black"),
              box("Salmon", (-0.15, h + 0.08, -0.1), (0.25, 0.06, 0.15), "salmon")]
    return parts


def table_set(kind):
    """The dining table (1.2 x 0.8 x 1.2) with its four chairs at x +-1, z +-0.35."""
    top_c, leg_c, chair_c, seat_c = {
        "wood": ("wood", "darkwood", "wood", "wood"),
        "bamboo": ("lightwood", "bamboo", "bamboo", "bamboo"),
        "cushion": ("white", "charcoal", "maroon", "rose"),
    }[kind]
    parts = [box("TableTop", (0, 0.76, 0), (1.2, 0.08, 1.2), top_c)]
    leg = cyl if kind == "bamboo" else box
    parts += [leg(f"TableLeg{i}", (x, 0.36, z), (0.08, 0.72, 0.08), leg_c)
              for i, (x, z) in enumerate([(-0.5, -0.5), (0.5, -0.5), (-0.5, 0.5), (0.5, 0.5)])]
    if kind == "cushion":
        parts.append(box("Cloth", (0, 0.81, 0), (1.0, 0.02, 1.0), "red"))
        parts.append(cyl("Vase", (0, 0.92, 0), (0.12, 0.2, 0.12), "sky"))
    for i, (x, z) in enumerate([(-1, -0.35), (1, -0.35), (-1, 0.35), (1, 0.35)]):
        side = -1 if x < 0 else 1
        ch = [box("Seat", (0, 0.45, 0), (0.45, 0.06, 0.42), seat_c)]
        ch += [leg(f"Leg{j}", (lx, 0.21, lz), (0.05, 0.42, 0.05), chair_c)
               for j, (lx, lz) in enumerate([(-0.18, -0.17), (0.18, -0.17), (-0.18, 0.17), (0.18, 0.17)])]
        ch.append(box("Back", (side * 0.2, 0.75, 0), (0.05, 0.55, 0.42), chair_c))
        if kind == "cushion":
            ch.append(box("Cushion", (0, 0.5, 0), (0.4, 0.06, 0.38), "pink"))
        if kind == "bamboo":
            ch.append(cyl("BackRail", (side * 0.2, 1.02, 0), (0.05, 0.42, 0.05), "leaf", rot=(90, 0, 0)))
        parts.append(group(f"Chair{i}", ch, (x, 0, z)))
    return parts


def pier():
    parts = [box(f"Plank{i}", (-1.75 + 0.5 * i, 0.27, 0), (0.46, 0.06, 1.5), "wood" if i % 2 else "lightwood") for i in range(8)]
    parts += [box("Beam", (0, 0.17, 0), (4.0, 0.14, 0.2), "darkwood")]
    parts += [cyl(f"Pile{i}", (x, 0.0, z), (0.2, 0.6, 0.2), "darkwood")
              for i, (x, z) in enumerate([(-1.9, 0.7), (1.9, 0.7), (-1.9, -0.7), (1.9, -0.7)])]
    parts += [cyl("Post", (1.6, 0.8, 0.6), (0.16, 1.1, 0.16), "darkwood"),
              torus("Rope", (1.6, 1.1, 0.6), (0.28, 0.08, 0.28), "khaki")]
    return parts


def register():
    parts = [box("Desk", (0, 0.5, 0), (1.2, 1.0, 0.8), "navy"),
             box("DeskTop", (0, 1.02, 0), (1.28, 0.05, 0.88), "lightwood"),
             box("Till", (-0.2, 1.17, 0), (0.5, 0.25, 0.4), "steel"),
             box("TillScreen", (-0.2, 1.42, 0.05), (0.4, 0.25, 0.04), "black", rot=(-15, 0, 0)),
             box("CashDrawer", (-0.2, 1.06, -0.22), (0.4, 0.06, 0.05), "gold"),
             cyl("CoinJar", (0.35, 1.14, 0.1), (0.16, 0.2, 0.16), "gold")]
    return parts


def trash_bin():
    return [cyl("Bin", (0, 0.37, 0), (0.7, 0.74, 0.7), "green"),
            cyl("Lid", (0, 0.77, 0), (0.78, 0.06, 0.78), "leaf"),
            box("LidHandle", (0, 0.83, 0), (0.25, 0.06, 0.06), "charcoal")]


def stall():
    """A shuttered stall waiting to open: a counter under a tarp."""
    return [box("Counter", (0, 0.3, 0), (2.0, 0.6, 1.0), "lightwood"),
            box("Tarp", (0, 0.63, 0), (2.05, 0.06, 1.05), "khaki"),
            box("Crate", (0.6, 0.8, 0), (0.4, 0.3, 0.4), "wood")]


# ---- items (a hand's size, held or piled) ----

def plate(parts):
    return [cyl("Plate", (0, 0.015, 0), (0.34, 0.03, 0.34), "plate")] + parts


ITEMS = {
    "Fish": [cap("Body", (0, 0.07, 0), (0.14, 0.4, 0.12), "silver", rot=(0, 0, 90)),
             cone("Tail", (-0.25, 0.07, 0), (0.14, 0.12, 0.04), "blue", rot=(0, 0, 90)),
             sph("Eye", (0.15, 0.1, 0.05), (0.03, 0.03, 0.03), "black")],
    "Lemon": [sph("Fruit", (0, 0.08, 0), (0.2, 0.15, 0.15), "lemon"),
              cone("Tip", (0.11, 0.08, 0), (0.05, 0.05, 0.05), "yellow", rot=(0, 0, -90)),
              box("Leaf", (-0.08, 0.15, 0), (0.1, 0.01, 0.05), "leaf")],
    "FishBall": [sph(f"Ball{i}", (x, 0.07, z), (0.12, 0.12, 0.12), "cream")
                 for i, (x, z) in enumerate([(-0.06, 0), (0.06, 0), (0, 0.08)])],
    "Grape": [sph(f"Grape{i}", (x, y, z), (0.08, 0.08, 0.08), "grape")
              for i, (x, y, z) in enumerate([(0, 0.06, 0), (0.07, 0.06, 0.03), (-0.07, 0.06, 0.03), (0, 0.06, -0.07),
                                             (0.035, 0.12, 0), (-0.035, 0.12, 0.02), (0, 0.17, 0)])]
             + [cyl("Stem", (0, 0.22, 0), (0.015, 0.06, 0.015), "leaf")],
    "Barley": [cyl(f"Stalk{i}", (x, 0.15, 0), (0.03, 0.3, 0.03), "barley", rot=(0, 0, r))
               for i, (x, r) in enumerate([(-0.04, 10), (0, 0), (0.04, -10)])]
              + [cap(f"Ear{i}", (x, 0.32, 0), (0.05, 0.12, 0.05), "gold") for i, x in enumerate((-0.06, 0, 0.06))],
    "Beef": [box("Meat", (0, 0.05, 0), (0.3, 0.1, 0.2), "beef"),
             box("Fat", (0, 0.101, 0.04), (0.28, 0.005, 0.04), "cream")],
    "Chicken": [sph("Body", (0, 0.09, 0), (0.26, 0.18, 0.2), "cream"),
                cap("DrumL", (0.12, 0.12, 0.08), (0.07, 0.16, 0.07), "skin", rot=(0, 0, -60)),
                cap("DrumR", (0.12, 0.12, -0.08), (0.07, 0.16, 0.07), "skin", rot=(0, 0, -60))],
    "Lobster": [cap("Shell", (0, 0.07, 0), (0.14, 0.36, 0.12), "lobster", rot=(0, 0, 90)),
                sph("ClawL", (0.2, 0.07, 0.09), (0.1, 0.06, 0.07), "darkred"),
                sph("ClawR", (0.2, 0.07, -0.09), (0.1, 0.06, 0.07), "darkred"),
                cone("Fan", (-0.21, 0.07, 0), (0.1, 0.1, 0.12), "lobster", rot=(0, 0, 90))],
    "GrilledFish": plate([cap("Body", (0, 0.1, 0), (0.14, 0.36, 0.11), "grilled", rot=(0, 0, 90)),
                          cone("Tail", (-0.22, 0.1, 0), (0.12, 0.1, 0.04), "darkwood", rot=(0, 0, 90)),
                          box("Char0", (0.04, 0.155, 0), (0.02, 0.01, 0.1), "black"),
                          box("Char1", (-0.06, 0.155, 0), (0.02, 0.01, 0.1), "black")]),
    "Lemonade": [cyl("Glass", (0, 0.11, 0), (0.13, 0.22, 0.13), "glass"),
                 cyl("Juice", (0, 0.09, 0), (0.115, 0.16, 0.115), "lemon"),
                 cyl("Straw", (0.03, 0.24, 0), (0.015, 0.14, 0.015), "red", rot=(0, 0, -15)),
                 torus("LemonSlice", (-0.06, 0.21, 0), (0.07, 0.02, 0.07), "yellow", rot=(90, 0, 0))],
    "FishBallSkewer": [cyl("Stick", (0, 0.03, 0), (0.015, 0.4, 0.015), "lightwood", rot=(0, 0, 90))]
                      + [sph(f"Ball{i}", (x, 0.03, 0), (0.08, 0.08, 0.08), "cream") for i, x in enumerate((-0.09, 0, 0.09))],
    "SalmonSlice": plate([box(f"Slice{i}", (-0.08 + 0.08 * i, 0.05, 0), (0.07, 0.03, 0.18), "salmon", rot=(0, 0, -12)) for i in range(3)]
                         + [box("Stripe", (0, 0.068, 0), (0.22, 0.004, 0.02), "white")]),
    "Beer": [cyl("Mug", (0, 0.1, 0), (0.14, 0.2, 0.14), "amber"),
             cyl("Foam", (0, 0.215, 0), (0.15, 0.04, 0.15), "foam"),
             torus("Handle", (0.09, 0.1, 0), (0.1, 0.02, 0.1), "glass", rot=(90, 0, 0))],
    "GrilledLobster": plate([cap("Shell", (0, 0.09, 0), (0.14, 0.34, 0.12), "orange", rot=(0, 0, 90)),
                             sph("ClawL", (0.2, 0.08, 0.08), (0.09, 0.06, 0.07), "lobster"),
                             sph("ClawR", (0.2, 0.08, -0.08), (0.09, 0.06, 0.07), "lobster"),
                             sph("Lemon", (-0.12, 0.06, 0.1), (0.06, 0.05, 0.05), "lemon")]),
    "BeefSkewer": [cyl("Stick", (0, 0.03, 0), (0.015, 0.4, 0.015), "lightwood", rot=(0, 0, 90))]
                  + [box(f"Cube{i}", (x, 0.03, 0), (0.07, 0.07, 0.07), "grilled" if i % 2 == 0 else "tomato") for i, x in enumerate((-0.1, 0, 0.1))],
    "CoconutChicken": [sph("Shell", (0, 0.1, 0), (0.26, 0.2, 0.26), "coconut"),
                       cyl("Milk", (0, 0.19, 0), (0.2, 0.02, 0.2), "white"),
                       sph("Meat", (0.03, 0.21, 0), (0.09, 0.05, 0.07), "cream")],
}


# ---- characters: one body plan, a look per kind ----

def body(kind):
    """Returns (clothes colour, look parts) of a character kind, in the model's own space."""
    L = dict(shirt="blue", legs="navy", skin="skin", hair="hair", scale=1.0, wide=1.0, marks=[])
    L.update(KINDS[kind])
    s, w = L["scale"], L["wide"]
    head_y = 1.6 * s
    look = [cap("LegL", (-0.12 * w, 0.36 * s, 0), (0.2, 0.72 * s, 0.2), L["legs"]),
            cap("LegR", (0.12 * w, 0.36 * s, 0), (0.2, 0.72 * s, 0.2), L["legs"]),
            cap("ArmL", (-0.36 * w, 1.0 * s, 0), (0.14, 0.56 * s, 0.14), L["shirt"], rot=(0, 0, -8)),
            cap("ArmR", (0.36 * w, 1.0 * s, 0), (0.14, 0.56 * s, 0.14), L["shirt"], rot=(0, 0, 8)),
            sph("HandL", (-0.39 * w, 0.72 * s, 0), (0.12, 0.12, 0.12), L["skin"]),
            sph("HandR", (0.39 * w, 0.72 * s, 0), (0.12, 0.12, 0.12), L["skin"]),
            sph("Head", (0, head_y, 0), (0.42, 0.42, 0.42), L["skin"]),
            sph("EyeL", (-0.08, head_y + 0.04, 0.19), (0.05, 0.06, 0.03), "black"),
            sph("EyeR", (0.08, head_y + 0.04, 0.19), (0.05, 0.06, 0.03), "black")]
    if L["hair"]:
        look.append(sph("Hair", (0, head_y + 0.09, -0.03), (0.44, 0.3, 0.42), L["hair"]))
    for m in L["marks"]:
        look.append(m(head_y, s, w))
    mesh = cap("Mesh", (0, 1.0 * s, 0), (0.55 * w, 0.72 * s, 0.4 * w), L["shirt"])
    return mesh, look


KINDS = {
    "Chef": dict(shirt="white", legs="charcoal", marks=[
        lambda y, s, w: cyl("HatBand", (0, y + 0.2, 0), (0.36, 0.1, 0.36), "white"),
        lambda y, s, w: sph("HatPuff", (0, y + 0.38, 0), (0.5, 0.34, 0.5), "white"),
        lambda y, s, w: box("Scarf", (0, 1.28, 0.18), (0.24, 0.08, 0.06), "red")]),
    "Chef_Sailor": dict(shirt="navy", legs="white", marks=[
        lambda y, s, w: cyl("Cap", (0, y + 0.2, 0), (0.42, 0.1, 0.42), "white"),
        lambda y, s, w: torus("CapBand", (0, y + 0.16, 0), (0.44, 0.06, 0.44), "navy"),
        lambda y, s, w: box("Collar", (0, 1.28, -0.12), (0.5, 0.05, 0.25), "sky"),
        lambda y, s, w: box("Stripe", (0, 1.0, 0.205), (0.5, 0.06, 0.02), "white")]),
    "Chef_Panda": dict(shirt="black", legs="black", skin="white", hair=None, marks=[
        lambda y, s, w: sph("EarL", (-0.17, y + 0.2, 0), (0.14, 0.14, 0.08), "black"),
        lambda y, s, w: sph("EarR", (0.17, y + 0.2, 0), (0.14, 0.14, 0.08), "black"),
        lambda y, s, w: sph("Belly", (0, 0.95, 0.14), (0.38, 0.45, 0.16), "white"),
        lambda y, s, w: sph("Nose", (0, y - 0.03, 0.2), (0.06, 0.04, 0.04), "black")]),
    "Staff_Cook": dict(shirt="orange", legs="charcoal", marks=[
        lambda y, s, w: cyl("Cap", (0, y + 0.22, 0), (0.4, 0.14, 0.4), "white"),
        lambda y, s, w: box("Apron", (0, 0.85, 0.2), (0.42, 0.55, 0.03), "white")]),
    "Staff_Cashier": dict(shirt="green", legs="navy", marks=[
        lambda y, s, w: sph("Cap", (0, y + 0.14, 0), (0.44, 0.22, 0.44), "green"),
        lambda y, s, w: box("Brim", (0, y + 0.12, 0.24), (0.3, 0.03, 0.18), "leaf"),
        lambda y, s, w: box("Badge", (0.12, 1.15, 0.2), (0.1, 0.08, 0.02), "gold")]),
    "Staff_Cleaner": dict(shirt="purple", legs="grey", marks=[
        lambda y, s, w: sph("Scarf", (0, y + 0.12, -0.02), (0.46, 0.26, 0.44), "lilac"),
        lambda y, s, w: group("Broom", [cyl("Handle", (0, 0.75, 0), (0.05, 1.5, 0.05), "lightwood"),
                                        box("Bristles", (0, 0.06, 0), (0.3, 0.14, 0.1), "barley")], (0.48, 0, 0.12), (0, 0, -10))]),
    "Staff_Carrier": dict(shirt="khaki", legs="brown", marks=[
        lambda y, s, w: box("Backpack", (0, 1.0, -0.3), (0.44, 0.55, 0.24), "brown"),
        lambda y, s, w: box("PackFlap", (0, 1.2, -0.43), (0.4, 0.16, 0.04), "darkwood"),
        lambda y, s, w: sph("Bandana", (0, y + 0.14, -0.02), (0.45, 0.22, 0.44), "red")]),
    "Staff_Fisher": dict(shirt="olive", legs="navy", marks=[
        lambda y, s, w: cone("Hat", (0, y + 0.24, 0), (0.6, 0.2, 0.6), "khaki"),
        lambda y, s, w: cyl("Rod", (0.45, 1.3, 0.4), (0.04, 1.8, 0.04), "darkwood", rot=(40, 0, 0)),
        lambda y, s, w: box("Vest", (0, 1.0, 0.2), (0.42, 0.5, 0.03), "orange")]),
    "Guest_Man": dict(shirt="blue", legs="navy", marks=[
        lambda y, s, w: box("Tie", (0, 1.08, 0.205), (0.07, 0.3, 0.02), "red")]),
    "Guest_Woman": dict(shirt="pink", legs="skin", hair="hair", marks=[
        lambda y, s, w: cone("Skirt", (0, 0.6, 0), (0.62, 0.5, 0.55), "rose"),
        lambda y, s, w: sph("Bun", (0, y + 0.18, -0.16), (0.2, 0.2, 0.2), "hair")]),
    "Guest_Kid": dict(shirt="yellow", legs="blue", scale=0.7, hair="blond", marks=[
        lambda y, s, w: sph("Cap", (0, y + 0.12, 0), (0.44, 0.22, 0.44), "red"),
        lambda y, s, w: sph("Balloon", (0.5, 1.9, 0), (0.3, 0.36, 0.3), "sky")]),
    "Guest_Grandpa": dict(shirt="lightgrey", legs="brown", skin="skin2", hair="white", marks=[
        lambda y, s, w: cyl("Cane", (0.45, 0.45, 0.15), (0.04, 0.9, 0.04), "darkwood"),
        lambda y, s, w: box("Glasses", (0, y + 0.04, 0.21), (0.26, 0.05, 0.02), "black"),
        lambda y, s, w: box("Vest", (0, 1.0, 0.2), (0.4, 0.5, 0.03), "brown")]),
    "Guest_Tourist": dict(shirt="tomato", legs="khaki", skin="skin2", marks=[
        lambda y, s, w: cyl("SunHat", (0, y + 0.16, 0), (0.7, 0.04, 0.7), "cream"),
        lambda y, s, w: cyl("HatTop", (0, y + 0.24, 0), (0.36, 0.14, 0.36), "cream"),
        lambda y, s, w: box("Camera", (0, 1.1, 0.24), (0.2, 0.13, 0.1), "black"),
        lambda y, s, w: sph("Flower", (-0.15, 1.15, 0.2), (0.1, 0.1, 0.03), "yellow")]),
    "Guest_Surfer": dict(shirt="teal", legs="orange", skin="skin3", hair="blond", marks=[
        lambda y, s, w: cap("Board", (-0.45, 1.0, -0.1), (0.45, 1.9, 0.08), "sky", rot=(0, 0, 10)),
        lambda y, s, w: box("BoardStripe", (-0.45, 1.0, -0.05), (0.08, 1.5, 0.01), "white", rot=(0, 0, 10))]),
    "RichMan": dict(shirt="gold", legs="black", wide=1.2, marks=[
        lambda y, s, w: cyl("TopHat", (0, y + 0.35, 0), (0.32, 0.4, 0.32), "black"),
        lambda y, s, w: cyl("HatBrim", (0, y + 0.16, 0), (0.5, 0.03, 0.5), "black"),
        lambda y, s, w: sph("Moustache", (0, y - 0.07, 0.2), (0.2, 0.05, 0.05), "hair"),
        lambda y, s, w: box("CashBag", (0.5, 0.7, 0.1), (0.25, 0.3, 0.15), "green")]),
    "BigEater": dict(shirt="red", legs="charcoal", wide=1.45, marks=[
        lambda y, s, w: box("Bib", (0, 1.1, 0.3), (0.4, 0.4, 0.02), "white"),
        lambda y, s, w: sph("Belly", (0, 0.95, 0.18), (0.7, 0.6, 0.4), "red"),
        lambda y, s, w: cyl("Fork", (0.6, 1.0, 0.15), (0.03, 0.5, 0.03), "steel")]),
    "BigMan": dict(shirt="maroon", legs="navy", wide=1.3, scale=1.1, marks=[
        lambda y, s, w: sph("Beard", (0, y - 0.1, 0.14), (0.32, 0.2, 0.18), "hair")]),
    "Viewer_A": dict(shirt="sky", legs="navy", seated=True, marks=[
        lambda y, s, w: cyl("Lightstick", (0.4, 1.15, 0.25), (0.05, 0.4, 0.05), "pink")]),
    "Viewer_B": dict(shirt="lilac", legs="brown", hair="blond", seated=True, marks=[
        lambda y, s, w: box("Fan", (-0.4, 1.15, 0.25), (0.3, 0.3, 0.02), "lemon")]),
}


def seated(mesh, look):
    """A viewer on a stool: thighs forward, shins down, the body plan otherwise unchanged."""
    keep = [p for p in look if p["name"] not in ("LegL", "LegR")]
    keep += [cap("ThighL", (-0.12, 0.5, 0.2), (0.2, 0.45, 0.2), "navy", rot=(90, 0, 0)),
             cap("ThighR", (0.12, 0.5, 0.2), (0.2, 0.45, 0.2), "navy", rot=(90, 0, 0)),
             cap("ShinL", (-0.12, 0.25, 0.4), (0.18, 0.5, 0.18), "navy"),
             cap("ShinR", (0.12, 0.25, 0.4), (0.18, 0.5, 0.18), "navy"),
             cyl("Stool", (0, 0.22, -0.02), (0.45, 0.44, 0.45), "darkwood")]
    return mesh, keep


# ---- other bodies ----

FISH_CAR = [box("Bed", (0, 0.6, -0.4), (1.6, 0.3, 2.4), "sky"),
            box("Cab", (0, 0.95, 1.15), (1.6, 1.0, 1.0), "white"),
            box("Windscreen", (0, 1.15, 1.66), (1.4, 0.45, 0.03), "glass"),
            cap("BigFish", (0, 1.05, -0.4), (0.6, 2.2, 0.5), "silver", rot=(90, 0, 0)),
            cone("BigFishTail", (0, 1.05, -1.65), (0.5, 0.4, 0.15), "blue", rot=(-90, 0, 0))] + \
           [cyl(f"Wheel{i}", (x, 0.3, z), (0.6, 0.2, 0.6), "black", rot=(0, 0, 90))
            for i, (x, z) in enumerate([(-0.8, 1.1), (0.8, 1.1), (-0.8, -1.0), (0.8, -1.0)])]

TRADE_AREA = [cyl("Pad", (0, 0.02, 0), (2.0, 0.04, 2.0), "gold"),
              torus("Rim", (0, 0.05, 0), (2.1, 0.08, 2.1), "orange"),
              box("Crate", (0, 0.3, 0), (0.5, 0.5, 0.5), "wood"),
              box("CrateBand", (0, 0.3, 0), (0.52, 0.08, 0.52), "darkwood")]

GRASSHOPPER = [cap("Body", (0, 0.15, 0), (0.14, 0.4, 0.14), "hopper", rot=(90, 0, 0)),
               sph("Head", (0, 0.2, 0.22), (0.14, 0.14, 0.14), "leaf"),
               sph("EyeL", (-0.05, 0.24, 0.27), (0.04, 0.04, 0.04), "black"),
               sph("EyeR", (0.05, 0.24, 0.27), (0.04, 0.04, 0.04), "black"),
               cap("LegL", (-0.1, 0.18, -0.05), (0.04, 0.32, 0.04), "leaf", rot=(50, 0, 0)),
               cap("LegR", (0.1, 0.18, -0.05), (0.04, 0.32, 0.04), "leaf", rot=(50, 0, 0)),
               cyl("AntennaL", (-0.03, 0.3, 0.3), (0.01, 0.16, 0.01), "leaf", rot=(40, 0, 0)),
               cyl("AntennaR", (0.03, 0.3, 0.3), (0.01, 0.16, 0.01), "leaf", rot=(40, 0, 0))]

FISH_EFFECT = [torus("Ripple", (0, 0.02, 0), (0.8, 0.04, 0.8), "water"),
               torus("RippleInner", (0, 0.03, 0), (0.45, 0.04, 0.45), "sky"),
               sph("Splash", (0, 0.15, 0), (0.14, 0.2, 0.14), "glass")]


def canvas(name, sprite, size):
    """A world canvas showing one picture."""
    return {"name": name, "layer": "UI", "scale": [0.01, 0.01, 0.01],
            "components": [{"type": "RectTransform", "sizeDelta": [size, size]}, {"type": "Canvas", "renderMode": 2}],
            "children": [{"name": "Icon", "layer": "UI",
                          "components": [{"type": "RectTransform", "sizeDelta": [size, size]},
                                         {"type": "Image", "sprite": sprite}]}]}


# ---- writing ----

def path(*p):
    return os.path.join(ROOT, *p)


def read(p):
    with open(p, encoding="utf-8") as f:
        return json.load(f)


def write(p, data):
    with open(p, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def write_model(rel, name, parts, keep_root=False, only_placeholder=False):
    """A template of looks only; with keep_root the root's own components and children stay and
    only a "Look" child is replaced; with only_placeholder a template that has grown components or
    children of its own (its behaviour's issue took the body over) is left as it is."""
    p = path(*rel.split("/"))
    if only_placeholder and os.path.exists(p):
        data = read(p)
        if data.get("components") or data.get("children"):
            return
    if keep_root and os.path.exists(p):
        data = read(p)
        data["children"] = [c for c in data.get("children", []) if c.get("name") != "Look"] + [group("Look", parts)]
    else:
        data = {"name": name, "children": parts}
    write(p, data)


def dress_character(rel, kind):
    p = path(*rel.split("/"))
    data = read(p)
    model = next((c for c in data.get("children", []) if c.get("name") == "Model"), None)
    mesh, look = body(kind)
    if KINDS[kind].get("seated"):
        mesh, look = seated(mesh, look)
    if model is None:  # a bare root: the body goes on a model child of its own
        model = {"name": "Model", "children": []}
        data.setdefault("children", []).append(model)
    kids = model.setdefault("children", [])
    old = next((c for c in kids if c.get("name") == "Mesh"), None)
    if old is not None:
        # Whatever else the old clothes' renderer carried (a material) stays; shape and colour are new.
        for c in old.get("components", []):
            if c.get("type") == "MeshRenderer":
                mesh["components"][0] = {**c, **mesh["components"][0]}
        kids[kids.index(old)] = mesh
    else:
        kids.append(mesh)
    model["children"] = [c for c in kids if c.get("name") != "Look"] + [group("Look", look)]
    write(p, data)


def set_scene_model(scene, building, name, parts):
    """Replaces a street building's drawn model (the child under its "prefab") with `parts`,
    unscaled at the building's origin, so a swapped-in level model lands where this one stood."""
    for b in scene["children"][0]["children"]:
        if b.get("name") != building:
            continue
        holder = next(c for c in b["children"] if c.get("name") == "prefab")
        holder["children"] = [{"name": name, "position": [0, 0, 0], "children": parts}]
        return
    raise SystemExit(f"no building {building} in the scene")


def compensated(parts, parent_scale):
    """Parts placed in metres under a scaled parent: positions and scales divided by its scale."""
    out = []
    for p in parts:
        q = json.loads(json.dumps(p))
        q["position"] = [fmt(v / s) for v, s in zip(q["position"], parent_scale)]
        q["scale"] = [fmt(v / s) for v, s in zip(q["scale"], parent_scale)]
        out.append(q)
    return out


def lamp_parts():
    return [cyl("Pole", (0, 0, 0), (0.16, 3.0, 0.16), "charcoal"),
            cyl("Base", (0, -1.4, 0), (0.4, 0.2, 0.4), "charcoal"),
            sph("Globe", (0, 1.7, 0), (0.5, 0.5, 0.5), "lamp"),
            cone("Cap", (0, 2.05, 0), (0.55, 0.25, 0.55), "charcoal")]


def dress_street():
    p = path("Scenes", "FoodStreet.json")
    scene = read(p)
    set_scene_model(scene, "GrillKitchen", "Kitchen_Grill_Lv1", grill(1))
    set_scene_model(scene, "DrinkKitchen", "Kitchen_Drink_Lv1", drink(1))
    set_scene_model(scene, "Factory", "Factory_FishBall_Lv1", factory(1))
    set_scene_model(scene, "DiningTable", "Chair_Wood", table_set("wood"))
    set_scene_model(scene, "DiningTable2", "Chair_Wood", table_set("wood"))
    set_scene_model(scene, "CashRegister", "CashRegister_Model", register())
    set_scene_model(scene, "Pier", "Pier_Model", pier())
    set_scene_model(scene, "Trash", "Trash_Model", trash_bin())
    set_scene_model(scene, "Stall", "Stall_Model", stall())
    set_scene_model(scene, "Stall2", "Stall2_Model", stall())
    for obj in scene["children"]:
        if obj.get("name", "").startswith("Lamp"):
            scale = obj.get("scale", [1, 1, 1])
            # The lamp's solid keeps its box; the drawn lamp is a pole with a globe.
            obj["components"] = [c for c in obj["components"] if c["type"] != "MeshRenderer"]
            obj["children"] = compensated(lamp_parts(), scale)
    write(p, scene)


def dress_scene_templates():
    """The building templates under Scenes/Prefabs draw the same models as the street."""
    for rel, name, parts in [("Kitchen_Grill", "Kitchen_Grill_Lv1", grill(1)), ("Kitchen_Drink", "Kitchen_Drink_Lv1", drink(1)),
                             ("Factory_FishBall", "Factory_FishBall_Lv1", factory(1)), ("DiningTable", "Chair_Wood", table_set("wood")),
                             ("CashRigster", "Cashier_Lv1", register()), ("FishingFarm", "Pier_Deck", pier())]:
        p = path("Scenes", "Prefabs", rel + ".json")
        data = read(p)
        holder = next(c for c in data["children"] if c.get("name") == "prefab")
        holder["children"] = [{"name": name, "children": parts}]
        write(p, data)
    p = path("Scenes", "Prefabs", "TrashBin.json")
    data = read(p)
    data["components"] = [c for c in data["components"] if c["type"] != "MeshRenderer"]
    data["children"] = [c for c in data.get("children", []) if c.get("name") != "Look"] + [group("Look", trash_bin())]
    write(p, data)
    # The seaside market's bin, opened with the wine farms, draws the first street's bin.
    p = path("Scenes", "SeasideMarket", "TrashBin.json")
    data = read(p)
    holder = next(c for c in data["children"] if c.get("name") == "prefab")
    holder["children"] = [{"name": "Trash_Model", "position": [0, 0, 0], "children": trash_bin()}]
    write(p, data)


def main():
    for lv in (1, 2, 3):
        write_model(f"Prefabs/Kitchen_Grill_Lv{lv}.json", f"Kitchen_Grill_Lv{lv}", grill(lv))
    for lv in (1, 2):
        write_model(f"Prefabs/Kitchen_Drink_Lv{lv}.json", f"Kitchen_Drink_Lv{lv}", drink(lv))
        write_model(f"Prefabs/Factory_FishBall_Lv{lv}.json", f"Factory_FishBall_Lv{lv}", factory(lv))
        write_model(f"Prefabs/Kitchen_Seafood_Lv{lv}.json", f"Kitchen_Seafood_Lv{lv}", seafood(lv))
    write_model("Prefabs/Kitchen_Coconut_Lv1.json", "Kitchen_Coconut_Lv1", coconut())
    write_model("Prefabs/Kitchen_Cut_Lv1.json", "Kitchen_Cut_Lv1", cut())
    for kind, name in (("wood", "Chair_Wood"), ("bamboo", "Chair_Bamboo"), ("cushion", "Chair_Cushion")):
        write_model(f"Prefabs/{name}.json", name, table_set(kind))
    for name, parts in ITEMS.items():
        write_model(f"Prefabs/Items/{name}.json", name, parts)
    write_model("Prefabs/Preload/FishCar.json", "FishCar", only_placeholder=True, parts=FISH_CAR)
    write_model("Prefabs/Preload/TradeArea.json", "TradeArea", only_placeholder=True, parts=TRADE_AREA)
    write_model("Prefabs/Preload/Grasshopper.json", "Grasshopper", only_placeholder=True, parts=GRASSHOPPER)
    write_model("Prefabs/Preload/FishEffect.json", "FishEffect", only_placeholder=True, parts=FISH_EFFECT)
    wine = path("Prefabs", "Preload", "WineMakingCanvas.json")
    if not read(wine).get("children") and not read(wine).get("components"):
        write(wine, canvas("WineMakingCanvas", "Assets/GameAssets/UI/UIAtlas/Icon/play_wine.png", 120))
    coco = path("Prefabs", "Preload", "CoconutChickenCanvas.json")
    data = read(coco)
    if not data.get("children"):
        c = canvas("CoconutChickenCanvas", "Assets/GameAssets/UI/UIAtlas/Icon/dish_coconutchicken.png", 100)
        data["layer"], data["scale"] = c["layer"], c["scale"]
        data["components"] = c["components"][:1] + [x for x in data.get("components", [])] + c["components"][1:]
        data["children"] = c["children"]
        write(coco, data)
    for kind in KINDS:
        if os.path.exists(path("Prefabs", "Characters", kind + ".json")):
            dress_character(f"Prefabs/Characters/{kind}.json", kind)
    dress_street()
    dress_scene_templates()


if __name__ == "__main__":
    main()
