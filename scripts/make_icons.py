#!/usr/bin/env python3
"""Writes a small placeholder PNG for every icon the design tables and the code name under the UI
atlas, so no screen asks for art that is not there before real art is shipped. Existing files,
placeholders or real art, are always kept. Needs only Python 3."""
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
# Art paths written out in the code, e.g. "Icon/pelm_unlock".
CODE_PATH = re.compile(r'"((?:Icon|Hud|UIMain|UIArchives|ArchivesIcon|UICloth|UIWonders)/[A-Za-z0-9_]+)"')
# Sprites the form templates name, e.g. "Assets/GameAssets/UI/UIAtlas/UIMain/joystick_base.png".
FORM_SPRITE = re.compile(r'"Assets/GameAssets/UI/UIAtlas/([A-Za-z0-9_/]+)\.png"')
FORMS = ROOT / "content/Assets/GameAssets/UI/UIForms"


def rows(table):
    for line in (TABLES / f"{table}.txt").read_text(encoding="utf-8-sig").splitlines():
        if line and not line.startswith("#"):
            yield [f.strip('"') for f in line.split("\t")]


def icon_paths():
    paths = set()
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
    for form in FORMS.glob("*.json"):
        paths.update(FORM_SPRITE.findall(form.read_text(encoding="utf-8")))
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
        if target.exists():
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(placeholder(path))
        written += 1
    print(f"make_icons: {len(paths)} icons named, {written} written under {ATLAS.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
