"""The floor: hexagonal tiles that fit the grid (cell centres 82 apart in x, 31 per unit of y, so a
flat-topped hexagon 110 x 62 with a 54-point top edge), raised wall blocks, the stairs, minimap
icons, the actor shadow, the move-target pointer, the field-of-vision mask and the backdrop."""

import math
import random

from PIL import Image, ImageChops, ImageDraw

from art import palette as P
from art.raster import SCALE, downscale, shifted, soften

HEX_W, HEX_H, HEX_TOP = 110, 62, 54
BLEED = 1  # tiles overlap their neighbours by a point so no seam shows when filtered
TILE_W, TILE_H = HEX_W + 2 * BLEED, HEX_H + 2 * BLEED
WALL_RISE = 40

FLOOR = (70, 98, 106)
WALL_TOP = (50, 66, 80)
WALL_FACES = ((44, 60, 72), (33, 46, 58), (24, 34, 45))  # lower-left, front, lower-right


def hex_points(cx, cy, w=HEX_W, h=HEX_H, top=HEX_TOP, grow=0.0, s=1.0):
    hw, hh, ht = w / 2 + grow, h / 2 + grow, top / 2 + grow * 0.5
    pts = [(-hw, 0), (-ht, -hh), (ht, -hh), (hw, 0), (ht, hh), (-ht, hh)]
    return [((cx + x) * s, (cy + y) * s) for x, y in pts]


def _poly_mask(size, pts):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).polygon(pts, fill=255)
    return m


