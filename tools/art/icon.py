"""The program's icon: the splash's rimed hexagon with its snowflake, filling a square so that it
reads at a menu's 48 pixels as well as a launcher's 512. Drawn once large, then scaled down."""

from PIL import Image, ImageDraw

from art import palette as P
from art.screens import _snowflake
from art.tiles import hex_points

SIZES = (48, 64, 128, 256, 512)
_DRAW = 1024


def _emblem():
    img = Image.new("RGBA", (_DRAW, _DRAW), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = _DRAW / 2
    # hex_points takes sizes in design points and a scale; 4 points a pixel fills the square.
    s = 4
    cx = cy = c / s
    d.polygon(hex_points(cx, cy, w=240, h=236, top=124, grow=8, s=s), fill=P.OUTLINE + (255,))
    d.polygon(hex_points(cx, cy, w=240, h=236, top=124, s=s), fill=P.TITLE_TEAL + (255,))
    d.polygon(hex_points(cx, cy, w=204, h=200, top=106, s=s), fill=P.TEAL_DEEP + (255,))
    _snowflake(d, c, c, 330, P.RIME + (255,), 44)
    return img


def icons():
    """{size: image} for every size the desktop's icon theme is given."""
    big = _emblem()
    return {size: big.resize((size, size), Image.LANCZOS) for size in SIZES}
