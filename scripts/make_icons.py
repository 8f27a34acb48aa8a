#!/usr/bin/env python3
"""Draws every icon the design tables, the code and the forms name under the UI atlas: a symbol
that says what it is (a coin for cash, a fish, a lemon, a broom, a chef's hat, a book, a gear, a map
pin, a hanger, a clock, a play triangle for an advert, ...) in its own colours, each distinct from
the others. Icons with a symbol here are redrawn on every run; a name no rule knows gets a coloured
disc once, and an existing file of such a name is kept. Needs only Python 3."""
import colorsys
import pathlib
import re
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLES = ROOT / "content/Assets/GameAssets/Configs/Tables"
ATLAS = ROOT / "content/Assets/GameAssets/UI/UIAtlas"

# (table, column, folder and prefix): column k is field k of a data line (field 0 is free).
TABLE_ICONS = [
    ("StageBase", 7, "Icon/"),
    ("BuildUpgradeBase", 3, "Icon/"),
    ("CharacterUpgradeBase", 3, "Icon/"),
    ("SpecialPlay", 11, "Icon/"),
    ("ItemBase", 8, "Icon/"),
    ("Wonder", 9, "Icon/"),
    ("Wonder", 9, "Icon/black"),
    ("Locus", 13, "Icon/"),
    ("Locus", 14, "Icon/"),
    ("Cloth", 3, "UICloth/"),
    ("archives", 3, "ArchivesIcon/"),
    # The level-up effects' text sprites ("a|b"), in both art-font folders.
    ("CharacterUpgradeBase", 13, "EnglishArtFont/"),
    ("CharacterUpgradeBase", 13, "ChineseArtFont/"),
    ("BuildUpgradeBase", 14, "EnglishArtFont/"),
    ("BuildUpgradeBase", 14, "ChineseArtFont/"),
    # The faces of the comment cards: every head a customer look may wear.
    ("CharacterPrefab", 4, "ArchivesIcon/"),
]
# The wardrobe's large cards of these skins use a "Big" picture as well.
BIG_CLOTH_IDS = {"10002", "10003"}
# Art the code builds from a folder and a name kept apart: the wonders panel's title plates.
BUILT_PATHS = ["UIWonders/pelm_wonders_idlabel", "UIWonders/pelm_wonders_idlabelg"]
# The stage's timing game: its countdown digits and its verdicts' word art in both languages.
BUILT_PATHS += [f"StagePlay/pelm_dance_{n}" for n in (1, 2, 3)]
BUILT_PATHS += [f"{art}/pelm_dance_{v}" for art in ("ChineseArtFont", "EnglishArtFont")
                for v in ("perfect", "good", "fault")]
# Art paths written out in the code, e.g. "Icon/pelm_unlock".
CODE_PATH = re.compile(r'"((?:Icon|Hud|UIMain|UIArchives|ArchivesIcon|UICloth|UIWonders|Common|MeatShop)/[A-Za-z0-9_]+)"')
# Sprites the form templates name, e.g. "Assets/GameAssets/UI/UIAtlas/UIMain/joystick_base.png".
FORM_SPRITE = re.compile(r'"Assets/GameAssets/UI/UIAtlas/([A-Za-z0-9_/]+)\.png"')
FORMS = ROOT / "content/Assets/GameAssets/UI/UIForms"
# Sprites named by their atlas path alone in forms and templates, e.g. "Icon/cash".
SHORT_SPRITE = re.compile(r'"sprite": "((?:Icon|UIMain)/[A-Za-z0-9_]+)"')
TEMPLATES = ROOT / "content/Assets/GameAssets/Prefabs"


def rows(table):
    for line in (TABLES / f"{table}.txt").read_text(encoding="utf-8-sig").splitlines():
        if line and not line.startswith("#"):
            yield [f.strip('"') for f in line.split("\t")]


def icon_paths():
    paths = set(BUILT_PATHS)
    for table, column, prefix in TABLE_ICONS:
        for fields in rows(table):
            cell = fields[column] if column < len(fields) else ""
            for name in (n for n in cell.split("|") if n):
                paths.add(prefix + name)
                if table == "Cloth" and fields[1] in BIG_CLOTH_IDS:
                    paths.add(prefix + name + "Big")
    for source in (ROOT / "src").rglob("*"):
        if source.suffix in (".cpp", ".h"):
            paths.update(CODE_PATH.findall(source.read_text(encoding="utf-8")))
    for form in list(FORMS.glob("*.json")) + list(TEMPLATES.rglob("*.json")):
        text = form.read_text(encoding="utf-8")
        paths.update(FORM_SPRITE.findall(text))
        paths.update(SHORT_SPRITE.findall(text))
    return sorted(paths)


