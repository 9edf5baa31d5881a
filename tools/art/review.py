"""Review images under docs/art/: a contact sheet of every frame with its name, and a mock of the
dungeon screen composed from the real frames at the positions and in the drawing order the game
uses (cell (x, y) at (82x - 8, 31y - 32) in the floor layer; floor tiles, then shadows, then
walls, items, the move-target pointer and actors by row; the mask, minimap, header and footer
over them)."""

import csv
import os

from PIL import Image, ImageDraw, ImageFont

from art import palette as P
from art.raster import add_tint
from art.screens import FONT_DIR
from art.tiles import gradation

LABEL_FONT = ImageFont.truetype(FONT_DIR + "Mplus2-Regular.otf", 11)
HEAD_FONT = ImageFont.truetype(FONT_DIR + "Mplus2-Bold.otf", 18)


def _font(size):
    return ImageFont.truetype(FONT_DIR + "Mplus2-Regular.otf", size)


def _wrap(name, width):
    """Breaks a frame name after underscores; a part too long for one line is cut."""
    pieces = []
    for p in name.replace("_", "_\u0000").split("\u0000"):
        while LABEL_FONT.getlength(p) > width:
            k = len(p)
            while k > 1 and LABEL_FONT.getlength(p[:k]) > width:
                k -= 1
            pieces.append(p[:k])
            p = p[k:]
        pieces.append(p)
    lines, line = [], ""
    for p in pieces:
        if line and LABEL_FONT.getlength(line + p) > width:
            lines.append(line)
            line = p
        else:
            line += p
    return lines + [line]


