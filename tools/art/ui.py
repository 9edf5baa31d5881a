"""Interface frames: the header strip, buttons and nine-slice panels, small icons, the command
button and the inventory's drawer tab and slot frames. Nine-slice frames keep their middle
column and row plain so that they stretch cleanly."""

import math

from PIL import Image, ImageChops, ImageDraw

from art import palette as P
from art.raster import SCALE, Canvas, downscale

PANEL = (30, 40, 52)
PANEL_EDGE = (62, 80, 92)


def _rounded(size, radius, fill, border=None, border_width=0, inset_line=None, gloss=True,
             s=SCALE):
    w, h = size
    img = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w * s - 1, h * s - 1], radius * s, fill=P.OUTLINE + (255,))
    b = 2 * s
    top, bottom = P.lighter(fill, 0.12), P.darker(fill, 0.82)
    body = Image.new("RGBA", img.size, (0, 0, 0, 0))
    bd = ImageDraw.Draw(body)
    for y in range(h * s):  # light from above: the face darkens downwards
        bd.line([(0, y), (w * s, y)], fill=P.mix(top, bottom, y / (h * s)) + (255,))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([b, b, w * s - 1 - b, h * s - 1 - b],
                                           max(1, (radius - 2) * s), fill=255)
    img.paste(body, (0, 0), mask)
    if gloss:
        lm = Image.new("L", img.size, 0)
        ImageDraw.Draw(lm).rectangle([0, b, w * s, b + 3 * s], fill=90)
        img.paste(Image.new("RGBA", img.size, P.RIME + (255,)), (0, 0), ImageChops.multiply(lm, mask))
    if border:
        i = (2 + border_width / 2.0 + 1.5) * s
        d.rounded_rectangle([i, i, w * s - 1 - i, h * s - 1 - i], max(1, (radius - 4) * s),
                            outline=border + (255,), width=int(border_width * s))
    if inset_line:
        i = 6 * s
        d.rounded_rectangle([i, i, w * s - 1 - i, h * s - 1 - i], max(1, (radius - 6) * s),
                            outline=inset_line, width=s)
    return downscale(img, size)


