"""The floor transition: a stairwell sinking into the dark and the small hero walking down it.
The hero's sprite centre follows the ten offsets of the walking cycle from the staircase's
centre, so a stone step is laid under each of them."""

import random

from PIL import Image, ImageDraw

from art import palette as P
from art.body_humanoid import draw_player
from art.pose import FRAME
from art.raster import SCALE, Canvas, downscale, soften

STAIRS_W, STAIRS_H = 260, 240
CHARA = 64
# walking-cycle offsets of the hero's centre from the staircase centre (y up, as the game has them)
STEPS = [(30, 94), (-11, 109), (-28, 73), (-34, 49), (-26, 40), (-26, 41), (-67, 55), (-84, 20),
         (-90, -4), (-82, -12)]
FEET_BELOW_CENTRE = (CHARA / 2) - 6  # the small hero's feet stand 6 points above its frame bottom


def _feet_points():
    cx, cy = STAIRS_W / 2, STAIRS_H / 2
    pts = []
    for x, y in STEPS:
        p = (cx + x, cy - y + FEET_BELOW_CENTRE)
        if not pts or abs(p[0] - pts[-1][0]) + abs(p[1] - pts[-1][1]) > 3:
            pts.append(p)
    return pts


def stairs():
    s = SCALE
    img = Image.new("RGBA", (STAIRS_W * s, STAIRS_H * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # the well: an arch of rimed stone around a dark that deepens downwards
    arch = [22 * s, 8 * s, 188 * s, 236 * s]
    d.rounded_rectangle(arch, 60 * s, fill=P.SLATE_2 + (255,))
    inner = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(inner).rounded_rectangle([32 * s, 18 * s, 178 * s, 232 * s], 52 * s,
                                            fill=(255, 255, 255, 255))
    dark = Image.new("RGBA", img.size, (0, 0, 0, 0))
    dd = ImageDraw.Draw(dark)
    for y in range(STAIRS_H * s):
        t = y / float(STAIRS_H * s)
        dd.line([(0, y), (STAIRS_W * s, y)], fill=P.mix((28, 44, 54), (4, 6, 10), t) + (255,))
    img.paste(dark, (0, 0), inner.split()[3])
    d.arc([22 * s, 8 * s, 188 * s, 200 * s], 180, 270, fill=P.FROST + (255,), width=3 * s)
    rng = random.Random(7)
    for _ in range(18):
        x, y = rng.uniform(26, 184), rng.uniform(12, 230)
        if 34 < x < 176 and 20 < y:
            continue
        d.ellipse([(x - 2) * s, (y - 1) * s, (x + 2) * s, (y + 1) * s], fill=P.RIME + (160,))
    # steps, back (higher up) first; deeper steps are darker
    feet = sorted(_feet_points(), key=lambda p: p[1])
    for x, y in feet:
        depth = min(1.0, max(0.0, (y - 30) / 150.0))
        top = P.mix(P.SLATE_5, P.SLATE_2, depth)
        front = P.mix(P.SLATE_3, P.SLATE_1, depth)
        w, dep, hgt = 38, 10, 30
        slab = [(x - w / 2 + 3, y - dep / 2), (x + w / 2 + 3, y - dep / 2),
                (x + w / 2 - 3, y + dep / 2), (x - w / 2 - 3, y + dep / 2)]
        # each step stands on a block that sinks into the dark below it
        for i in range(hgt):
            c = P.mix(front, (4, 6, 10), i / float(hgt))
            d.line([(slab[3][0] * s, (slab[3][1] + i) * s), (slab[2][0] * s, (slab[2][1] + i) * s)],
                   fill=c + (255,), width=s + 1)
        d.line([(slab[3][0] * s, slab[3][1] * s), (slab[3][0] * s, (slab[3][1] + hgt) * s)],
               fill=P.OUTLINE + (255,), width=s)
        d.line([(slab[2][0] * s, slab[2][1] * s), (slab[2][0] * s, (slab[2][1] + hgt) * s)],
               fill=P.OUTLINE + (255,), width=s)
        d.polygon([(px * s, py * s) for px, py in slab], fill=top + (255,),
                  outline=P.OUTLINE + (255,))
        d.line([(slab[0][0] * s, slab[0][1] * s), (slab[1][0] * s, slab[1][1] * s)],
               fill=P.RIME + (200,), width=s)
    glow = Image.new("L", img.size, 0)
    ImageDraw.Draw(glow).ellipse([64 * s, 200 * s, 146 * s, 236 * s], fill=120)
    glow = soften(glow, 8 * s)
    amber = Image.new("RGBA", img.size, P.AMBER + (0,))
    amber.putalpha(glow)
    img.alpha_composite(amber)
    return downscale(img, (STAIRS_W, STAIRS_H))


def walking_hero(count=5):
    """The hero going down to the left, five steps of one stride."""
    frames = []
    for n in range(count):
        cv = Canvas(FRAME, FRAME, outline=2.6, inner_outline=1.3)
        draw_player(cv, -60.0, "stairs", n)
        big = cv.render()
        frames.append(big.resize((CHARA, CHARA), Image.LANCZOS))
    return frames
