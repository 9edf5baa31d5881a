"""Reads back everything that was written, the way the game will, and proves that every
reference resolves: frames named by code, data and animations exist in a sheet the game loads,
every animation an action list names exists in its animation file, every file exists, frames
lie inside their textures and keep their gutter. Returns a list of problems (empty when sound)."""

import csv
import json
import os
from xml.etree.ElementTree import ParseError

from PIL import Image

from art import required
from art.catalog import IN_GAME_SHEETS, ITEM_INVENTORY
from art.pose import ACTIONS, FACINGS
from art.sheet import GUTTER, MAX_SIDE, SheetError, read_plist

FACING_KEYS = [f for f, _ in FACINGS]


class Check:
    def __init__(self, resources):
        self.resources = resources
        self.problems = []
        self.frames = {}  # frame name -> (sheet, rect)

    def fail(self, msg):
        self.problems.append(msg)

    def path(self, rel):
        return os.path.join(self.resources, rel)

    def load_sheet(self, plist_rel):
        if not os.path.isfile(self.path(plist_rel)):
            self.fail("missing sheet %s" % plist_rel)
            return {}
        try:
            rects, texture, size = read_plist(self.path(plist_rel))
        except (SheetError, ParseError, IndexError) as e:
            self.fail("unreadable sheet %s: %s" % (plist_rel, e))
            return {}
        png_rel = os.path.join(os.path.dirname(plist_rel), texture)
        if not os.path.isfile(self.path(png_rel)):
            self.fail("%s names a missing texture %s" % (plist_rel, texture))
            return rects
        with Image.open(self.path(png_rel)) as im:
            if im.size != size:
                self.fail("%s: size %s but the texture is %s" % (plist_rel, size, im.size))
            if max(im.size) > MAX_SIDE:
                self.fail("%s: texture larger than %d" % (plist_rel, MAX_SIDE))
        self._check_rects(plist_rel, rects, size)
        for name, rect in rects.items():
            if name in self.frames and self.frames[name][0] != plist_rel:
                self.fail("frame %s is in both %s and %s" % (name, self.frames[name][0], plist_rel))
            self.frames[name] = (plist_rel, rect)
        return rects

    def _check_rects(self, sheet, rects, size):
        boxes = list(rects.items())
        for name, (x, y, w, h) in boxes:
            if x < GUTTER or y < GUTTER or x + w + GUTTER > size[0] or y + h + GUTTER > size[1]:
                self.fail("%s: frame %s touches the texture edge" % (sheet, name))
        for i, (a, (ax, ay, aw, ah)) in enumerate(boxes):
            for b, (bx, by, bw, bh) in boxes[i + 1:]:
                if (ax < bx + bw + GUTTER and bx < ax + aw + GUTTER and
                        ay < by + bh + GUTTER and by < ay + ah + GUTTER):
                    self.fail("%s: frames %s and %s are closer than the gutter" % (sheet, a, b))

    def load_animation_list(self, rel):
        """{animation name: frames}; its sheet's frames are loaded first, as the game does."""
        data = self.read_json(rel)
        if data is None:
            return {}
        sheet = data.get("SpriteSheet", {})
        plist, png = sheet.get("plist", ""), sheet.get("png", "")
        if png != plist[:-len(".plist")] + ".png":
            self.fail("%s: plist and png do not pair up" % rel)
        self.load_sheet(plist)
        anims = {}
        for a in data.get("Animations", []):
            if not isinstance(a.get("frameSeconds"), (int, float)) or a["frameSeconds"] <= 0:
                self.fail("%s: %s has no positive frameSeconds" % (rel, a.get("name")))
            anims[a.get("name")] = a.get("frames", [])
        return anims

    def read_json(self, rel):
        if not os.path.isfile(self.path(rel)):
            self.fail("missing %s" % rel)
            return None
        try:
            with open(self.path(rel), encoding="utf-8") as f:
                return json.load(f)
        except ValueError as e:
            self.fail("%s: %s" % (rel, e))
            return None

    def frame_size(self, name):
        sheet, (_, _, w, h) = self.frames[name]
        return w, h



def _check_animations(check, anims, where):
    for name, frames in anims.items():
        if not frames:
            check.fail("%s: animation %s has no frames" % (where, name))
        for f in frames:
            if f not in check.frames:
                check.fail("%s: animation %s names unknown frame %s" % (where, name, f))


