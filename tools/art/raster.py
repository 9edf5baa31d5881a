"""Supersampled vector drawing with the game's look: a dark outline around every silhouette,
light from the top left (a lit rim up-left, a cold shadow crescent down-right), then a
filtered downscale to design points (1 pixel = 1 point)."""

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from art import palette

SCALE = 4  # drawing resolution per design point


def _mask(size):
    return Image.new("L", size, 0)


def shifted(mask, dx, dy):
    """The mask moved by (dx, dy) pixels; what leaves the image is lost (no wrap-around)."""
    out = _mask(mask.size)
    out.paste(mask, (int(round(dx)), int(round(dy))))
    return out


def dilate(mask, radius):
    """Grow a mask by about `radius` pixels with rounded corners."""
    if radius <= 0:
        return mask
    blurred = mask.filter(ImageFilter.GaussianBlur(radius / 2.0))
    return blurred.point(lambda v: 255 if v > 8 else 0)


def soften(mask, radius):
    return mask.filter(ImageFilter.GaussianBlur(radius)) if radius > 0 else mask


class Part:
    """One filled shape. kind: 'ellipse' (box), 'poly' (points), 'line' (points, width),
    'custom' (callable drawing into an L mask). Geometry is in design points."""

    def __init__(self, kind, geom, fill, z=0, width=0, outline=True, shade=True,
                 shade_depth=0.22, rim=True, alpha=255):
        self.kind = kind
        self.geom = geom
        self.fill = fill
        self.z = z
        self.width = width
        self.outline = outline
        self.shade = shade
        self.shade_depth = shade_depth
        self.rim = rim
        self.alpha = alpha

    def mask(self, size, s):
        m = _mask(size)
        d = ImageDraw.Draw(m)
        if self.kind == "ellipse":
            x0, y0, x1, y1 = self.geom
            d.ellipse([x0 * s, y0 * s, x1 * s, y1 * s], fill=255)
        elif self.kind == "poly":
            d.polygon([(x * s, y * s) for x, y in self.geom], fill=255)
        elif self.kind == "line":
            pts = [(x * s, y * s) for x, y in self.geom]
            w = max(1, int(self.width * s))
            d.line(pts, fill=255, width=w, joint="curve")
            r = w / 2.0
            for x, y in (pts[0], pts[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        elif self.kind == "custom":
            self.geom(d, s)
        return m

    def extent(self):
        """Rough size of the part in points (drives the shading depth)."""
        if self.kind == "ellipse":
            x0, y0, x1, y1 = self.geom
            return max(2.0, min(x1 - x0, y1 - y0))
        if self.kind in ("poly", "line"):
            xs = [p[0] for p in self.geom]
            ys = [p[1] for p in self.geom]
            ext = min(max(xs) - min(xs), max(ys) - min(ys))
            return max(2.0, ext + (self.width if self.kind == "line" else 0))
        return 10.0


class Canvas:
    """Collects parts and renders them with outline and light. Sizes are in design points."""

    def __init__(self, width, height, scale=SCALE, outline=2.0, inner_outline=1.0,
                 outline_color=palette.OUTLINE):
        self.width = width
        self.height = height
        self.scale = scale
        self.outline = outline
        self.inner_outline = inner_outline
        self.outline_color = outline_color
        self.parts = []

    def add(self, part):
        self.parts.append(part)
        return part

    def ellipse(self, cx, cy, rx, ry, fill, z=0, **kw):
        return self.add(Part("ellipse", (cx - rx, cy - ry, cx + rx, cy + ry), fill, z, **kw))

    def poly(self, points, fill, z=0, **kw):
        return self.add(Part("poly", list(points), fill, z, **kw))

    def line(self, points, width, fill, z=0, **kw):
        return self.add(Part("line", list(points), fill, z, width=width, **kw))

    def custom(self, draw_fn, fill, z=0, **kw):
        return self.add(Part("custom", draw_fn, fill, z, **kw))

    def render_large(self):
        s = self.scale
        size = (int(self.width * s), int(self.height * s))
        img = Image.new("RGBA", size, (0, 0, 0, 0))
        parts = sorted(self.parts, key=lambda p: p.z)
        masks = [p.mask(size, s) for p in parts]

        silhouette = _mask(size)
        for p, m in zip(parts, masks):
            if p.outline:
                silhouette = ImageChops.lighter(silhouette, m)
        if self.outline > 0:
            ring = dilate(silhouette, self.outline * s)
            img.paste(Image.new("RGBA", size, self.outline_color + (255,)), (0, 0), ring)

        for p, m in zip(parts, masks):
            if p.outline and self.inner_outline > 0:
                edge = dilate(m, self.inner_outline * s)
                img.paste(Image.new("RGBA", size, self.outline_color + (255,)), (0, 0), edge)
            layer = Image.new("RGBA", size, tuple(p.fill) + (255,))
            if p.shade:
                self._shade(layer, m, p, s)
            if p.alpha < 255:
                m = m.point(lambda v, a=p.alpha: v * a // 255)
            img.paste(layer, (0, 0), m)
        return img

    def _shade(self, layer, m, part, s):
        depth = part.extent() * part.shade_depth * s
        dark = ImageChops.subtract(m, shifted(m, -depth, -depth))
        dark = ImageChops.multiply(soften(dark, depth * 0.35), m)
        layer.paste(Image.new("RGBA", layer.size, palette.shadow_of(part.fill) + (255,)),
                    (0, 0), dark.point(lambda v: v * 150 // 255))
        if part.rim:
            rim_depth = max(s, depth * 0.35)
            lit = ImageChops.subtract(m, shifted(m, rim_depth, rim_depth))
            lit = ImageChops.multiply(soften(lit, rim_depth * 0.4), m)
            layer.paste(Image.new("RGBA", layer.size, palette.light_of(part.fill) + (255,)),
                        (0, 0), lit.point(lambda v: v * 170 // 255))

    def render(self):
        return downscale(self.render_large(), (self.width, self.height))


def downscale(img, size):
    return img.resize((int(size[0]), int(size[1])), Image.LANCZOS)


def premultiply(img):
    """Colour times alpha: for sprites drawn with the premultiplied blend, so that they composite
    like ordinary sprites and their transparent pixels add nothing."""
    r, g, b, a = img.split()
    r = ImageChops.multiply(r, a)
    g = ImageChops.multiply(g, a)
    b = ImageChops.multiply(b, a)
    return Image.merge("RGBA", (r, g, b, a))


def add_tint(img, color):
    """What the "Custom" overlay program does to a body sprite: adds a colour where it is
    opaque (0, 0, 0 leaves it unchanged)."""
    if tuple(color) == (0, 0, 0):
        return img
    r, g, b, a = img.split()
    bands = [band.point(lambda v, add=add: min(255, v + add)) for band, add in zip((r, g, b), color)]
    return Image.merge("RGBA", bands + [a])


def clear_transparent(img):
    """Zero the colour of fully transparent pixels (keeps PNGs small and stable)."""
    r, g, b, a = img.split()
    keep = a.point(lambda v: 255 if v > 0 else 0)
    black = Image.new("L", img.size, 0)
    return Image.merge("RGBA", tuple(Image.composite(c, black, keep) for c in (r, g, b)) + (a,))
