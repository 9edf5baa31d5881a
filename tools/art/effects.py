"""Effects drawn with the premultiplied blend: damage effects (128 x 128), status-effect icons and
the magic bullet. Their PNGs hold colour already multiplied by alpha, so they composite like
ordinary sprites and add a soft glow where the colour runs brighter than the alpha."""

import math
import random

from PIL import Image, ImageDraw

from art import palette as P
from art.raster import SCALE, downscale, premultiply, soften

EFFECT = 128
EFFECT_FRAMES = 5


def _layer(w, h):
    return Image.new("RGBA", (w * SCALE, h * SCALE), (0, 0, 0, 0))


def _glow(img, shape_fn, color, blur, alpha=255):
    """Draws a shape twice: blurred for the glow, sharp for the core."""
    m = Image.new("L", img.size, 0)
    shape_fn(ImageDraw.Draw(m))
    halo = soften(m, blur * SCALE).point(lambda v: min(255, v * 2) * alpha // 255)
    img.alpha_composite(_solid(img.size, color, halo))
    img.alpha_composite(_solid(img.size, P.lighter(color, 0.55),
                               m.point(lambda v: v * alpha // 255)))


def _solid(size, color, mask):
    layer = Image.new("RGBA", size, color + (0,))
    layer.putalpha(mask)
    return layer


def _finish(img, w, h):
    return premultiply(downscale(img, (w, h)))


def slash(n):
    """A pale crescent swept from the upper right to the lower left."""
    s = SCALE
    img = _layer(EFFECT, EFFECT)
    t = n / (EFFECT_FRAMES - 1.0)
    sweep_end = 200 + 130 * min(1.0, 0.3 + t * 1.4)
    fade = 255 if t < 0.6 else int(255 * (1 - (t - 0.6) / 0.4) + 30)
    width = 10 - 6 * t

    def arc(d):
        box = [20 * s, 20 * s, 108 * s, 108 * s]
        d.arc(box, 200, sweep_end, fill=255, width=int(width * s))
    _glow(img, arc, (150, 228, 240), 4, min(255, fade))
    return _finish(img, EFFECT, EFFECT)


def blow(n):
    """A starburst and a ring that grows and fades."""
    s = SCALE
    img = _layer(EFFECT, EFFECT)
    t = n / (EFFECT_FRAMES - 1.0)
    c = EFFECT / 2.0
    fade = int(255 * (1 - t * 0.8))
    r_out, r_in = 18 + 34 * t, 8 + 12 * t

    def star(d):
        pts = []
        for i in range(16):
            r = r_out if i % 2 == 0 else r_in
            a = i * math.pi / 8 + 0.2
            pts.append(((c + r * math.cos(a)) * s, (c + r * math.sin(a)) * s))
        d.polygon(pts, fill=255)
    _glow(img, star, P.GOLD, 5, fade)

    def ring(d):
        r = 20 + 38 * t
        d.ellipse([(c - r) * s, (c - r) * s, (c + r) * s, (c + r) * s], outline=255,
                  width=int((5 - 3 * t) * s))
    _glow(img, ring, P.RIME, 3, fade)
    return _finish(img, EFFECT, EFFECT)


def bite(n):
    """Two rows of fangs snapping shut, then a flash."""
    s = SCALE
    img = _layer(EFFECT, EFFECT)
    t = n / (EFFECT_FRAMES - 1.0)
    c = EFFECT / 2.0
    gap = 30 * (1 - min(1.0, t * 1.5))
    fade = 255 if t < 0.75 else int(255 * (1 - (t - 0.75) / 0.25) + 40)

    def jaws(d):
        for row, sign in ((c - gap - 6, 1), (c + gap + 6, -1)):
            for i in range(5):
                x = c - 32 + i * 16
                d.polygon([((x - 7) * s, row * s), ((x + 7) * s, row * s),
                           (x * s, (row + sign * 16) * s)], fill=255)
    _glow(img, jaws, (240, 236, 240), 3, fade)
    if t >= 0.5:
        def flash(d):
            r = 10 + 30 * (t - 0.5)
            d.ellipse([(c - r * 1.6) * s, (c - r * 0.5) * s, (c + r * 1.6) * s,
                       (c + r * 0.5) * s], fill=255)
        _glow(img, flash, (236, 120, 120), 6, int(fade * 0.7))
    return _finish(img, EFFECT, EFFECT)


def magic(n):
    """Violet sparks spiralling out of a ring of light."""
    s = SCALE
    img = _layer(EFFECT, EFFECT)
    t = n / (EFFECT_FRAMES - 1.0)
    c = EFFECT / 2.0
    fade = int(255 * (1 - t * 0.75))

    def ring(d):
        r = 14 + 30 * t
        d.ellipse([(c - r) * s, (c - r * 0.8) * s, (c + r) * s, (c + r * 0.8) * s], outline=255,
                  width=int(4 * s))
    _glow(img, ring, (176, 132, 230), 5, fade)
    rng = random.Random(5)

    def sparks(d):
        for i in range(10):
            a = i * math.pi / 5 + t * 2.2 + rng.uniform(-0.1, 0.1)
            r = 10 + 42 * t + (i % 3) * 4
            x, y = c + r * math.cos(a), c + r * math.sin(a) * 0.85
            q = 4.5 - 2 * t
            d.polygon([(x * s, (y - q * 1.6) * s), ((x + q * 0.5) * s, y * s),
                       (x * s, (y + q * 1.6) * s), ((x - q * 0.5) * s, y * s)], fill=255)
            d.polygon([((x - q * 1.6) * s, y * s), (x * s, (y + q * 0.5) * s),
                       ((x + q * 1.6) * s, y * s), (x * s, (y - q * 0.5) * s)], fill=255)
    _glow(img, sparks, (150, 236, 228), 3, fade)
    return _finish(img, EFFECT, EFFECT)


DAMAGE_EFFECTS = [("Slash", slash), ("Blow", blow), ("Bite", bite), ("Magic", magic)]


def damage_effect_frames():
    return [("DamageEffect_%s_%d.png" % (name, n + 1), fn(n))
            for name, fn in DAMAGE_EFFECTS for n in range(EFFECT_FRAMES)]


STATUS_FRAMES = 4


def _chevrons(n, up, color):
    w, h = 60, 36
    s = SCALE
    img = _layer(w, h)
    shift = (n / float(STATUS_FRAMES)) * 12

    def shape(d):
        for i in range(2):
            base = (8 + i * 12 + shift) % 24 + 6
            y = h - base if up else base
            dy = -8 if up else 8
            for cx in (w * 0.28, w * 0.72):
                d.line([((cx - 9) * s, (y - dy / 2) * s), (cx * s, (y + dy / 2) * s),
                        ((cx + 9) * s, (y - dy / 2) * s)], fill=255, width=int(3.4 * s),
                       joint="curve")
    _glow(img, shape, color, 2.5)
    return _finish(img, w, h)


def _sleep(n):
    w, h = 56, 52
    s = SCALE
    img = _layer(w, h)

    def zs(d):
        for i in range(3):
            p = ((n + i * 1.33) % STATUS_FRAMES) / STATUS_FRAMES
            size = 6 + 6 * p
            x, y = 14 + i * 12 + p * 4, h - 8 - p * 34
            pts = [(x - size / 2, y - size / 2), (x + size / 2, y - size / 2),
                   (x - size / 2, y + size / 2), (x + size / 2, y + size / 2)]
            d.line([(px * s, py * s) for px, py in pts], fill=255, width=int(2.4 * s))
    _glow(img, zs, (170, 206, 246), 2)
    return _finish(img, w, h)


def _confusion(n):
    w, h = 64, 40
    s = SCALE
    img = _layer(w, h)

    def stars(d):
        for i in range(3):
            a = i * 2 * math.pi / 3 + n * (2 * math.pi / 3) / STATUS_FRAMES
            x, y = w / 2 + 22 * math.cos(a), h / 2 + 8 * math.sin(a)
            pts = []
            for j in range(10):
                r = 6 if j % 2 == 0 else 2.6
                b = j * math.pi / 5 - math.pi / 2
                pts.append(((x + r * math.cos(b)) * s, (y + r * math.sin(b)) * s))
            d.polygon(pts, fill=255)
    _glow(img, stars, P.GOLD, 2)
    return _finish(img, w, h)


STATUS_EFFECTS = [
    ("SpeedUp", lambda n: _chevrons(n, True, (120, 232, 170))),
    ("SpeedDown", lambda n: _chevrons(n, False, (176, 132, 230))),
    ("Sleep", _sleep),
    ("Confusion", _confusion),
]


def status_effect_frames():
    return [("StatusEffect_%s_%d.png" % (name, n + 1), fn(n))
            for name, fn in STATUS_EFFECTS for n in range(STATUS_FRAMES)]


BULLET_FRAMES = 3


def bullet_frames(directions):
    """A teal orb with a tail pointing back along its flight."""
    out = []
    w = h = 64
    s = SCALE
    for suffix, (dx, dy) in directions:
        ln = math.hypot(dx, dy)
        ux, uy = dx / ln, dy / ln
        for n in range(BULLET_FRAMES):
            img = _layer(w, h)
            c = w / 2.0
            r = 7 + n

            def orb(d, r=r, ux=ux, uy=uy):
                d.ellipse([(c - r) * s, (c - r) * s, (c + r) * s, (c + r) * s], fill=255)
                px, py = -uy, ux
                d.polygon([((c + px * r * 0.8) * s, (c + py * r * 0.8) * s),
                           ((c - ux * 26) * s, (c - uy * 26) * s),
                           ((c - px * r * 0.8) * s, (c - py * r * 0.8) * s)], fill=160)
            _glow(img, orb, (90, 230, 220), 4)
            out.append(("MagicGunBullet_%s_%d.png" % (suffix, n + 1), _finish(img, w, h)))
    return out
