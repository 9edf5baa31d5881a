"""One palette for every image: cold slate and teal stone lit from the top left, rime highlights,
and warm accents only for what the player should notice (items, stairs, the player's scarf).
The interface colours the game code already fixes are listed first."""

TITLE_TEAL = (9, 175, 168)
GAUGE_OLIVE = (197, 206, 124)
FLOOR_SAGE = (153, 192, 164)
MP_VIOLET = (121, 86, 151)
PARCHMENT = (211, 215, 185)

OUTLINE = (22, 27, 38)
INK = (14, 18, 26)
RIME = (226, 242, 246)
FROST = (176, 214, 222)

# stone, dark to light
SLATE_0 = (20, 27, 36)
SLATE_1 = (33, 44, 55)
SLATE_2 = (48, 63, 75)
SLATE_3 = (66, 85, 97)
SLATE_4 = (88, 110, 120)
SLATE_5 = (118, 142, 148)
TEAL_DEEP = (16, 70, 76)
TEAL_STONE = (46, 104, 106)

# warm accents
AMBER = (242, 168, 64)
EMBER = (224, 110, 44)
SCARF = (236, 122, 40)
GOLD = (244, 206, 96)

# neutral bodies for tinted enemies: light, desaturated, so an added colour shows
NEUTRAL_0 = (92, 98, 104)
NEUTRAL_1 = (132, 138, 142)
NEUTRAL_2 = (168, 172, 174)
NEUTRAL_3 = (200, 203, 204)

SKIN = (244, 214, 184)
HERO_COAT = (64, 118, 150)
HERO_COAT_DARK = (44, 82, 112)
HERO_HOOD = (56, 104, 138)
HERO_HAIR = (96, 70, 58)
HERO_BOOT = (70, 52, 46)
STEEL = (196, 210, 218)
EYE = (24, 26, 36)


def _mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def mix(a, b, t):
    return _mix(a, b, t)


def shadow_of(c):
    """Shadows lean cold: darker and towards deep slate-blue."""
    return _mix(tuple(int(v * 0.58) for v in c), (18, 30, 52), 0.28)


def light_of(c):
    """Lit rims lean towards rime white."""
    return _mix(c, RIME, 0.45)


def darker(c, f=0.75):
    return tuple(int(v * f) for v in c)


def lighter(c, t=0.3):
    return _mix(c, (255, 255, 255), t)
