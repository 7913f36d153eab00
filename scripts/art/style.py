"""The house style: the palette of each tint and the painting helpers every
composition shares (gradients, glows, shadows, tinted glyphs).

Geometry uses the series sine below rather than the C library's, so a vertex
lands on the same float on every processor and the pictures stay identical
byte for byte.
"""

from PIL import Image, ImageDraw, ImageFilter

PI = 3.14159265358979311599796346854


def sin(x):
    turns = round(x / (2 * PI))
    x = x - turns * 2 * PI
    term, total, n = x, x, 1
    while abs(term) > 1e-20:
        term = -term * x * x / ((n + 1) * (n + 2))
        total += term
        n += 2
    return total


def cos(x):
    return sin(x + PI / 2)


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


class Tint:
    """One colour family: the field from its dark edge to its lit centre,
    the glyph, and the accent of frames and rings."""

    def __init__(self, edge, centre, glyph, accent, shadow="#000000"):
        self.edge = hex_colour(edge)
        self.centre = hex_colour(centre)
        self.glyph = hex_colour(glyph)
        self.accent = hex_colour(accent)
        self.shadow = hex_colour(shadow)


# The eight principles each own a colour; ivory is the one pale field, so
# its glyph is dark. "neutral" is for everything that belongs to no principle.
TINTS = {
    "onyx": Tint("#120f1c", "#3b2f58", "#d9ccff", "#9d86e0"),
    "russet": Tint("#2a0a05", "#8e2c12", "#ffd2a8", "#ff8a3d"),
    "coral": Tint("#2c0a18", "#a13a5c", "#ffe0e8", "#ff8fb0"),
    "jade": Tint("#061a10", "#1f6e48", "#d6ffe6", "#6fdc9c"),
    "cobalt": Tint("#040d24", "#1d4a9a", "#d8e8ff", "#6aa6ff"),
    "amber": Tint("#251503", "#a6700f", "#fff1c4", "#ffcc4d"),
    "umber": Tint("#170e07", "#6b4a2e", "#f0dcc2", "#c9965f"),
    "ivory": Tint("#a39a80", "#f4eedc", "#3a3226", "#6e6248", "#5a5040"),
    "neutral": Tint("#101317", "#46505c", "#e6ebf0", "#a9b6c4"),
    "verdigris": Tint("#06161a", "#2a6e70", "#dcfbf6", "#7fd8cf"),
    "blood": Tint("#1a0205", "#7a0f1c", "#ffd6d6", "#e0475a"),
}


def tint(name):
    if name not in TINTS:
        raise KeyError("unknown tint %r (known: %s)" % (name, ", ".join(sorted(TINTS))))
    return TINTS[name]


def solid(size, colour, alpha=255):
    return Image.new("RGBA", size, tuple(colour) + (alpha,))


def radial_field(size, inner, outer, centre=(0.5, 0.45), spread=1.0):
    """A field lit at `centre` (fractions of the size) fading to `outer`."""
    w, h = size
    side = int(max(w, h) * 2 * spread)
    ramp = Image.radial_gradient("L").resize((side, side), Image.BICUBIC)
    cx, cy = int(w * centre[0]), int(h * centre[1])
    mask = ramp.crop((side // 2 - cx, side // 2 - cy, side // 2 - cx + w, side // 2 - cy + h))
    return Image.composite(solid(size, outer), solid(size, inner), mask)


def linear_field(size, top, bottom):
    w, h = size
    ramp = Image.linear_gradient("L").resize((w, h), Image.BICUBIC)
    return Image.composite(solid(size, bottom), solid(size, top), ramp)


def glyph_layer(mask, colour, canvas, at, alpha=255):
    """A canvas-sized layer holding `mask` painted in `colour` with its top
    left corner at `at`."""
    layer = Image.new("RGBA", canvas, tuple(colour) + (0,))
    coloured = solid(mask.size, colour)
    if alpha < 255:
        mask = mask.point(lambda v: v * alpha // 255)
    coloured.putalpha(mask)
    layer.alpha_composite(coloured, dest=at)
    return layer


def blurred(layer, radius):
    return layer.filter(ImageFilter.GaussianBlur(radius))


def with_alpha(layer, factor):
    """`layer` with its alpha scaled by factor (0..1)."""
    r, g, b, a = layer.split()
    a = a.point(lambda v: int(v * factor + 0.5))
    return Image.merge("RGBA", (r, g, b, a))


def paint_glyph(image, icons, name, box, colour, shadow=None, glow=None, alpha=255):
    """Paints glyph `name` into box (x, y, size) of `image` with an optional
    drop shadow (colour, offset, blur) and glow (colour, blur, strength)."""
    x, y, size = box
    mask = icons.mask(name, size)
    if glow:
        glow_colour, radius, strength = glow
        halo = blurred(glyph_layer(mask, glow_colour, image.size, (x, y)), radius)
        image.alpha_composite(with_alpha(halo, strength))
    if shadow:
        shadow_colour, offset, radius = shadow
        dark = blurred(glyph_layer(mask, shadow_colour, image.size, (x + offset, y + offset)), radius)
        image.alpha_composite(with_alpha(dark, 0.75))
    image.alpha_composite(glyph_layer(mask, colour, image.size, (x, y), alpha))


def centred_box(size, fraction, dy=0.0):
    """A square box of `fraction` of the canvas width, centred."""
    w, h = size
    side = int(w * fraction)
    return (w - side) // 2, int((h - side) / 2 + dy * h), side


def shape_mask(size, draw_shape, scale=4):
    """An antialiased "L" mask: `draw_shape(draw, s)` paints white on a
    canvas `scale` times larger, with s the factor for coordinates."""
    w, h = size
    big = Image.new("L", (w * scale, h * scale), 0)
    draw_shape(ImageDraw.Draw(big), scale)
    return big.resize(size, Image.LANCZOS)


def fill_mask(image, mask, colour, alpha=255):
    layer = solid(image.size, colour)
    if alpha < 255:
        mask = mask.point(lambda v: v * alpha // 255)
    layer.putalpha(mask)
    image.alpha_composite(layer)


def polygon(cx, cy, radius, count, phase=0.0, inner=None):
    """A regular polygon, or a star when `inner` (a radius) is given."""
    points = []
    steps = count * 2 if inner else count
    for i in range(steps):
        angle = phase + 2 * PI * i / steps
        r = inner if inner and i % 2 else radius
        points.append((cx + r * sin(angle), cy - r * cos(angle)))
    return points