def _check_body(check, body):
    rel = "ActionList/%s.json" % body
    data = check.read_json(rel)
    if data is None:
        return
    anim_file = data.get("AnimationFile")
    if anim_file != "FrameAnimations/Characters/%s.json" % body:
        check.fail("%s: AnimationFile is %s" % (rel, anim_file))
    anims = check.load_animation_list(anim_file)
    _check_animations(check, anims, anim_file)
    names = [a.get("name") for a in data.get("Actions", [])]
    for action, _, _ in ACTIONS:
        if names.count(action) != 1:
            check.fail("%s: action %s appears %d times" % (rel, action, names.count(action)))
    for entry in data.get("Actions", []):
        for facing in FACING_KEYS:
            anim = entry.get(facing)
            if anim not in anims:
                check.fail("%s: %s/%s names %s, not in %s" % (rel, entry.get("name"), facing,
                                                               anim, anim_file))
    default = "%s_front_wait_1.png" % body
    if default not in check.frames:
        check.fail("%s has no default frame %s" % (body, default))
    sheet = "Texture/SpriteSheet/Characters/%s.plist" % body
    for name, (owner, _) in check.frames.items():
        if owner == sheet and check.frame_size(name) != (128, 128):
            check.fail("%s is not 128 x 128" % name)


def _check_tables(check, known_animations):
    """The data tables, once they exist: their art references must resolve."""
    chars = check.path("DataList/CharacterParameter.csv")
    if os.path.isfile(chars):
        with open(chars, encoding="utf-8-sig") as f:
            for row in csv.DictReader(f):
                if row.get("ActionFilePath") and not os.path.isfile(
                        check.path(row["ActionFilePath"])):
                    check.fail("%s: missing %s" % (row.get("ID"), row["ActionFilePath"]))
                if row.get("DefaultImageName") and row["DefaultImageName"] not in check.frames:
                    check.fail("%s: unknown frame %s" % (row.get("ID"), row["DefaultImageName"]))
                effect = row.get("DamageEffectName")
                if effect and effect not in known_animations:
                    check.fail("%s: unknown damage effect %s" % (row.get("ID"), effect))
    types = check.path("DataList/ItemTypeData.csv")
    if os.path.isfile(types):
        with open(types, encoding="utf-8-sig") as f:
            for row in csv.DictReader(f):
                for col in ("IconName_S", "IconName_M"):
                    if row.get(col) and row[col] not in check.frames:
                        check.fail("item type %s: unknown %s %s" % (row.get("ID"), col, row[col]))


def run(resources):
    check = Check(resources)
    for plist in IN_GAME_SHEETS + [ITEM_INVENTORY]:
        check.load_sheet(plist)
    animations = {}
    for rel in required.IN_GAME_ANIMATION_LISTS:
        anims = check.load_animation_list(rel)
        _check_animations(check, anims, rel)
        animations.update(anims)
    in_game_frames = set(check.frames)
    for name in required.CODE_FRAMES + required.ITEM_ICON_FRAMES:
        if name not in in_game_frames:
            check.fail("frame %s is in none of the in-game sheets" % name)
    for name in required.CODE_ANIMATIONS:
        if name not in animations:
            check.fail("animation %s is in none of the in-game animation lists" % name)
    for name, size in required.FRAME_SIZES.items():
        if name in check.frames and check.frame_size(name) != size:
            check.fail("%s is %s, expected %s" % (name, check.frame_size(name), size))
    if "FieldOfVision.png" in check.frames and check.frame_size("FieldOfVision.png")[0] * 2 < 760:
        check.fail("FieldOfVision.png drawn twice its size is narrower than 760")
    for name in ("MiniMap_Normal.png", "MiniMap_Goal.png"):
        if name in check.frames and check.frame_size(name)[1] > 9:
            check.fail("%s is taller than a minimap step" % name)
    for body in required.BODY_NAMES:
        _check_body(check, body)
    for rel in required.SOUNDS + required.IMAGES:
        if not os.path.isfile(check.path(rel)) or os.path.getsize(check.path(rel)) == 0:
            check.fail("missing file %s" % rel)
    _check_tables(check, animations)
    return check.problems, check
