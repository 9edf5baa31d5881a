"""Item icons, small (56, floor items) and medium (96, inventory and detail window), one per item
type, and the darts' flight frames. Items are what the player should notice, so they carry the
warm accents."""

import math

from art import palette as P
from art.raster import Canvas

SMALL, MEDIUM = 56, 96
WOOD = (150, 104, 66)
BRASS = (214, 170, 84)
POTION = (232, 92, 84)
TOME = P.MP_VIOLET


def _sword(cv, k):
    cv.poly([(70 * k, 14 * k), (80 * k, 10 * k), (78 * k, 22 * k), (36 * k, 64 * k),
             (30 * k, 58 * k)], P.STEEL, shade_depth=0.3)
    cv.line([(24 * k, 50 * k), (44 * k, 70 * k)], 7 * k, P.GOLD, z=1)
    cv.line([(32 * k, 62 * k), (16 * k, 78 * k)], 7 * k, WOOD, z=0.5)
    cv.ellipse(14 * k, 80 * k, 6 * k, 6 * k, P.GOLD, z=1)


def _shield(cv, k):
    cv.custom(lambda d, s: d.polygon([(16 * k * s, 18 * k * s), (48 * k * s, 10 * k * s),
                                      (80 * k * s, 18 * k * s), (76 * k * s, 54 * k * s),
                                      (48 * k * s, 86 * k * s), (20 * k * s, 54 * k * s)],
                                     fill=255), P.GOLD)
    cv.custom(lambda d, s: d.polygon([(24 * k * s, 23 * k * s), (48 * k * s, 17 * k * s),
                                      (72 * k * s, 23 * k * s), (69 * k * s, 52 * k * s),
                                      (48 * k * s, 77 * k * s), (27 * k * s, 52 * k * s)],
                                     fill=255), P.TEAL_STONE, z=1, outline=False)
    cv.line([(48 * k, 22 * k), (48 * k, 72 * k)], 5 * k, P.RIME, z=2, outline=False)
    cv.line([(30 * k, 40 * k), (66 * k, 40 * k)], 5 * k, P.RIME, z=2, outline=False)


def _dart(cv, k, x0, y0, x1, y1, z=0):
    cv.line([(x0 * k, y0 * k), (x1 * k, y1 * k)], 4 * k, WOOD, z=z)
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    ux, uy = dx / ln, dy / ln
    px, py = -uy, ux
    tip = (x1 + ux * 12, y1 + uy * 12)
    cv.poly([((x1 + px * 5) * k, (y1 + py * 5) * k), (tip[0] * k, tip[1] * k),
             ((x1 - px * 5) * k, (y1 - py * 5) * k)], P.STEEL, z=z + 0.1)
    cv.poly([(x0 * k, y0 * k), ((x0 - ux * 8 + px * 8) * k, (y0 - uy * 8 + py * 8) * k),
             ((x0 + ux * 8) * k, (y0 + uy * 8) * k),
             ((x0 - ux * 8 - px * 8) * k, (y0 - uy * 8 - py * 8) * k)], P.AMBER, z=z + 0.2)


def _darts(cv, k):
    _dart(cv, k, 20, 78, 58, 30, z=0)
    _dart(cv, k, 34, 84, 76, 44, z=1)
    _dart(cv, k, 14, 62, 46, 18, z=2)


def _gun(cv, k):
    cv.poly([(10 * k, 58 * k), (38 * k, 50 * k), (44 * k, 62 * k), (24 * k, 84 * k),
             (12 * k, 80 * k)], WOOD)
    cv.poly([(30 * k, 40 * k), (86 * k, 28 * k), (88 * k, 40 * k), (34 * k, 56 * k)], BRASS, z=1)
    cv.ellipse(52 * k, 42 * k, 9 * k, 9 * k, (90, 230, 220), z=2)
    cv.line([(40 * k, 58 * k), (44 * k, 68 * k)], 4 * k, P.SLATE_3, z=0.5)


def _wand(cv, k):
    cv.line([(18 * k, 80 * k), (66 * k, 32 * k)], 8 * k, WOOD)
    cv.line([(22 * k, 76 * k), (30 * k, 68 * k)], 9 * k, P.GOLD, z=0.5)
    cv.poly([(72 * k, 10 * k), (84 * k, 26 * k), (74 * k, 40 * k), (60 * k, 28 * k)],
            (150, 236, 228), z=1)
    for a in range(4):
        ang = a * math.pi / 2 + 0.4
        cv.line([((72 + 14 * math.cos(ang)) * k, (26 + 14 * math.sin(ang)) * k),
                 ((72 + 20 * math.cos(ang)) * k, (26 + 20 * math.sin(ang)) * k)], 2.6 * k,
                P.RIME, z=2, outline=False, shade=False)


