"""Sprite sheets: frames packed in shelves with a transparent gutter, written as a PNG plus the
property list the engine reads. Frames are never trimmed or rotated."""

import os
import re
from xml.etree import ElementTree

from PIL import Image

from art.raster import clear_transparent

GUTTER = 2
MAX_SIDE = 2048


class SheetError(Exception):
    pass


def pack(frames, max_width=MAX_SIDE):
    """frames: list of (name, image). Returns (width, height, {name: (x, y, w, h)}). Shelves are
    filled in the given order, so related frames stay together."""
    names = [n for n, _ in frames]
    if len(set(names)) != len(names):
        raise SheetError("duplicate frame names in one sheet")
    widest = max(im.width for _, im in frames)
    total = sum((im.width + GUTTER) * (im.height + GUTTER) for _, im in frames)
    width = max(widest + 2 * GUTTER, min(max_width, int(total ** 0.5 * 1.15) + 2 * GUTTER))
    x = y = GUTTER
    shelf = 0
    rects = {}
    for name, im in frames:
        if x + im.width + GUTTER > width:
            x = GUTTER
            y += shelf + GUTTER
            shelf = 0
        rects[name] = (x, y, im.width, im.height)
        x += im.width + GUTTER
        shelf = max(shelf, im.height)
    height = y + shelf + GUTTER
    used_width = max(r[0] + r[2] for r in rects.values()) + GUTTER
    if used_width > MAX_SIDE or height > MAX_SIDE:
        raise SheetError("sheet of %dx%d exceeds %d" % (used_width, height, MAX_SIDE))
    return used_width, height, rects


def plist_text(rects, texture_name, size):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0"><dict>',
             "  <key>frames</key>", "  <dict>"]
    for name, (x, y, w, h) in rects.items():
        lines.append("    <key>%s</key>" % name)
        lines.append("    <dict><key>frame</key><string>{{%d,%d},{%d,%d}}</string></dict>"
                     % (x, y, w, h))
    lines += ["  </dict>", "  <key>metadata</key>",
              "  <dict><key>textureFileName</key><string>%s</string>" % texture_name,
              "        <key>size</key><string>{%d,%d}</string></dict>" % size,
              "</dict></plist>", ""]
    return "\n".join(lines)


def write_sheet(resources, plist_rel, frames, max_width=MAX_SIDE):
    """Packs and writes <plist_rel> and the PNG beside it. Returns {name: (x, y, w, h)}."""
    width, height, rects = pack(frames, max_width)
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, im in frames:
        x, y, _, _ = rects[name]
        atlas.paste(im, (x, y))
    png_rel = plist_rel[:-len(".plist")] + ".png"
    png_path = os.path.join(resources, png_rel)
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    clear_transparent(atlas).save(png_path, optimize=True)
    with open(os.path.join(resources, plist_rel), "w", encoding="utf-8") as f:
        f.write(plist_text(rects, os.path.basename(png_rel), (width, height)))
    return rects


_RECT = re.compile(r"^\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}$")


def read_plist(path):
    """Reads a property list back the way the engine does: {name: (x, y, w, h)}, texture name
    and size. Raises SheetError on anything malformed."""
    root = ElementTree.parse(path).getroot()
    top = root.find("dict")
    if top is None:
        raise SheetError("%s: no top dict" % path)
    items = list(top)
    sections = {items[i].text: items[i + 1] for i in range(0, len(items) - 1, 2)}
    frames_dict, meta = sections.get("frames"), sections.get("metadata")
    if frames_dict is None or meta is None:
        raise SheetError("%s: missing frames or metadata" % path)
    rects = {}
    entries = list(frames_dict)
    for i in range(0, len(entries), 2):
        name = entries[i].text
        values = list(entries[i + 1])
        m = _RECT.match(values[1].text or "") if len(values) == 2 else None
        if entries[i].tag != "key" or values[0].text != "frame" or not m:
            raise SheetError("%s: bad entry for %s" % (path, name))
        rects[name] = tuple(int(v) for v in m.groups())
    meta_items = list(meta)
    meta_map = {meta_items[i].text: meta_items[i + 1].text for i in range(0, len(meta_items), 2)}
    size = re.match(r"^\{(\d+),(\d+)\}$", meta_map.get("size", ""))
    if not size or "textureFileName" not in meta_map:
        raise SheetError("%s: bad metadata" % path)
    return rects, meta_map["textureFileName"], (int(size.group(1)), int(size.group(2)))