def header_bg():
    """Drawn at twice its size from the right edge: 768 x 156 points, wider than any screen the
    view policy allows. A dark slate strip with a parchment rule along its lower edge."""
    w, h = 384, 78
    s = SCALE
    img = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for y in range(int(72.5 * s)):
        d.line([(0, y), (w * s, y)], fill=P.mix((34, 50, 62), (18, 26, 36), y / (72 * s)) + (240,))
    d.rectangle([0, 72.5 * s, w * s, 74.5 * s], fill=P.PARCHMENT + (255,))
    for y in range(int(74.5 * s), h * s):
        a = int(150 * (1 - (y - 74.5 * s) / (3.5 * s)))
        d.line([(0, y), (w * s, y)], fill=P.INK + (max(0, a),))
    for i in range(9):  # frost crystals along the top edge
        x = (20 + i * 43 + (i * 17) % 11) * s
        r = (3 + (i % 3)) * s
        for a in range(3):
            ang = a * math.pi / 3
            d.line([(x - r * math.cos(ang), 5 * s - r * math.sin(ang)),
                    (x + r * math.cos(ang), 5 * s + r * math.sin(ang))],
                   fill=P.FROST + (90,), width=s // 2 + 1)
    return downscale(img, (w, h))


def button_m(enabled):
    fill = P.TEAL_STONE if enabled else P.SLATE_2
    return _rounded((99, 99), 22, fill, inset_line=P.PARCHMENT + (110,))


def button_s():
    return _rounded((104, 40), 14, P.SLATE_2, inset_line=P.PARCHMENT + (90,))


def command_button():
    return _rounded((190, 62), 14, P.SLATE_2, border=P.mix(P.SLATE_2, P.PARCHMENT, 0.35),
                    border_width=1.5)


def window_bg():
    """Nine-slice panel, centre rectangle (31, 31, 2, 2)."""
    return _rounded((64, 64), 16, PANEL, border=P.PARCHMENT, border_width=1.5, gloss=False)


def caption_bg():
    """Nine-slice caption, centre rectangle (20, 20, 0, 0)."""
    return _rounded((40, 40), 18, (12, 128, 124), gloss=True)


def slider_knob():
    """Near white so the slider's tint shows."""
    cv = Canvas(36, 36)
    cv.ellipse(18, 18, 14, 14, (236, 240, 240), shade_depth=0.25)
    cv.ellipse(18, 18, 5, 5, (200, 208, 210), outline=False, shade=False)
    return cv.render()


def _icon(size, draw_fn):
    cv = Canvas(size, size)
    draw_fn(cv, size / 56.0)
    return cv.render()


def _speed(cv, k):
    cv.poly([(16 * k, 14 * k), (30 * k, 14 * k), (30 * k, 32 * k), (44 * k, 38 * k),
             (44 * k, 44 * k), (16 * k, 44 * k)], P.PARCHMENT)
    cv.line([(14 * k, 44 * k), (46 * k, 44 * k)], 3 * k, P.HERO_BOOT, outline=False,
            shade=False)
    for i, y in enumerate((18, 25, 32)):
        cv.line([((3 + i * 2) * k, y * k), ((11 + i * 2) * k, y * k)], 2.6 * k, P.FROST,
                outline=False, shade=False)


def _opacity(cv, k):
    cv.ellipse(28 * k, 28 * k, 19 * k, 19 * k, P.SLATE_4)
    cv.custom(lambda d, s: d.pieslice([9 * k * s, 9 * k * s, 47 * k * s, 47 * k * s], 90, 270,
                                      fill=255), P.PARCHMENT, z=1, outline=False)
    cv.ellipse(28 * k, 28 * k, 7 * k, 7 * k, P.GOLD, z=2)


def _give_up(cv, k):
    cv.line([(14 * k, 8 * k), (14 * k, 50 * k)], 3.4 * k, P.HERO_BOOT)
    cv.poly([(16 * k, 10 * k), (46 * k, 13 * k), (40 * k, 21 * k), (46 * k, 29 * k),
             (16 * k, 30 * k)], P.RIME, z=1)


def _license(cv, k):
    cv.poly([(12 * k, 6 * k), (38 * k, 6 * k), (46 * k, 14 * k), (46 * k, 50 * k),
             (12 * k, 50 * k)], P.PARCHMENT)
    for y in (20, 28, 36):
        cv.line([(18 * k, y * k), (40 * k, y * k)], 2 * k, P.SLATE_3, z=1, outline=False,
                shade=False)
    cv.ellipse(38 * k, 44 * k, 7 * k, 7 * k, P.EMBER, z=2)


def _arrow(cv, k):
    cv.line([(10 * k, 46 * k), (40 * k, 16 * k)], 4 * k, P.PARCHMENT)
    cv.poly([(46 * k, 10 * k), (43 * k, 27 * k), (29 * k, 13 * k)], P.STEEL, z=1)
    cv.poly([(8 * k, 40 * k), (16 * k, 48 * k), (6 * k, 52 * k), (4 * k, 44 * k)], P.AMBER,
            z=1)


def _player_info(cv, k):
    cv.ellipse(28 * k, 42 * k, 16 * k, 10 * k, P.HERO_COAT)
    cv.ellipse(28 * k, 22 * k, 12 * k, 12 * k, P.HERO_HOOD, z=1)
    cv.ellipse(28 * k, 24 * k, 7.5 * k, 7 * k, P.SKIN, z=2, outline=False)
    cv.line([(17 * k, 33 * k), (39 * k, 33 * k)], 4 * k, P.SCARF, z=3)


def _gear(cv, k):
    def gear(d, s):
        cx = cy = 28 * k * s
        pts = []
        for i in range(16):
            r = (20 if i % 2 == 0 else 14) * k * s
            a = i * math.pi / 8
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        d.polygon(pts, fill=255)
    cv.custom(gear, P.STEEL, shade_depth=0.2)
    cv.ellipse(28 * k, 28 * k, 6 * k, 6 * k, P.SLATE_2, z=1)


def icons():
    return [
        ("ArrowIcon.png", _icon(48, _arrow)),
        ("ActionSpeedIcon.png", _icon(56, _speed)),
        ("MinimapOpacityIcon.png", _icon(56, _opacity)),
        ("GiveUpButtonIcon.png", _icon(56, _give_up)),
        ("LicenseButtonIcon.png", _icon(56, _license)),
    ]


def inventory_frames():
    w, h = 132, 148
    normal = _rounded((w, h), 14, (36, 48, 60), border=P.mix(P.SLATE_3, P.PARCHMENT, 0.3),
                      border_width=1.5, gloss=False)
    select = _rounded((w, h), 14, (36, 70, 78), border=(110, 232, 222), border_width=3,
                      gloss=False)
    equip = _rounded((w, h), 14, (56, 52, 46), border=P.AMBER, border_width=3, gloss=False)
    badge = Canvas(w, h)
    badge.ellipse(w - 20, 20, 10, 10, P.AMBER)
    badge.line([(w - 24, 15), (w - 17, 15), (w - 24, 15), (w - 24, 25), (w - 17, 25)], 2.2,
               P.INK, z=1, outline=False, shade=False)
    badge.line([(w - 24, 20), (w - 18, 20)], 2.2, P.INK, z=1, outline=False, shade=False)
    equip.alpha_composite(badge.render())
    return [
        ("InvenrotyListItemFrame_Normal.png", normal),
        ("InvenrotyListItemFrame_Select.png", select),
        ("InvenrotyListItemFrame_Equip.png", equip),
    ]


def drawer_tab():
    """Only the tab's 64 points show while the drawer is closed: a grip and a bag."""
    w, h = 64, 208
    s = SCALE
    img = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([8 * s, 0, (w + 30) * s, h * s - 1], 22 * s, fill=P.OUTLINE + (255,))
    d.rounded_rectangle([10 * s, 2 * s, (w + 30) * s, (h - 2) * s], 20 * s,
                        fill=(24, 32, 42, 235))
    d.line([(14 * s, 12 * s), (14 * s, (h - 12) * s)], fill=P.PARCHMENT + (120,), width=s)
    for i in range(3):
        y = (146 + i * 9) * s
        d.line([(26 * s, y), (50 * s, y)], fill=P.SLATE_4 + (255,), width=2 * s)
    img = downscale(img, (w, h))
    bag = Canvas(w, h)
    bag.ellipse(38, 88, 17, 18, (150, 112, 78))
    bag.poly([(28, 72), (48, 72), (44, 64), (32, 64)], (150, 112, 78), z=1)
    bag.line([(29, 72), (47, 72)], 3, P.SCARF, z=2)
    bag.poly([(24, 40), (14, 50), (24, 60)], P.PARCHMENT, z=3, shade=False)
    img.alpha_composite(bag.render())
    return img


def inventory_icons():
    return [("PlayerInfoButtonIcon.png", _icon(48, _player_info)),
            ("OptionButtonIcon.png", _icon(48, _gear))]
