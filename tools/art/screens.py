"""Full images: the splash emblem and the title art. The title screen lays its texts over the
title art at fixed places (the subtitle right-aligned just under the middle, the pulsing
message and the version near the bottom), so those bands are kept calm and dark enough for
white text; the art's top and bottom edges melt into the title teal behind it. The art is
720 wide, the width a 3:4 tablet shows, so that no screen sees its sides end; the scene is
composed in its middle 640, which is what a phone shows."""

import math
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from art import palette as P
from art.body_beast import draw_slime
from art.body_humanoid import draw_player
from art.pose import FRAME
from art.raster import SCALE, Canvas, add_tint, downscale
from art.tiles import floor_tile, hex_points

FONT_DIR = "/usr/share/fonts/opentype/mplus/"
TITLE_W, TITLE_H = 720, 960
INSET = (TITLE_W - 640) // 2  # the left edge of the middle 640


def font(weight, size):
    return ImageFont.truetype(FONT_DIR + "Mplus2-%s.otf" % weight, size)


def _outlined_text(img, xy, text, fnt, fill, outline, width, anchor="mm"):
    d = ImageDraw.Draw(img)
    d.text(xy, text, font=fnt, fill=fill + (255,), anchor=anchor, stroke_width=width,
           stroke_fill=outline + (255,))


def _snowflake(d, cx, cy, r, color, width):
    for i in range(3):
        a = i * math.pi / 3 + math.pi / 2
        dx, dy = r * math.cos(a), r * math.sin(a)
        d.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], fill=color, width=width)
        for sgn in (1, -1):
            bx, by = cx + sgn * dx * 0.6, cy + sgn * dy * 0.6
            for b in (0.5, -0.5):
                ang = a + b
                d.line([(bx, by), (bx - sgn * r * 0.3 * math.cos(ang),
                                   by - sgn * r * 0.3 * math.sin(ang))], fill=color, width=width)


def splash():
    """Shown on white: a rimed hexagon emblem over the game's name."""
    w, h = 480, 400
    s = 2
    img = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cx, cy = w / 2, 150
    d.polygon(hex_points(cx, cy, w=232, h=200, top=116, grow=6, s=s), fill=P.OUTLINE + (255,))
    d.polygon(hex_points(cx, cy, w=232, h=200, top=116, s=s), fill=P.TITLE_TEAL + (255,))
    d.polygon(hex_points(cx, cy, w=200, h=172, top=100, s=s), fill=P.TEAL_DEEP + (255,))
    _snowflake(d, cx * s, cy * s, 70 * s, P.RIME + (255,), 7 * s)
    _outlined_text(img, (cx * s, 320 * s), "GLOOMHOLD", font("Black", 64 * s), P.SLATE_1,
                   P.SLATE_1, 0)
    d.line([(150 * s, 362 * s), (330 * s, 362 * s)], fill=P.TITLE_TEAL + (255,), width=3 * s)
    return img.resize((w, h), Image.LANCZOS)


def _sky(img):
    d = ImageDraw.Draw(img)
    for y in range(TITLE_H):
        t = y / float(TITLE_H)
        if t < 0.55:
            c = P.mix(P.TITLE_TEAL, (176, 222, 220), t / 0.55)
        else:
            c = P.mix((176, 222, 220), P.SLATE_2, min(1.0, (t - 0.55) / 0.2))
        d.line([(0, y), (TITLE_W, y)], fill=c + (255,))


def _mountains(img):
    d = ImageDraw.Draw(img)
    rng = random.Random(3)
    for layer, (base, color) in enumerate(((540, (120, 170, 176)), (600, (86, 130, 140)))):
        pts = [(0, TITLE_H)]
        x = 0
        while x <= TITLE_W + 40:
            pts.append((x, base - rng.uniform(40, 120 - layer * 30)))
            x += rng.uniform(50, 90)
        # the ridge runs on level past the right edge, which the last peak may fall short of
        pts += [(TITLE_W + 90, pts[-1][1]), (TITLE_W + 90, TITLE_H)]
        d.polygon(pts, fill=color + (255,))


