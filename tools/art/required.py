"""The names the game code and the data tables refer to. The check after generation proves that
each one resolves to a frame, an animation or a file."""

from art.characters import BODIES

# frames the code creates sprites from directly
CODE_FRAMES = (
    ["Map_Normal.png", "Map_Wall.png"] + ["Map_Warp_%d.png" % n for n in range(1, 5)]
    + ["MiniMap_%s.png" % k for k in ("Normal", "Goal", "Item", "Player", "Enemy")]
    + ["ActorShadow.png", "MoveTargetPointer_1.png", "FieldOfVision.png", "HeaderBG.png",
       "ButtonBG_M_Enable.png", "ButtonBG_M_Disable.png", "ButtonBG_S.png", "ArrowIcon.png",
       "Inventory_DrawerTab.png", "PlayerInfoButtonIcon.png", "OptionButtonIcon.png",
       "InvenrotyListItemFrame_Normal.png", "InvenrotyListItemFrame_Select.png",
       "InvenrotyListItemFrame_Equip.png", "ItemDetailWindowBG.png", "OptionSliderKnob.png",
       "WindowCaptionBG.png", "ActionSpeedIcon.png", "MinimapOpacityIcon.png",
       "GiveUpButtonIcon.png", "LicenseButtonIcon.png", "MoveFloorStairs.png",
       "ItemCommandButton_Normal.png"]
    + ["MoveFloorChara_%d.png" % n for n in range(1, 6)]
)

ITEM_KINDS = ["Sword", "Shield", "Darts", "Gun", "Wand", "Potion", "Tome", "Scroll", "Stone"]
ITEM_ICON_FRAMES = ["ItemIcon_%s_%s.png" % (k, s) for k in ITEM_KINDS for s in ("S", "M")]

DIRECTION_SUFFIXES = ["LB", "B", "RB", "LF", "F", "RF"]
DAMAGE_EFFECTS = ["DamageEffect_%s" % k for k in ("Slash", "Blow", "Bite", "Magic")]

# animations the code plays by name from the lists the in-game scene loads
CODE_ANIMATIONS = (
    ["StatusEffect_%s" % k for k in ("SpeedUp", "SpeedDown", "Sleep", "Confusion")]
    + ["MoveTargetPointer"]
    + ["Darts" + d for d in DIRECTION_SUFFIXES]
    + ["MagicGunBullet" + d for d in DIRECTION_SUFFIXES]
    + DAMAGE_EFFECTS
)

IN_GAME_ANIMATION_LISTS = ["FrameAnimations/Darts.json", "FrameAnimations/MagicGunBullet.json",
                           "FrameAnimations/InGameEffect.json"]

SOUNDS = (["Sound/SE/InGame/%s.mp3" % k for k in
           ("CommonDamage", "Cure", "EnemyAttack", "PlayerAttack", "PressCancel", "PressOK",
            "ThrowDarts", "ThrowItem")]
          + ["Sound/SE/Title/PressStart.mp3", "Sound/BGM/title.mp3", "Sound/BGM/soft_rime.mp3"])

IMAGES = ["Texture/Splash.png", "Texture/Title.png", "test/TX_MAP_Gradation.png"]

BODY_NAMES = list(BODIES)

# frame sizes the layout relies on: name -> (width, height)
FRAME_SIZES = dict(
    [("Map_Normal.png", (112, 64))]
    + [("Map_Warp_%d.png" % n, (112, 64)) for n in range(1, 5)]
    + [(f, (56, 56)) for f in ITEM_ICON_FRAMES if f.endswith("_S.png")]
    + [(f, (96, 96)) for f in ITEM_ICON_FRAMES if f.endswith("_M.png")]
    + [("ItemDetailWindowBG.png", (64, 64)), ("ButtonBG_M_Enable.png", (99, 99)),
       ("ButtonBG_M_Disable.png", (99, 99))]
)
