"""What goes into each sheet the game loads, and the three frame-animation lists the in-game scene
loads. The names the game code and the data tables use are listed in art.required."""

from art import effects, items, movefloor, tiles, ui
from art.animations import animation, write_animation_list
from art.sheet import write_sheet

SHEET_DIR = "Texture/SpriteSheet/"
MAPTIP = SHEET_DIR + "Maptip.plist"
IN_GAME = SHEET_DIR + "InGameScene.plist"
ITEM_ICONS = SHEET_DIR + "ItemIcons.plist"
MOVE_FLOOR = SHEET_DIR + "MoveFloor.plist"
DAMAGE_EFFECT = SHEET_DIR + "DamageEffect.plist"
STATUS_EFFECT = SHEET_DIR + "StatusEffect.plist"
ITEM_INVENTORY = SHEET_DIR + "ItemInventory.plist"

IN_GAME_SHEETS = [ITEM_ICONS, IN_GAME, MAPTIP, MOVE_FLOOR, DAMAGE_EFFECT, STATUS_EFFECT]

DIRECTION_SUFFIXES = [d for d, _ in items.DART_DIRECTIONS]


def sheet_frames():
    """{plist path: [(frame name, image)]}"""
    warp = tiles.warp_tiles()
    pointer = tiles.move_target_pointer()
    hero = movefloor.walking_hero()
    return {
        MAPTIP: [("Map_Normal.png", tiles.floor_tile()), ("Map_Wall.png", tiles.wall_tile())]
        + [("Map_Warp_%d.png" % (i + 1), im) for i, im in enumerate(warp)]
        + tiles.minimap_icons(),
        IN_GAME: [("FieldOfVision.png", tiles.field_of_vision()),
                  ("HeaderBG.png", ui.header_bg()),
                  ("ActorShadow.png", tiles.actor_shadow())]
        + [("MoveTargetPointer_%d.png" % (i + 1), im) for i, im in enumerate(pointer)]
        + [("ButtonBG_M_Enable.png", ui.button_m(True)),
           ("ButtonBG_M_Disable.png", ui.button_m(False)),
           ("ButtonBG_S.png", ui.button_s()),
           ("ItemCommandButton_Normal.png", ui.command_button()),
           ("ItemDetailWindowBG.png", ui.window_bg()),
           ("WindowCaptionBG.png", ui.caption_bg()),
           ("OptionSliderKnob.png", ui.slider_knob())]
        + ui.icons()
        + effects.bullet_frames(items.DART_DIRECTIONS),
        ITEM_ICONS: items.icon_frames() + items.dart_flight_frames(),
        MOVE_FLOOR: [("MoveFloorStairs.png", movefloor.stairs())]
        + [("MoveFloorChara_%d.png" % (i + 1), im) for i, im in enumerate(hero)],
        DAMAGE_EFFECT: effects.damage_effect_frames(),
        STATUS_EFFECT: effects.status_effect_frames(),
        ITEM_INVENTORY: ui.inventory_frames() + [("Inventory_DrawerTab.png", ui.drawer_tab())]
        + ui.inventory_icons(),
    }


def _numbered(prefix, count):
    return ["%s_%d.png" % (prefix, n + 1) for n in range(count)]


def animation_lists():
    """{json path: (plist path, [animation])}"""
    darts = [animation("Darts" + d, _numbered("Darts_" + d, 2), 0.05) for d in DIRECTION_SUFFIXES]
    bullets = [animation("MagicGunBullet" + d, _numbered("MagicGunBullet_" + d,
                                                         effects.BULLET_FRAMES), 0.06)
               for d in DIRECTION_SUFFIXES]
    in_game = [animation("DamageEffect_" + name,
                         _numbered("DamageEffect_" + name, effects.EFFECT_FRAMES), 0.08)
               for name, _ in effects.DAMAGE_EFFECTS]
    in_game += [animation("StatusEffect_" + name,
                          _numbered("StatusEffect_" + name, effects.STATUS_FRAMES), 0.12)
                for name, _ in effects.STATUS_EFFECTS]
    in_game.append(animation("MoveTargetPointer", _numbered("MoveTargetPointer", 4), 0.15))
    return {
        "FrameAnimations/Darts.json": (ITEM_ICONS, darts),
        "FrameAnimations/MagicGunBullet.json": (IN_GAME, bullets),
        "FrameAnimations/InGameEffect.json": (DAMAGE_EFFECT, in_game),
    }


def write_all(resources):
    frames = sheet_frames()
    for plist, sheet in frames.items():
        write_sheet(resources, plist, sheet)
    for rel, (plist, anims) in animation_lists().items():
        write_animation_list(resources, rel, plist, anims)
    return frames