def _potion(cv, k):
    cv.ellipse(48 * k, 60 * k, 28 * k, 26 * k, (196, 222, 228))
    cv.custom(lambda d, s: d.chord([22 * k * s, 36 * k * s, 74 * k * s, 84 * k * s], 0, 180,
                                   fill=255), POTION, z=1, outline=False)
    cv.poly([(40 * k, 16 * k), (56 * k, 16 * k), (56 * k, 38 * k), (40 * k, 38 * k)],
            (196, 222, 228), z=0.5)
    cv.poly([(38 * k, 8 * k), (58 * k, 8 * k), (58 * k, 18 * k), (38 * k, 18 * k)], WOOD, z=2)
    cv.ellipse(36 * k, 50 * k, 6 * k, 9 * k, P.RIME, z=3, outline=False, shade=False, alpha=200)


def _tome(cv, k):
    cv.poly([(18 * k, 20 * k), (72 * k, 14 * k), (80 * k, 70 * k), (26 * k, 80 * k)], TOME)
    cv.poly([(26 * k, 80 * k), (80 * k, 70 * k), (80 * k, 78 * k), (28 * k, 88 * k)],
            P.PARCHMENT, z=-0.5)
    cv.ellipse(49 * k, 46 * k, 12 * k, 12 * k, P.GOLD, z=1)
    cv.ellipse(49 * k, 46 * k, 5 * k, 5 * k, (150, 236, 228), z=2, outline=False)
    cv.line([(76 * k, 40 * k), (86 * k, 40 * k)], 6 * k, P.GOLD, z=1)


def _scroll(cv, k):
    cv.poly([(24 * k, 22 * k), (72 * k, 22 * k), (72 * k, 74 * k), (24 * k, 74 * k)], P.PARCHMENT)
    cv.ellipse(48 * k, 20 * k, 30 * k, 8 * k, (226, 222, 190), z=1)
    cv.ellipse(48 * k, 76 * k, 30 * k, 8 * k, (226, 222, 190), z=1)
    for y in (36, 46, 56):
        cv.line([(32 * k, y * k), (64 * k, y * k)], 2.4 * k, P.SLATE_3, z=0.5, outline=False,
                shade=False)
    cv.poly([(44 * k, 60 * k), (52 * k, 60 * k), (56 * k, 84 * k), (48 * k, 78 * k),
             (40 * k, 84 * k)], (200, 64, 56), z=2)


def _stone(cv, k):
    cv.poly([(52 * k, 28 * k), (78 * k, 30 * k), (84 * k, 54 * k), (62 * k, 62 * k),
             (48 * k, 48 * k)], (176, 120, 86), z=0)
    cv.ellipse(64 * k, 34 * k, 10 * k, 4 * k, (130, 86, 60), z=0.5, outline=False)
    cv.poly([(18 * k, 56 * k), (40 * k, 44 * k), (64 * k, 54 * k), (68 * k, 76 * k),
             (46 * k, 88 * k), (20 * k, 80 * k)], P.SLATE_5, z=1, shade_depth=0.3)


ICONS = [("Sword", _sword), ("Shield", _shield), ("Darts", _darts), ("Gun", _gun),
         ("Wand", _wand), ("Potion", _potion), ("Tome", _tome), ("Scroll", _scroll),
         ("Stone", _stone)]

# flight direction suffix -> screen direction (image coordinates, y down) of a step on the grid
DART_DIRECTIONS = [("LB", (-82, -31)), ("B", (0, -62)), ("RB", (82, -31)), ("LF", (-82, 31)),
                   ("F", (0, 62)), ("RF", (82, 31))]


def icon_frames():
    out = []
    for kind, fn in ICONS:
        for suffix, size in (("S", SMALL), ("M", MEDIUM)):
            cv = Canvas(size, size)
            fn(cv, size / 96.0)
            out.append(("ItemIcon_%s_%s.png" % (kind, suffix), cv.render()))
    return out


def dart_flight_frames():
    """One dart pointing along its flight with a streak behind it; two frames flicker."""
    out = []
    for suffix, (dx, dy) in DART_DIRECTIONS:
        ln = math.hypot(dx, dy)
        ux, uy = dx / ln, dy / ln
        for n in range(2):
            cv = Canvas(SMALL, SMALL)
            c = SMALL / 2.0
            tail = (c - ux * 15, c - uy * 15)
            head = (c + ux * 9, c + uy * 9)
            k = 1.0
            cv.line([(tail[0] - ux * (10 + 4 * n), tail[1] - uy * (10 + 4 * n)), tail], 2.4,
                    P.RIME, z=-1, outline=False, shade=False, alpha=150 - 50 * n)
            _dart(cv, k, tail[0], tail[1], head[0], head[1])
            out.append(("Darts_%s_%d.png" % (suffix, n + 1), cv.render()))
    return out