def _checker(w, h):
    img = Image.new("RGBA", (w, h), (78, 86, 92, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, 8):
        for x in range((y // 8) % 2 * 8, w, 16):
            d.rectangle([x, y, x + 7, y + 7], fill=(92, 100, 106, 255))
    return img


def contact_sheet(groups, width=1800):
    """groups: [(title, [(name, image)])]"""
    pad, label_h = 8, 42
    placed, x, y, row_h = [], pad, pad, 0
    for title, frames in groups:
        if x > pad:
            x, y, row_h = pad, y + row_h + pad, 0
        placed.append(("title", title, (x, y)))
        y += 26
        for name, im in frames:
            cw = max(im.width, 96) + pad
            ch = im.height + label_h
            if x + cw > width:
                x, y, row_h = pad, y + row_h + pad, 0
            placed.append(("frame", (name, im), (x, y)))
            x += cw
            row_h = max(row_h, ch)
    height = y + row_h + pad
    sheet = Image.new("RGBA", (width, height), (36, 42, 48, 255))
    d = ImageDraw.Draw(sheet)
    for kind, item, (x, y) in placed:
        if kind == "title":
            d.text((x, y), item, font=HEAD_FONT, fill=(226, 242, 246, 255))
            continue
        name, im = item
        sheet.alpha_composite(_checker(im.width, im.height), (x, y))
        sheet.alpha_composite(im, (x, y))
        for i, line in enumerate(_wrap(name, max(im.width, 96))):
            d.text((x, y + im.height + 2 + i * 12), line, font=LABEL_FONT,
                   fill=(214, 218, 187, 255))
    return sheet.convert("RGB")


# --- the mock dungeon screen --------------------------------------------------------------------

MOCK_W, MOCK_H = 640, 960
# maze rows top to bottom; '#' wall, '.' floor, '>' stairs; columns are maze columns
MOCK_MAP = [
    "##########",
    "##..######",
    "#....#####",
    "#.....####",
    "#......###",
    "##.....###",
    "###.#.####",
    "###.#..###",
    "###.#..###",
    "###.......",
    "##........",
    "#......>..",
    "#.........",
    "##.......#",
    "###.....##",
    "####...###",
    "##########",
]
PLAYER_CELL = (4, 6)  # (maze column, maze row counted from the bottom)
ENEMIES = [("Slime", (6, 8), (0, 30, 60), "left_front"), ("Rat", (2, 4), (40, 25, 0), "right_front")]
ITEMS = [("ItemIcon_Potion_S.png", (3, 7)), ("ItemIcon_Sword_S.png", (7, 4)),
         ("ItemIcon_Darts_S.png", (5, 11))]
TARGET_CELL = (6, 4)


def _index(col, row):
    return col, 2 * row + col % 2


def _cell_pos(index):
    return 82 * index[0] - 8, 31 * index[1] - 32


def _z(y):
    return (1000 - y) * 10


class _Screen:
    def __init__(self):
        self.img = Image.new("RGBA", (MOCK_W, MOCK_H), (0, 0, 0, 255))

    def put(self, im, x, y, anchor=(0.5, 0.5), scale=(1.0, 1.0), opacity=255):
        """Draws im with its anchor at design point (x, y) (origin bottom left, y up)."""
        if scale != (1.0, 1.0):
            im = im.resize((max(1, int(round(im.width * scale[0]))),
                            max(1, int(round(im.height * scale[1])))), Image.LANCZOS)
        if opacity < 255:
            a = im.split()[3].point(lambda v: v * opacity // 255)
            im = im.copy()
            im.putalpha(a)
        left = int(round(x - im.width * anchor[0]))
        top = int(round(MOCK_H - y - im.height * (1 - anchor[1])))
        self.img.alpha_composite(im, (left, top)) if left >= 0 and top >= 0 else \
            self._clip_paste(im, left, top)

    def _clip_paste(self, im, left, top):
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        layer.paste(im, (left, top))
        self.img.alpha_composite(layer)

    def rect(self, x, y, w, h, color, anchor=(0, 0), opacity=255):
        self.put(Image.new("RGBA", (int(w), int(h)), color + (opacity,)), x, y, anchor)

    def text(self, x, y, text, size, color=(255, 255, 255), anchor=(0.5, 0.5), spacing=4):
        fnt = _font(size)
        d = ImageDraw.Draw(Image.new("RGBA", (1, 1)))
        box = d.multiline_textbbox((0, 0), text, font=fnt, spacing=spacing, align="center")
        im = Image.new("RGBA", (int(box[2]) + 2, int(box[3]) + 4), (0, 0, 0, 0))
        ImageDraw.Draw(im).multiline_text((0, 0), text, font=fnt, fill=color + (255,),
                                          spacing=spacing, align="center")
        self.put(im, x, y, anchor)


def _floor_sprites(f):
    rows = list(reversed(MOCK_MAP))
    sprites = []  # (z, order, image, x, y)
    for row, line in enumerate(rows):
        for col, ch in enumerate(line):
            idx = _index(col, row)
            x, y = _cell_pos(idx)
            if ch == "#":
                sprites.append((_z(idx[1]), f["Map_Wall.png"], x, y))
            elif ch == ">":
                sprites.append((0, f["Map_Warp_3.png"], x, y))
            else:
                sprites.append((0, f["Map_Normal.png"], x, y))
    for name, cell in ITEMS:
        x, y = _cell_pos(_index(*cell))
        sprites.append((_z(_index(*cell)[1]) + 3, f[name], x, y))
    tx, ty = _cell_pos(_index(*TARGET_CELL))
    sprites.append((_z(_index(*TARGET_CELL)[1]) + 4, f["MoveTargetPointer_1.png"], tx, ty + 8))
    actors = [("Player", PLAYER_CELL, (0, 0, 0), "left_front")] + ENEMIES
    for body, cell, tint, facing in actors:
        x, y = _cell_pos(_index(*cell))
        sprites.append((1, f["ActorShadow.png"], x, y - 16))
        frame = add_tint(f["%s_%s_wait_1.png" % (body, facing)], tint)
        sprites.append((_z(_index(*cell)[1]) + 5, frame, x, y + 48))
    return sprites, _cell_pos(_index(*PLAYER_CELL))


def _minimap(screen, f, opacity=127):
    left, bottom = MOCK_W / 2 - 99, 32
    rows = list(reversed(MOCK_MAP))
    icons = []
    for row, line in enumerate(rows):
        for col, ch in enumerate(line):
            if ch != "#":
                icons.append(("MiniMap_Goal.png" if ch == ">" else "MiniMap_Normal.png",
                              _index(col, row)))
    icons += [("MiniMap_Item.png", _index(*c)) for _, c in ITEMS]
    icons += [("MiniMap_Enemy.png", _index(*c)) for _, c, _, _ in ENEMIES]
    icons.append(("MiniMap_Player.png", _index(*PLAYER_CELL)))
    for name, (x, y) in icons:
        screen.put(f[name], left + 11 * x, bottom + (9 * y) // 2, opacity=opacity)


def _header_footer(screen, f):
    w, h = MOCK_W, MOCK_H
    screen.put(f["HeaderBG.png"], w, h, anchor=(1, 1), scale=(2.0, 2.0))
    screen.put(f["ButtonBG_M_Enable.png"], w - 82, h - 58)
    screen.text(w - 84, h - 54, "Log\nText", 24)
    screen.text(122, h - 55, "3F", 50, P.FLOOR_SAGE, anchor=(1, 0.5))
    screen.text(41, h - 92, "LV.4", 24, P.GAUGE_OLIVE, anchor=(0, 0.5))
    screen.put(f["ButtonBG_S.png"], 76, h - 131)
    screen.text(76, h - 131, "MAP", 24)
    for label, dy, color, fill in (("HP", -44, P.GAUGE_OLIVE, 0.8), ("MP", -72, P.MP_VIOLET, 0.55)):
        screen.text(w / 2 - 122, h + dy, label, 24)
        screen.rect(w / 2 + 12, h + dy, 220, 12, (164, 164, 164), anchor=(0.5, 0.5))
        screen.rect(w / 2 + 12 - 110, h + dy, 220 * fill, 12, color, anchor=(0, 0.5))
    screen.text(w / 2 + 123, h - 24, "12/15", 24, anchor=(1, 0.5))
    screen.put(f["ButtonBG_M_Disable.png"], w - 82, 58)
    screen.text(w - 82, 58, "Foot", 24)
    screen.put(f["ButtonBG_M_Disable.png"], 82, 58)
    screen.put(f["ArrowIcon.png"], 82, 58)
    for i, line in enumerate(("スライムに 3 のダメージを与えた。", "ポーションを拾った。")):
        screen.text(w / 2 - 175, 84 - 28 * i, line, 20, anchor=(0, 1))
    screen.put(f["Inventory_DrawerTab.png"], w - 64, h / 2, anchor=(0, 0.5))


def mock_screen(frames):
    """frames: every frame by name (character and in-game sheets)."""
    screen = _Screen()
    back = gradation()
    screen.put(back, MOCK_W / 2, MOCK_H / 2, scale=(MOCK_W / back.width, MOCK_H / back.height))
    sprites, player = _floor_sprites(frames)
    ox, oy = MOCK_W / 2 - player[0], MOCK_H / 2 - player[1]
    for _, (_, im, x, y) in sorted(enumerate(sprites), key=lambda e: (e[1][0], e[0])):
        screen.put(im, x + ox, y + oy)
    fov = frames["FieldOfVision.png"]
    screen.put(fov, MOCK_W / 2, MOCK_H / 2, scale=(2.0, 2.0))
    band = (MOCK_H - 2 * fov.height) / 2 + 2
    if band > 0:
        screen.rect(0, MOCK_H, MOCK_W, band, (0, 0, 0), anchor=(0, 1))
        screen.rect(0, 0, MOCK_W, band, (0, 0, 0))
    _minimap(screen, frames)
    _header_footer(screen, frames)
    return screen.img.convert("RGB")


def tinted_kinds(resources, bodies):
    """Each character kind of the data table in its overlay colour, as the game draws it."""
    path = os.path.join(resources, "DataList", "CharacterParameter.csv")
    if not os.path.isfile(path):
        return []
    frames = {name: im for body in bodies.values() for name, im in body}
    out = []
    with open(path, encoding="utf-8-sig") as f:
        for row in csv.DictReader(f):
            image = frames.get(row.get("DefaultImageName", ""))
            if image is None:
                continue
            tint = tuple(int(v) for v in row.get("OverlayColor", "0;0;0").split(";")[:3])
            out.append(("%s (%s)" % (row["ID"], row["OverlayColor"]), add_tint(image, tint)))
    return out


def write_all(docs, resources, bodies, sheets):
    os.makedirs(docs, exist_ok=True)
    groups = [(plist.split("/")[-1], frames) for plist, frames in sheets.items()]
    groups += [("Characters/%s" % body, frames) for body, frames in bodies.items()]
    kinds = tinted_kinds(resources, bodies)
    if kinds:
        groups.append(("Character kinds in their overlay colours (DataList/CharacterParameter.csv)",
                       kinds))
    contact = contact_sheet(groups)
    # 256 colours keep the sheet small enough to review and commit; octree keeps hues true
    contact.quantize(colors=256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE) \
        .save(os.path.join(docs, "contact_sheet.png"), optimize=True)
    everything = {}
    for frames in list(sheets.values()) + list(bodies.values()):
        everything.update(dict(frames))
    mock_screen(everything).save(os.path.join(docs, "mock_screen.png"), optimize=True)