def _tint(img, mask, color, strength):
    img.paste(Image.new("RGBA", img.size, color + (255,)), (0, 0),
              mask.point(lambda v: v * strength // 255))


def _bevel(img, mask, depth, light=0.55, dark=0.6):
    """Light on the top-left edges, shade on the bottom-right ones."""
    lit = ImageChops.multiply(soften(ImageChops.subtract(mask, shifted(mask, depth, depth)),
                                     depth * 0.4), mask)
    shade = ImageChops.multiply(soften(ImageChops.subtract(mask, shifted(mask, -depth, -depth)),
                                       depth * 0.4), mask)
    _tint(img, lit, P.FROST, int(255 * light * 0.5))
    _tint(img, shade, P.SLATE_0, int(255 * dark * 0.5))


def _stone_texture(img, mask, rng, base, s, count=70):
    d = Image.new("RGBA", img.size, (0, 0, 0, 0))
    dd = ImageDraw.Draw(d)
    w, h = img.size
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(2.5, 9) * s
        k = rng.uniform(-1, 1)
        c = tuple(max(0, min(255, int(v + k * 14))) for v in base)
        dd.ellipse([x - r, y - r * 0.6, x + r, y + r * 0.6], fill=c + (70,))
    img.alpha_composite(Image.composite(d, Image.new("RGBA", img.size, (0, 0, 0, 0)), mask))


def _cracks(draw, rng, cx, cy, s, n, color):
    for _ in range(n):
        x, y = cx + rng.uniform(-30, 30), cy + rng.uniform(-16, 16)
        pts = [(x * s, y * s)]
        a = rng.uniform(0, math.pi * 2)
        for _ in range(3):
            a += rng.uniform(-0.9, 0.9)
            x, y = x + math.cos(a) * rng.uniform(4, 9), y + math.sin(a) * rng.uniform(2, 5)
            pts.append((x * s, y * s))
        draw.line(pts, fill=color + (150,), width=max(1, int(0.8 * s)))


def _floor_face(size, cx, cy, rng, base=FLOOR, s=SCALE, specks=True):
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    mask = _poly_mask(size, hex_points(cx, cy, grow=BLEED, s=s))
    img.paste(Image.new("RGBA", size, base + (255,)), (0, 0), mask)
    _stone_texture(img, mask, rng, base, s)
    _cracks(ImageDraw.Draw(img), rng, cx, cy, s, 2, P.darker(base, 0.62))
    inner = _poly_mask(size, hex_points(cx, cy, grow=-2.2, s=s))
    grout = ImageChops.subtract(mask, inner)
    _tint(img, grout, P.darker(base, 0.55), 200)
    _bevel(img, inner, 3.0 * s)
    for _ in range(6 if specks else 0):  # rime specks gather along the upper-left rim
        t = rng.uniform(0, 1)
        x = cx - 50 + t * 30 + rng.uniform(-3, 3)
        y = cy - 2 - t * 26 + rng.uniform(-2, 4)
        r = rng.uniform(0.8, 1.6) * s
        ImageDraw.Draw(img).ellipse([x * s - r, y * s - r, x * s + r, y * s + r],
                                    fill=P.RIME + (140,))
    return img, mask


def floor_tile(seed=11):
    rng = random.Random(seed)
    size = (TILE_W * SCALE, TILE_H * SCALE)
    img, _ = _floor_face(size, TILE_W / 2, TILE_H / 2, rng)
    return downscale(img, (TILE_W, TILE_H))


def wall_tile(seed=23):
    """A raised block whose base hexagon is centred in the image (the sprite is anchored at its
    centre on the cell), so the transparent strip below it is as tall as the rise."""
    rng = random.Random(seed)
    s = SCALE
    w, h = TILE_W, TILE_H + 2 * WALL_RISE
    size = (w * s, h * s)
    cx, base_cy = w / 2, h / 2
    top_cy = base_cy - WALL_RISE
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    top = hex_points(cx, top_cy, grow=BLEED)
    base = hex_points(cx, base_cy, grow=BLEED)
    faces = [
        [top[0], top[5], base[5], base[0]],
        [top[5], top[4], base[4], base[5]],
        [top[4], top[3], base[3], base[4]],
    ]
    draw = ImageDraw.Draw(img)
    for pts, color in zip(faces, WALL_FACES):
        draw.polygon([(x * s, y * s) for x, y in pts], fill=color + (255,))
    _brick_lines(draw, faces, rng, s)
    face, _ = _floor_face(size, cx, top_cy, rng, base=WALL_TOP, specks=False)
    img.alpha_composite(face)
    _frost_top(img, cx, top_cy, rng, s)
    _icicles(draw, top, rng, s)
    for a, b in ((top[0], base[0]), (top[5], base[5]), (top[4], base[4]), (top[3], base[3])):
        draw.line([(a[0] * s, a[1] * s), (b[0] * s, b[1] * s)], fill=P.OUTLINE + (200,),
                  width=int(0.9 * s))
    draw.line([(p[0] * s, p[1] * s) for p in (base[0], base[5], base[4], base[3])],
              fill=P.OUTLINE + (230,), width=int(1.2 * s))
    return downscale(img, (w, h))


def _brick_lines(draw, faces, rng, s):
    for pts, color in zip(faces, WALL_FACES):
        dark = P.darker(color, 0.6) + (255,)
        (x0, y0), (x1, y1) = pts[0], pts[1]
        for row in (1, 2):
            t = row / 3.0
            draw.line([(x0 * s, (y0 + WALL_RISE * t) * s), (x1 * s, (y1 + WALL_RISE * t) * s)],
                      fill=dark, width=int(0.9 * s))
        for row in range(3):
            offset = 0.25 + 0.5 * (row % 2) + rng.uniform(-0.06, 0.06)
            for k in (offset, offset + 0.5):
                if k >= 1:
                    continue
                x = x0 + (x1 - x0) * k
                y = y0 + (y1 - y0) * k + WALL_RISE * row / 3.0
                draw.line([(x * s, y * s), (x * s, (y + WALL_RISE / 3.0) * s)], fill=dark,
                          width=int(0.9 * s))


def _frost_top(img, cx, cy, rng, s):
    d = ImageDraw.Draw(img)
    for _ in range(9):
        x = cx + rng.uniform(-40, 36)
        y = cy + rng.uniform(-24, 20)
        r = rng.uniform(3, 8) * s
        d.ellipse([x * s - r, y * s - r * 0.4, x * s + r, y * s + r * 0.4],
                  fill=P.FROST + (34,))


def _icicles(draw, top, rng, s):
    for a, b in ((top[0], top[5]), (top[5], top[4]), (top[4], top[3])):
        for k in range(3):
            t = (k + 0.5 + rng.uniform(-0.25, 0.25)) / 3
            x = a[0] + (b[0] - a[0]) * t
            y = a[1] + (b[1] - a[1]) * t
            ln = rng.uniform(3, 6.5)
            draw.polygon([((x - 1.1) * s, y * s), ((x + 1.1) * s, y * s), (x * s, (y + ln) * s)],
                         fill=P.RIME + (190,))


def warp_tiles(count=4):
    """The stairs down: a lit opening with steps sinking into the dark; the glow breathes."""
    frames = []
    glow_levels = [0.55, 0.8, 1.0, 0.8]
    for k in range(count):
        rng = random.Random(31)
        s = SCALE
        size = (TILE_W * s, TILE_H * s)
        cx, cy = TILE_W / 2, TILE_H / 2
        img, _ = _floor_face(size, cx, cy, rng)
        pit = _poly_mask(size, hex_points(cx, cy + 2, w=74, h=40, top=38, s=s))
        _tint(img, pit, P.SLATE_0, 255)
        d = ImageDraw.Draw(img)
        for i in range(4):
            y = cy - 12 + i * 7
            half = 26 - i * 5
            c = P.mix(P.SLATE_4, P.SLATE_1, i / 4.0)
            d.rectangle([(cx - half) * s, y * s, (cx + half) * s, (y + 3.2) * s], fill=c + (255,))
        glow = Image.new("L", size, 0)
        gd = ImageDraw.Draw(glow)
        lvl = glow_levels[k % len(glow_levels)]
        for r in range(12, 0, -1):
            a = int(255 * lvl * (1 - r / 12.0) ** 1.2)
            gd.ellipse([(cx - r * 3.2) * s, (cy + 6 - r * 1.7) * s, (cx + r * 3.2) * s,
                        (cy + 6 + r * 1.7) * s], fill=a)
        _tint(img, ImageChops.multiply(glow, pit), P.AMBER, 230)
        for i in range(3):  # embers rising out of the opening
            ex = cx + (-14 + i * 14) + (k % 2) * 3
            ey = cy + 6 - ((k * 5 + i * 9) % 22)
            r = 1.4 * s
            d.ellipse([ex * s - r, ey * s - r, ex * s + r, ey * s + r], fill=P.GOLD + (220,))
        rim = ImageChops.subtract(pit, _poly_mask(size, hex_points(cx, cy + 2, w=70, h=36,
                                                                   top=35, s=s)))
        _tint(img, rim, P.AMBER, int(200 * lvl))
        frames.append(downscale(img, (TILE_W, TILE_H)))
    return frames


def minimap_icons():
    """Crisp one-to-one icons that fit the minimap's 11 x 9 steps."""
    def hex_icon(color):
        im = Image.new("RGBA", (13, 8), (0, 0, 0, 0))
        ImageDraw.Draw(im).polygon([(3, 0), (9, 0), (12, 4), (9, 7), (3, 7), (0, 4)],
                                   fill=color + (255,))
        return im

    def dot(color, border, size=9):
        im = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        ImageDraw.Draw(im).ellipse([0, 0, size - 1, size - 1], fill=color + (255,),
                                   outline=border + (255,))
        return im

    item = Image.new("RGBA", (7, 7), (0, 0, 0, 0))
    ImageDraw.Draw(item).polygon([(3, 0), (6, 3), (3, 6), (0, 3)], fill=P.GOLD + (255,),
                                 outline=P.OUTLINE + (255,))
    return [
        ("MiniMap_Normal.png", hex_icon(P.FLOOR_SAGE)),
        ("MiniMap_Goal.png", hex_icon(P.AMBER)),
        ("MiniMap_Item.png", item),
        ("MiniMap_Player.png", dot(P.SCARF, P.RIME)),
        ("MiniMap_Enemy.png", dot((214, 72, 72), P.OUTLINE)),
    ]


def actor_shadow():
    s = SCALE
    w, h = 84, 40
    m = Image.new("L", (w * s, h * s), 0)
    ImageDraw.Draw(m).ellipse([8 * s, 8 * s, (w - 8) * s, (h - 8) * s], fill=130)
    m = soften(m, 3 * s)
    img = Image.new("RGBA", m.size, P.SLATE_0 + (0,))
    img.putalpha(m)
    return downscale(img, (w, h))


def move_target_pointer(count=4):
    """A glowing ring on the target cell and a small chevron bobbing above it. The sprite is
    placed 8 points above the cell centre, so the ring sits 8 points below the image centre."""
    frames = []
    w, h = 112, 96
    bob = [0, 2, 4, 2]
    ring_alpha = [255, 215, 170, 215]
    for k in range(count):
        s = SCALE
        img = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
        ring_cy = h / 2 + 8
        outer = _poly_mask(img.size, hex_points(w / 2, ring_cy, w=94, h=52, top=46, s=s))
        inner = _poly_mask(img.size, hex_points(w / 2, ring_cy, w=84, h=43, top=41, s=s))
        band = ImageChops.subtract(outer, inner)
        _tint(img, soften(band, 2 * s), (110, 232, 222), ring_alpha[k])
        _tint(img, band, P.RIME, ring_alpha[k])
        d = ImageDraw.Draw(img)
        y = 16 + bob[k]
        chevron = [(w / 2 - 11, y), (w / 2, y + 10), (w / 2 + 11, y), (w / 2 + 11, y + 6),
                   (w / 2, y + 16), (w / 2 - 11, y + 6)]
        d.polygon([(x * s, yy * s) for x, yy in chevron], fill=P.OUTLINE + (255,))
        inset = [(w / 2 - 8, y + 2.5), (w / 2, y + 10.5), (w / 2 + 8, y + 2.5),
                 (w / 2 + 8, y + 5.5), (w / 2, y + 13.5), (w / 2 - 8, y + 5.5)]
        d.polygon([(x * s, yy * s) for x, yy in inset], fill=P.GOLD + (255,))
        frames.append(downscale(img, (w, h)))
    return frames


def field_of_vision():
    """Drawn at twice its size around the screen centre: clear around the player, easing to
    the same opaque black as the bands above and below it."""
    w, h = 384, 480
    clear, dark = 100.0, 176.0
    alpha = Image.new("L", (w, h), 0)
    px = alpha.load()
    for y in range(h):
        for x in range(w):
            r = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
            t = min(1.0, max(0.0, (r - clear) / (dark - clear)))
            px[x, y] = int(round(255 * t * t * (3 - 2 * t)))
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    img.putalpha(alpha)
    return img


def gradation():
    w, h = 32, 256
    img = Image.new("RGBA", (w, h))
    top, bottom = (26, 46, 56), (8, 13, 20)
    d = ImageDraw.Draw(img)
    for y in range(h):
        d.line([(0, y), (w, y)], fill=P.mix(top, bottom, y / (h - 1)) + (255,))
    return img