def _keep(img):
    """The frost-bound keep: towers and walls in slate, rime on the lit (left) sides and on
    every roof, a few warm windows."""
    s = SCALE
    w, h = TITLE_W, TITLE_H
    layer = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    base = 700
    blocks = [  # x0, x1, top, roof height
        (70, 170, 470, 70), (470, 570, 450, 80), (150, 490, 462, 0), (230, 410, 380, 110),
        (285, 355, 300, 70),
    ]
    for x0, x1, top, roof in blocks:
        x0, x1 = x0 + INSET, x1 + INSET
        d.rectangle([x0 * s, top * s, x1 * s, base * s], fill=P.SLATE_1 + (255,))
        d.rectangle([x0 * s, top * s, (x0 + (x1 - x0) * 0.18) * s, base * s],
                    fill=P.SLATE_3 + (255,))
        if roof:
            mid = (x0 + x1) / 2
            d.polygon([((x0 - 10) * s, top * s), (mid * s, (top - roof) * s), ((x1 + 10) * s, top * s)],
                      fill=P.SLATE_2 + (255,))
            d.polygon([((x0 - 10) * s, top * s), (mid * s, (top - roof) * s),
                       ((mid - 6) * s, (top - roof + 26) * s), ((x0 + 6) * s, (top + 4) * s)],
                      fill=P.RIME + (255,))
        else:
            for bx in range(int(x0), int(x1), 28):
                d.rectangle([bx * s, (top - 14) * s, (bx + 16) * s, top * s],
                            fill=P.SLATE_1 + (255,))
                d.rectangle([bx * s, (top - 14) * s, (bx + 16) * s, (top - 10) * s],
                            fill=P.RIME + (255,))
        for wx in range(int(x0) + 24, int(x1) - 16, 40):
            wy = top + 40
            lit = ((wx - INSET) * 7 + top) % 3 == 0
            d.rounded_rectangle([wx * s, wy * s, (wx + 12) * s, (wy + 24) * s], 6 * s,
                                fill=(P.AMBER if lit else P.SLATE_0) + (255,))
    door0, door1 = 290 + INSET, 350 + INSET
    d.rounded_rectangle([door0 * s, 600 * s, door1 * s, base * s], 30 * s, fill=P.SLATE_0 + (255,))
    d.rectangle([door0 * s, 630 * s, door1 * s, base * s], fill=P.SLATE_0 + (255,))
    img.alpha_composite(downscale(layer, (w, h)))


def _ground(img):
    tile = floor_tile()
    for row in range(7):
        for col in range(-1, 10):
            x = col * 82 + (41 if row % 2 else 0) - 28 + INSET
            y = 690 + row * 31
            img.alpha_composite(tile, (x, y))
    shade = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(shade)
    for y in range(690, TITLE_H):
        t = (y - 690) / float(TITLE_H - 690)
        d.line([(0, y), (TITLE_W, y)], fill=P.SLATE_0 + (int(40 + 150 * t),))
    img.alpha_composite(shade)


def _characters(img):
    # the slime wears the tint its enemy kind adds in the game; the hero stands clear of the
    # pulsing message's band, which starts about 195 points from the left
    for draw, yaw, x, y, scale, tint in ((draw_player, -30.0, 120, 620, 1.9, (0, 0, 0)),
                                         (draw_slime, 40.0, 470, 680, 1.3, (10, 70, 30))):
        cv = Canvas(FRAME, FRAME)
        draw(cv, yaw, "wait", 0)
        frame = add_tint(cv.render(), tint)
        size = int(FRAME * scale)
        img.alpha_composite(frame.resize((size, size), Image.LANCZOS), (x + INSET - size // 2, y))


def _snow(img):
    rng = random.Random(17)
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for _ in range(260):
        x, y = rng.uniform(0, TITLE_W), rng.uniform(0, TITLE_H)
        r = rng.choice((1.0, 1.4, 2.0, 2.8))
        d.ellipse([x - r, y - r, x + r, y + r], fill=(255, 255, 255, int(90 + r * 50)))
    img.alpha_composite(layer.filter(ImageFilter.GaussianBlur(0.6)))


def _logo(img):
    fnt = font("Black", 86)
    glow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    _outlined_text(glow, (TITLE_W / 2, 206), "GLOOMHOLD", fnt, P.TEAL_DEEP, P.TEAL_DEEP, 12)
    img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(6)))
    _outlined_text(img, (TITLE_W / 2 + 4, 210), "GLOOMHOLD", fnt, P.OUTLINE, P.OUTLINE, 8)
    _outlined_text(img, (TITLE_W / 2, 206), "GLOOMHOLD", fnt, P.RIME, P.OUTLINE, 6)
    _snowflake(ImageDraw.Draw(img), 62 + INSET, 142, 20, P.RIME + (255,), 4)


def _edges(img):
    """The top and bottom melt into the teal the title screen fills the rest of the screen with."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for y in range(TITLE_H - 70, TITLE_H):
        t = (y - (TITLE_H - 70)) / 70.0
        d.line([(0, y), (TITLE_W, y)], fill=P.TITLE_TEAL + (int(255 * t * t),))
    img.alpha_composite(layer)


def title():
    img = Image.new("RGBA", (TITLE_W, TITLE_H), P.TITLE_TEAL + (255,))
    _sky(img)
    _mountains(img)
    _keep(img)
    _ground(img)
    _characters(img)
    _snow(img)
    _logo(img)
    _edges(img)
    return img