def png(width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def disc(size, fill, rim, rim_from=0.85):
    # A round picture: `fill` inside, `rim` (RGBA) from `rim_from` of the radius out, clear beyond.
    pixels = []
    centre = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5 / (size / 2)
            pixels += [0, 0, 0, 0] if d > 1.0 else rim if d > rim_from else fill
    return png(size, size, pixels)


# ---- symbols ----
# A symbol is a list of layers (shape, RGBA) drawn in order on a 64 px square; a shape answers
# whether a point (x, y in 0..1, y down) is inside it. Edges are smoothed by 2 x 2 samples.

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(*pts):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def line(ax, ay, bx, by, w):
    def near(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (w / 2) ** 2
    return near


def both(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def draw(layers, size=64):
    pixels = []
    offsets = [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)]
    for py in range(size):
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for ox, oy in offsets:
                x, y = (px + ox) / size, (py + oy) / size
                c = [0, 0, 0, 0]
                for shape, colour in layers:
                    if shape(x, y):
                        c = colour
                for i in range(4):
                    acc[i] += c[i] * (c[3] / 255.0 if i < 3 else 1.0)
            a = acc[3] / 4
            pixels += [int(acc[i] / 4 * 255 / a) if a > 0 else 0 for i in range(3)] + [int(a)]
    return png(size, size, pixels)


W = [255, 255, 255, 255]
K = [40, 40, 45, 255]


def rgb(r, g, b, a=255):
    return [r, g, b, a]


def coin(face=rgb(250, 200, 40), rim=rgb(200, 140, 20)):
    return [(circle(.5, .5, .44), rim), (circle(.5, .5, .36), face), (rect(.46, .28, .54, .72), rim),
            (rect(.36, .34, .64, .40), rim), (rect(.36, .60, .64, .66), rim)]


def fish(body=rgb(90, 160, 230), fin=rgb(40, 100, 190)):
    return [(ellipse(.45, .5, .32, .2), body), (polygon((.72, .5), (.95, .3), (.95, .7)), fin),
            (circle(.3, .45, .045), K)]


def lemon(c=rgb(250, 220, 40)):
    return [(ellipse(.5, .52, .38, .28), c), (circle(.13, .52, .05), c), (circle(.87, .52, .05), c),
            (ellipse(.6, .2, .12, .06), rgb(70, 160, 60))]


def glass(drink):
    return [(polygon((.28, .2), (.72, .2), (.66, .88), (.34, .88)), rgb(210, 235, 245)),
            (polygon((.31, .4), (.69, .4), (.65, .84), (.35, .84)), drink),
            (line(.55, .1, .6, .45, .05), rgb(220, 60, 60))]


def broom():
    return [(line(.75, .1, .45, .6, .08), rgb(170, 120, 70)),
            (polygon((.38, .52), (.55, .65), (.35, .95), (.12, .8)), rgb(230, 190, 80)),
            (line(.4, .58, .5, .66, .05), rgb(140, 90, 50))]


def chef_hat(band=rgb(230, 230, 230)):
    return [(both(circle(.32, .38, .18), circle(.68, .38, .18), circle(.5, .28, .22), rect(.28, .4, .72, .7)), W),
            (rect(.26, .66, .74, .82), band)]


def book():
    return [(polygon((.12, .22), (.5, .3), (.5, .85), (.12, .77)), rgb(70, 120, 200)),
            (polygon((.88, .22), (.5, .3), (.5, .85), (.88, .77)), rgb(90, 145, 225)),
            (line(.18, .4, .44, .45, .03), W), (line(.56, .45, .82, .4, .03), W),
            (line(.18, .52, .44, .57, .03), W), (line(.56, .57, .82, .52, .03), W)]


def gear():
    teeth = [line(.5, .5, .5 + .4 * __import__("math").cos(a), .5 + .4 * __import__("math").sin(a), .14)
             for a in [i * 0.7854 for i in range(8)]]
    return [(both(circle(.5, .5, .3), *teeth), rgb(120, 130, 145)), (circle(.5, .5, .12), rgb(240, 240, 240, 0))]


def map_pin(c=rgb(230, 70, 60)):
    return [(both(circle(.5, .38, .26), polygon((.28, .5), (.72, .5), (.5, .93))), c), (circle(.5, .38, .1), W)]


def hanger(c=rgb(90, 90, 100)):
    return [(polygon((.5, .35), (.92, .75), (.08, .75)), c), (polygon((.5, .43), (.8, .69), (.2, .69)), [0, 0, 0, 0]),
            (ring(.5, .2, .07, .12), c), (rect(.47, .25, .53, .37), c)]


def clock():
    return [(circle(.5, .5, .42), rgb(60, 70, 90)), (circle(.5, .5, .35), W),
            (line(.5, .5, .5, .25, .06), K), (line(.5, .5, .68, .58, .06), K)]


def play_triangle():
    return [(circle(.5, .5, .44), rgb(230, 60, 80)), (polygon((.4, .3), (.4, .7), (.72, .5)), W)]


def padlock(c=rgb(240, 190, 40)):
    return [(ring(.5, .38, .14, .22), rgb(150, 150, 160)), (rect(.25, .42, .75, .85), c), (circle(.5, .6, .06), K),
            (rect(.48, .6, .52, .74), K)]


def house(wall, roof, chimney=True):
    layers = [(rect(.2, .45, .8, .88), wall), (polygon((.1, .48), (.5, .15), (.9, .48)), roof),
              (rect(.44, .64, .56, .88), rgb(110, 70, 40))]
    if chimney:
        layers.insert(0, (rect(.64, .15, .74, .4), rgb(120, 120, 120)))
    return layers


def grill():
    return [(rect(.15, .5, .85, .6), K)] + [(line(.25 + .1 * i, .3, .25 + .1 * i, .5, .04), rgb(200, 90, 40)) for i in range(6)] + \
           [(line(.25, .6, .2, .9, .05), K), (line(.75, .6, .8, .9, .05), K)]


def pot():
    return [(rect(.2, .4, .8, .82), rgb(90, 95, 105)), (rect(.12, .36, .88, .44), rgb(120, 125, 135)),
            (ellipse(.5, .3, .1, .06), rgb(230, 230, 230))]


def knife():
    return [(polygon((.15, .55), (.75, .35), (.78, .5), (.2, .62)), rgb(200, 205, 215)),
            (line(.72, .44, .92, .38, .09), rgb(60, 40, 30))]


def crate(c=rgb(190, 140, 80)):
    return [(rect(.18, .25, .82, .85), c), (line(.18, .25, .82, .85, .06), rgb(130, 90, 50)),
            (line(.82, .25, .18, .85, .06), rgb(130, 90, 50))]


def star(c):
    import math
    pts = []
    for i in range(10):
        r = .42 if i % 2 == 0 else .18
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((.5 + r * math.cos(a), .52 + r * math.sin(a)))
    return [(polygon(*pts), c)]


def burst(c):
    return [(line(.5, .5, .5 + .4 * dx, .5 + .4 * dy, .07), c)
            for dx, dy in [(1, 0), (-1, 0), (0, 1), (0, -1), (.7, .7), (-.7, .7), (.7, -.7), (-.7, -.7)]] + \
           [(circle(.5, .5, .1), rgb(255, 240, 150))]


def sun():
    return burst(rgb(250, 180, 40)) + [(circle(.5, .5, .22), rgb(250, 200, 40))]


def moon():
    return [(minus(circle(.5, .5, .36), circle(.64, .4, .3)), rgb(250, 220, 110))]


def bottle(c):
    return [(rect(.36, .4, .64, .9), c), (polygon((.36, .4), (.44, .25), (.56, .25), (.64, .4)), c),
            (rect(.44, .1, .56, .26), c), (rect(.38, .55, .62, .72), rgb(240, 230, 200))]


def top_hat():
    return [(rect(.3, .2, .7, .7), K), (rect(.15, .66, .85, .76), K), (rect(.3, .56, .7, .63), rgb(200, 40, 60))]


def drumstick(c=rgb(200, 130, 60)):
    return [(ellipse(.42, .42, .26, .22), c), (line(.55, .55, .82, .82, .08), rgb(245, 235, 220)),
            (circle(.85, .8, .06), rgb(245, 235, 220)), (circle(.8, .86, .06), rgb(245, 235, 220))]


def steak():
    return [(ellipse(.5, .52, .38, .26), rgb(170, 40, 40)), (ellipse(.38, .46, .1, .07), rgb(245, 225, 215))]


def lobster():
    return [(ellipse(.5, .55, .14, .3), rgb(220, 60, 40)), (circle(.3, .22, .12), rgb(200, 40, 30)),
            (circle(.7, .22, .12), rgb(200, 40, 30)), (polygon((.4, .85), (.6, .85), (.5, .97)), rgb(220, 60, 40))]


def grapes():
    return [(circle(x, y, .11), rgb(120, 50, 150)) for x, y in [(.38, .35), (.62, .35), (.5, .5), (.3, .5), (.7, .5), (.4, .65), (.6, .65), (.5, .8)]] + \
           [(line(.5, .1, .5, .26, .05), rgb(70, 140, 50))]


def wheat():
    return [(line(.5, .95, .5, .2, .05), rgb(200, 160, 60))] + \
           [(ellipse(.5 + dx, y, .07, .05), rgb(230, 190, 80)) for y in (.25, .38, .51) for dx in (-.08, .08)]


def skewer(c):
    return [(line(.1, .9, .9, .1, .04), rgb(200, 170, 120))] + [(circle(.3 + .2 * i, .7 - .2 * i, .11), c) for i in range(3)]


def mug():
    return [(rect(.22, .3, .68, .88), rgb(230, 160, 30)), (rect(.2, .2, .7, .34), rgb(250, 248, 235)),
            (ring(.72, .58, .08, .15), rgb(210, 220, 225))]


def slab(c):
    return [(polygon((.15, .6), (.7, .3), (.88, .45), (.3, .78)), c),
            (line(.35, .58, .7, .42, .03), rgb(255, 235, 220))]


def coconut():
    return [(circle(.5, .55, .36), rgb(120, 80, 45)), (ellipse(.5, .4, .26, .1), rgb(250, 245, 230))]


def car():
    return [(rect(.1, .45, .9, .72), rgb(70, 150, 220)), (rect(.55, .28, .85, .47), rgb(240, 240, 240)),
            (circle(.27, .75, .1), K), (circle(.73, .75, .1), K)]


def waves():
    return [(ring(.5, .8, r - .04, r), rgb(90, 170, 230)) for r in (.2, .4, .6)]


def spray():
    return [(rect(.35, .35, .65, .9), rgb(80, 170, 90)), (rect(.42, .2, .58, .35), K)] + \
           [(circle(.75 + .06 * i, .2 + .05 * (i % 2), .03), rgb(160, 220, 160)) for i in range(3)]


def lighthouse():
    return [(polygon((.38, .9), (.62, .9), (.57, .3), (.43, .3)), W), (rect(.4, .45, .6, .55), rgb(220, 50, 50)),
            (rect(.4, .7, .6, .8), rgb(220, 50, 50)), (rect(.4, .18, .6, .3), rgb(250, 220, 90))]


def wheel():
    return [(ring(.5, .45, .3, .36), rgb(230, 90, 150)), (circle(.5, .45, .06), rgb(230, 90, 150)),
            (line(.5, .45, .5, .09, .03), rgb(230, 90, 150)), (line(.5, .45, .81, .63, .03), rgb(230, 90, 150)),
            (line(.5, .45, .19, .63, .03), rgb(230, 90, 150)), (line(.4, .9, .5, .45, .05), K), (line(.6, .9, .5, .45, .05), K)]


def person(c):
    return [(circle(.5, .3, .16), rgb(245, 200, 160)), (ellipse(.5, .78, .3, .26), c)]


def magnifier():
    return [(ring(.42, .42, .2, .27), rgb(90, 70, 50)), (line(.6, .6, .88, .88, .1), rgb(90, 70, 50))]


def framed(layers, c=rgb(250, 240, 215)):
    return [(rect(.04, .04, .96, .96), rgb(160, 120, 70)), (rect(.09, .09, .91, .91), c)] + layers


def plated(layers):
    return [(ellipse(.5, .6, .46, .34), rgb(235, 238, 242)), (ellipse(.5, .6, .36, .25), W)] + layers


def badge(layers):
    return [(circle(.5, .5, .48), rgb(255, 150, 60)), (circle(.5, .5, .42), rgb(255, 245, 225))] + layers


def banknote():
    return [(rect(.1, .28, .9, .72), rgb(90, 170, 90)), (rect(.16, .34, .84, .66), rgb(140, 210, 130)),
            (circle(.5, .5, .1), rgb(90, 170, 90))]


def dock():
    return [(rect(.1, .4 + .12 * i, .9, .48 + .12 * i), rgb(170, 120, 70) if i % 2 else rgb(200, 150, 95)) for i in range(4)] + \
           [(rect(.78, .2, .86, .9), rgb(110, 70, 40))]


def grey(layers):
    return [(shape, [90, 90, 95, colour[3]]) for shape, colour in layers]


# Symbols by name: the first rule whose word is in an icon's name draws it.
RULES = [
    # The meat stall form's buy button: yellow when the cash covers it, red when it does not.
    ("q_btn_y", lambda: [(rect(.08, .3, .92, .7), rgb(250, 200, 40))]), ("q_btn_r", lambda: [(rect(.08, .3, .92, .7), rgb(220, 70, 60))]),
    ("joystick_base", None), ("joystick_knob", None),
    ("setting", gear), ("btn_map", map_pin), ("btn_cloth", hanger), ("btn_book", book), ("btn_clues", clock),
    ("btn_detective", magnifier), ("btn_gm", lambda: gear()[:1] + [(circle(.5, .5, .12), rgb(230, 60, 60))]),
    ("btn_fish", lambda: fish(rgb(250, 170, 60), rgb(220, 110, 30))), ("btn_skip", lambda: [(polygon((.2, .25), (.2, .75), (.5, .5)), K), (polygon((.5, .25), (.5, .75), (.8, .5)), K)]),
    ("cashier", lambda: coin(rgb(120, 200, 120), rgb(60, 140, 60))), ("carrier", crate),
    ("finger", lambda: [(line(.3, .12, .42, .55, .16), rgb(90, 60, 40)), (ellipse(.55, .7, .26, .22), rgb(90, 60, 40)),
                        (line(.3, .12, .42, .55, .1), rgb(250, 215, 180)), (ellipse(.55, .7, .22, .18), rgb(250, 215, 180))]),
    ("eater", lambda: [(circle(.5, .5, .46), rgb(230, 80, 60))] + steak()), ("pelm_q", lambda: [(circle(.5, .5, .46), rgb(70, 130, 220)), (ring(.5, .4, .1, .18), W), (rect(.46, .55, .54, .68), W), (circle(.5, .78, .05), W)]),
    ("cloth_gift", lambda: [(rect(.15, .4, .85, .88), rgb(230, 70, 90)), (rect(.1, .3, .9, .42), rgb(240, 90, 110)), (rect(.45, .3, .55, .88), rgb(250, 210, 60))]),
    ("item_cash", banknote), ("cash", coin), ("money", coin), ("notenough", lambda: grey(coin())), ("bigfish", lambda: fish(rgb(160, 170, 190), rgb(90, 100, 130))),
    ("grilledfish", lambda: fish(rgb(160, 100, 50), rgb(110, 60, 30))), ("fishballskewer", lambda: skewer(rgb(245, 240, 220))),
    ("fishball", lambda: skewer(rgb(225, 200, 160))[1:]), ("lemonade", lambda: glass(rgb(250, 220, 40))),
    ("fisher", lambda: fish(rgb(90, 200, 170), rgb(40, 140, 120))), ("fish", fish), ("pier", dock),
    ("lemon", lemon), ("farm", lambda: lemon(rgb(150, 210, 80))), ("drink", lambda: glass(rgb(120, 200, 250))),
    ("cleaner", broom), ("player", chef_hat), ("cook", lambda: chef_hat(rgb(240, 150, 50))), ("cloth_chef", lambda: hanger(rgb(240, 240, 240))),
    ("sailor", lambda: hanger(rgb(40, 70, 150))), ("panda", lambda: hanger(K)),
    ("video", play_triangle), ("advert", play_triangle),
    ("unlock", padlock), ("car", car), ("grill", grill), ("kitchen", pot), ("seafood", lambda: [(circle(.5, .5, .46), rgb(60, 170, 170))] + lobster()), ("factory", lambda: house(rgb(245, 235, 210), rgb(40, 150, 150))),
    ("cut", knife), ("cashier", lambda: coin(rgb(120, 200, 120), rgb(60, 140, 60))), ("carrier", crate), ("table", lambda: [(rect(.15, .4, .85, .5), rgb(160, 110, 60)), (rect(.22, .5, .3, .85), rgb(120, 80, 40)), (rect(.7, .5, .78, .85), rgb(120, 80, 40))]),
    ("gate", lambda: [(rect(.15, .2, .28, .9), rgb(200, 60, 50)), (rect(.72, .2, .85, .9), rgb(200, 60, 50)), (rect(.08, .15, .92, .28), rgb(200, 60, 50))]),
    ("stage", lambda: star(rgb(250, 200, 40))), ("firework", lambda: burst(rgb(240, 80, 160))), ("sunbath", sun),
    ("daynight", moon), ("nighticon", moon), ("dayicon", sun), ("winebox", lambda: crate(rgb(150, 60, 80))), ("jiutong", lambda: crate(rgb(140, 80, 40))), ("wine", lambda: bottle(rgb(130, 30, 60))),
    ("richman", top_hat), ("wonder_lighthouse", lighthouse), ("wonder_wheel", wheel), ("lighthouse", lambda: grey(lighthouse())),
    ("wheel", lambda: grey(wheel())), ("wonder", lambda: star(rgb(140, 110, 240))), ("chicken", drumstick), ("beef", steak),
    ("lobster", lobster), ("grape", grapes), ("barley", wheat), ("beer", mug), ("salmon", lambda: slab(rgb(250, 130, 90))),
    ("coconut", coconut), ("scene_foodstreet", lambda: map_pin(rgb(240, 140, 40))), ("scene_seaside", lambda: map_pin(rgb(40, 150, 220))),
    ("sonicwave", waves), ("insecticide", spray), ("man", lambda: person(rgb(70, 110, 200))), ("kid", lambda: person(rgb(250, 200, 40))),
]


def symbol(name):
    """The layers of the named icon, or None when no rule draws it."""
    base = name.rsplit("/", 1)[-1]
    if name.startswith(("ChineseArtFont/", "EnglishArtFont/")):
        return None  # pictures that carry text, one per language: art of their own
    if base.startswith("black"):  # a wonder not yet built: its symbol in grey
        inner = symbol(name.replace("/black", "/", 1))
        return grey(inner) if inner else None
    if base.startswith("head_"):  # a character's portrait: a face over clothes of its own colour
        hue = (zlib.crc32(base.encode()) % 360) / 360.0
        r, g, b = (int(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.6, 0.85))
        mark = symbol("Icon/" + base[5:].rstrip("0123456789"))
        small = [] if not mark else [(lambda f: (lambda x, y: f(x * 2.2 - 1.2, y * 2.2 - 1.2)))(shape) for shape, _ in mark]
        layers = [(circle(.5, .5, .48), rgb(235, 240, 245))] + person(rgb(r, g, b))
        layers += [(sh, c) for sh, (_, c) in zip(small, mark or [])]
        return framed(layers) if name.startswith("ArchivesIcon/") else layers
    for word, make in RULES:
        if word in base.lower():
            if make is None:
                return None
            layers = make()
            if name.startswith("ArchivesIcon/"):
                return framed(layers)
            if base.startswith("dish_"):
                return plated(layers)
            if base.startswith("play_"):
                return badge(layers)
            return layers
    return None


# The on-screen stick: a see-through base with a light ring and a half-clear knob, so the chef
# still shows through it.
SHAPES = {
    "UIMain/joystick_base": lambda: disc(128, [20, 20, 20, 40], [255, 255, 255, 140], 0.92),
    "UIMain/joystick_knob": lambda: disc(64, [245, 245, 245, 110], [255, 255, 255, 200], 0.85),
}


def placeholder(name, size=64):
    if name in SHAPES:
        return SHAPES[name]()
    # A disc of a stable colour per name with a light rim, so icons are told apart at a glance.
    hue = (zlib.crc32(name.encode()) % 360) / 360.0
    r, g, b = (int(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.55, 0.9))
    return disc(size, [r, g, b, 255], [250, 250, 250, 255])


def main():
    written = 0
    paths = icon_paths()
    for path in paths:
        target = ATLAS / f"{path}.png"
        layers = symbol(path)
        if layers is None and target.exists():
            continue  # art of its own, or a placeholder already written
        target.parent.mkdir(parents=True, exist_ok=True)
        size = 128 if path.endswith("Big") else 64  # the wardrobe's large cards
        target.write_bytes(draw(layers, size) if layers is not None else placeholder(path))
        written += 1
    print(f"make_icons: {len(paths)} icons named, {written} written under {ATLAS.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
