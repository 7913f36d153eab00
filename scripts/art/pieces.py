"""The compositions: one function per kind of picture the game looks up.

Every function takes the icon set and a mapping entry (glyph, secondary
glyph, tint, frame) and returns a PIL image; sizes are chosen for a phone at
high density.
"""

from PIL import Image, ImageChops, ImageOps

import frames
from style import (PI, blurred, centred_box, cos, fill_mask, glyph_layer, linear_field, paint_glyph, polygon,
                   radial_field, shape_mask, sin, tint, with_alpha)

CARD = (256, 256)
ASPECT = (120, 120)
STATUS_BAR = (120, 120)
VERB = (300, 300)
LEGACY = (384, 384)
DLC = (300, 300)
ENDING = (640, 640)
CARD_BACK = (256, 352)
BURN = (256, 256)
COVER = (1024, 1024)
FX_CARD = (256, 352)
FX_BURST = (512, 512)
FX_TOKEN = (300, 300)

PRINCIPLES = ("onyx", "russet", "coral", "jade", "cobalt", "amber", "umber", "ivory")


def _disc(size, cx, cy, r):
    return shape_mask(size, lambda d, s: d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s],
                                                    fill=255))


def _soft_light(image, colour, cx, cy, r, strength):
    """A soft pool of light of radius r at (cx, cy)."""
    light = glyph_layer(_disc(image.size, cx, cy, r * 0.55), colour, image.size, (0, 0))
    image.alpha_composite(with_alpha(blurred(light, r * 0.45), strength))


def sigil_badge(image, icons, sigil, tint_name, cx, cy, r):
    """The principle's mark: its sigil on a disc of its colour, ringed."""
    t = tint(tint_name)
    size = image.size
    fill_mask(image, _disc(size, cx, cy, r + max(r * 0.12, 1.5)), (0, 0, 0), 110)
    fill_mask(image, _disc(size, cx, cy, r), t.accent)
    fill_mask(image, _disc(size, cx, cy, r * 0.86), t.edge)
    side = int(r * 1.3)
    glyph_colour = t.glyph if tint_name == "ivory" else t.accent
    paint_glyph(image, icons, sigil, (int(cx - side / 2), int(cy - side / 2), side), glyph_colour)


def _badge_for(image, icons, entry, sigils, k):
    if entry.tint in PRINCIPLES:
        w, h = image.size
        sigil_badge(image, icons, sigils[entry.tint], entry.tint, w - 33 * k, h - 33 * k, 25 * k)


def card_art(icons, entry, sigils, glow=1.0, lift=0):
    """Card art: the glyph on a field of its tint, in the frame of its kind,
    with the principle's badge. `glow` and `lift` vary animation frames."""
    t = tint(entry.tint)
    size = CARD
    k = size[0] / 256
    image = radial_field(size, t.centre, t.edge, centre=(0.5, 0.42))
    inset = 12 * k
    window, outer = frames.masks(entry.frame, size, inset)
    fill_mask(image, ImageChops.invert(window), t.edge, 200)
    _soft_light(image, t.accent, size[0] / 2, size[1] * 0.46, size[0] * 0.42, 0.35 * glow)
    fill_mask(image, ImageChops.subtract(outer, window), t.accent)
    ornaments = frames.ornaments(entry.frame, size, inset)
    if ornaments is not None:
        fill_mask(image, ornaments, t.accent, 190)
    x, y, side = centred_box(size, 0.58, dy=-0.02)
    paint_glyph(image, icons, entry.glyph, (x, y - lift, side), t.glyph, shadow=(t.shadow, int(3 * k), 3 * k),
                glow=(t.accent, 9 * k, 0.6 * glow))
    _badge_for(image, icons, entry, sigils, k)
    return image.convert("RGB")


def aspect_icon(icons, entry):
    """A round token for an aspect: the glyph on a disc of its tint."""
    t = tint(entry.tint)
    size = ASPECT
    w, h = size
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    field = radial_field(size, t.centre, t.edge, centre=(0.5, 0.4))
    ring = _disc(size, w / 2, h / 2, w / 2 - 1)
    body = _disc(size, w / 2, h / 2, w / 2 - 1 - w * 0.06)
    fill_mask(image, ring, t.accent)
    field.putalpha(body)
    image.alpha_composite(field)
    paint_glyph(image, icons, entry.glyph, centred_box(size, 0.6), t.glyph, shadow=(t.shadow, 2, 2))
    return image


def status_bar_icon(icons, entry):
    """A rounded plate for the status bar, where icons sit in a row."""
    t = tint(entry.tint)
    size = STATUS_BAR
    w, h = size
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    plate = shape_mask(size, lambda d, s: d.rounded_rectangle([2 * s, 2 * s, (w - 2) * s, (h - 2) * s],
                                                               radius=22 * s, fill=255))
    inner = shape_mask(size, lambda d, s: d.rounded_rectangle([8 * s, 8 * s, (w - 8) * s, (h - 8) * s],
                                                               radius=17 * s, fill=255))
    fill_mask(image, plate, t.accent)
    field = radial_field(size, t.centre, t.edge, centre=(0.5, 0.35))
    field.putalpha(inner)
    image.alpha_composite(field)
    paint_glyph(image, icons, entry.glyph, centred_box(size, 0.62), t.glyph, shadow=(t.shadow, 2, 2),
                glow=(t.accent, 5, 0.5))
    return image


def _ticks(size, cx, cy, r0, r1, count, width):
    def draw(d, s):
        for i in range(count):
            a = 2 * PI * i / count
            d.line([((cx + r0 * sin(a)) * s, (cy - r0 * cos(a)) * s), ((cx + r1 * sin(a)) * s, (cy - r1 * cos(a)) * s)],
                   fill=255, width=int(width * s))
    return shape_mask(size, draw)


def verb_art(icons, entry):
    """A verb's token: a ringed disc, ticked like a clock face."""
    t = tint(entry.tint)
    size = VERB
    w, h = size
    cx, cy, r = w / 2, h / 2, w / 2 - 2
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    rim = radial_field(size, t.accent, t.edge, centre=(0.35, 0.25), spread=0.8)
    rim.putalpha(_disc(size, cx, cy, r))
    image.alpha_composite(rim)
    field = radial_field(size, t.centre, t.edge, centre=(0.5, 0.42))
    field.putalpha(_disc(size, cx, cy, r * 0.86))
    image.alpha_composite(field)
    fill_mask(image, _ticks(size, cx, cy, r * 0.74, r * 0.82, 32, 2.2), t.accent, 170)
    fill_mask(image, ImageChops.subtract(_disc(size, cx, cy, r * 0.865), _disc(size, cx, cy, r * 0.845)),
              (0, 0, 0), 120)
    _soft_light(image, t.accent, cx, cy, r * 0.7, 0.45)
    paint_glyph(image, icons, entry.glyph, centred_box(size, 0.5), t.glyph, shadow=(t.shadow, 4, 4),
                glow=(t.accent, 10, 0.7))
    return image


def legacy_art(icons, entry, sigils):
    """A legacy's portrait: its glyph under an arch, a larger glyph of its
    world behind it, and the principle's badge."""
    t = tint(entry.tint)
    size = LEGACY
    w, h = size
    k = w / 256
    image = linear_field(size, t.centre, t.edge)
    if entry.secondary:
        paint_glyph(image, icons, entry.secondary, (int(-0.1 * w), int(0.2 * h), int(1.2 * w)), t.accent, alpha=40)
    inset = 14 * k
    window, outer = frames.masks("place", size, inset)
    fill_mask(image, ImageChops.invert(window), t.edge, 215)
    fill_mask(image, ImageChops.subtract(outer, window), t.accent)
    _soft_light(image, t.accent, w / 2, h * 0.5, w * 0.4, 0.45)
    paint_glyph(image, icons, entry.glyph, centred_box(size, 0.5, dy=0.05), t.glyph, shadow=(t.shadow, 5, 5),
                glow=(t.accent, 14, 0.7))
    _badge_for(image, icons, entry, sigils, k)
    return image.convert("RGB")


def dlc_art(icons, entry):
    """An expansion's medallion: a star-edged disc of its tint."""
    t = tint(entry.tint)
    size = DLC
    w, h = size
    cx, cy, r = w / 2, h / 2, w / 2 - 2
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    star = shape_mask(size, lambda d, s: d.polygon([(x * s, y * s) for x, y in polygon(cx, cy, r, 16, inner=r * 0.9)],
                                                    fill=255))
    fill_mask(image, star, t.accent)
    field = radial_field(size, t.centre, t.edge, centre=(0.5, 0.4))
    field.putalpha(_disc(size, cx, cy, r * 0.8))
    image.alpha_composite(field)
    if entry.secondary:
        paint_glyph(image, icons, entry.secondary, centred_box(size, 0.74), t.accent, alpha=45)
    paint_glyph(image, icons, entry.glyph, centred_box(size, 0.46), t.glyph, shadow=(t.shadow, 4, 4),
                glow=(t.accent, 10, 0.7))
    return image


def _rays(size, cx, cy, count, length, width_angle):
    def draw(d, s):
        for i in range(count):
            a = 2 * PI * i / count
            d.polygon([(cx * s, cy * s),
                       ((cx + length * sin(a - width_angle)) * s, (cy - length * cos(a - width_angle)) * s),
                       ((cx + length * sin(a + width_angle)) * s, (cy - length * cos(a + width_angle)) * s)], fill=255)
    return shape_mask(size, draw, scale=2)


def ending_art(icons, entry):
    """An ending: its glyph over a horizon of water that mirrors it. The
    mood (the frame column) lights it: "grand" with rays, "melancholy" under
    rain, "vile" under cracks."""
    t = tint(entry.tint)
    size = ENDING
    w, h = size
    horizon = int(h * 0.68)
    image = linear_field(size, t.edge, t.centre)
    image.alpha_composite(with_alpha(radial_field(size, t.accent, t.edge, centre=(0.5, 0.42), spread=0.7), 0.35))
    cx, cy = w / 2, h * 0.4
    if entry.frame == "grand":
        fill_mask(image, _rays(size, cx, cy, 18, w, PI / 40), t.accent, 45)
    if entry.secondary:
        paint_glyph(image, icons, entry.secondary, (int(w * 0.02), int(h * 0.06), int(w * 0.96)), t.accent, alpha=30)
    _soft_light(image, t.accent, cx, cy, w * 0.4, 0.55)
    side = int(w * 0.4)
    gx, gy = int(cx - side / 2), int(cy - side / 2)
    paint_glyph(image, icons, entry.glyph, (gx, gy, side), t.glyph, shadow=(t.shadow, 6, 6), glow=(t.accent, 18, 0.8))
    # The water: darker below the horizon, with the glyph's reflection.
    water = linear_field((w, h - horizon), t.edge, (0, 0, 0))
    water.putalpha(210)
    image.alpha_composite(water, dest=(0, horizon))
    reflection = ImageOps.flip(icons.mask(entry.glyph, side)).point(lambda v: v * 70 // 255)
    top = horizon + (horizon - (gy + side)) if gy + side < horizon else horizon
    image.alpha_composite(blurred(glyph_layer(reflection, t.accent, size, (gx, top)), 3))
    ripples = shape_mask(size, lambda d, s: [d.line([((cx - w * (0.1 + 0.05 * i)) * s, (horizon + 18 + 22 * i) * s),
                                                     ((cx + w * (0.1 + 0.05 * i)) * s, (horizon + 18 + 22 * i) * s)],
                                                    fill=255, width=int(2 * s)) for i in range(8)])
    fill_mask(image, ripples, t.accent, 60)
    fill_mask(image, shape_mask(size, lambda d, s: d.line([(0, horizon * s), (w * s, horizon * s)], fill=255,
                                                          width=int(2 * s))), t.accent, 140)
    if entry.frame == "melancholy":
        rain = shape_mask(size, lambda d, s: [d.line([((i * 37 % w) * s, ((i * 53) % h) * s),
                                                      ((i * 37 % w - 14) * s, ((i * 53) % h + 60) * s)],
                                                     fill=255, width=int(1.5 * s)) for i in range(90)], scale=2)
        fill_mask(image, rain, t.glyph, 40)
    if entry.frame == "vile":
        paint_glyph(image, icons, "cracked-glass", (0, 0, w), t.shadow, alpha=50)
    vignette = radial_field(size, (0, 0, 0), (0, 0, 0), spread=0.75)
    vignette.putalpha(Image.radial_gradient("L").resize((w * 3 // 2, h * 3 // 2)).crop((w // 4, h // 4, w * 5 // 4,
                                                                                       h * 5 // 4)).point(
        lambda v: max(0, v - 120) * 2))
    image.alpha_composite(vignette)
    return image.convert("RGB")


def card_back(icons, entry):
    """A deck's back: a lattice of its glyph, a medallion, and one to three
    rings for how deep the deck lies (the frame column)."""
    t = tint(entry.tint)
    size = CARD_BACK
    w, h = size
    image = radial_field(size, t.centre, t.edge, centre=(0.5, 0.5))
    # The lattice: the deck's glyph small and faint, rows offset by half.
    small, step = 30, 40
    tile = glyph_layer(icons.mask(entry.glyph, small), t.accent, (small, small), (0, 0), 34)
    for row in range(h // step):
        for col in range(w // step):
            x = col * step + (step // 2 if row % 2 else 0) + 8
            y = row * step + 12
            if x + small <= w and y + small <= h:
                image.alpha_composite(tile, dest=(x, y))
    border = shape_mask(size, lambda d, s: (d.rounded_rectangle([6 * s, 6 * s, (w - 6) * s, (h - 6) * s], radius=16 * s,
                                                                outline=255, width=int(4 * s)),
                                            d.rounded_rectangle([16 * s, 16 * s, (w - 16) * s, (h - 16) * s],
                                                                radius=10 * s, outline=255, width=int(1.5 * s))))
    fill_mask(image, border, t.accent)
    cx, cy = w / 2, h / 2
    rings = int(entry.frame or "1")
    for i in range(rings):
        r = 72 + 11 * i
        fill_mask(image, ImageChops.subtract(_disc(size, cx, cy, r), _disc(size, cx, cy, r - 2.5)), t.accent, 200)
    fill_mask(image, _disc(size, cx, cy, 64), t.edge)
    fill_mask(image, ImageChops.subtract(_disc(size, cx, cy, 64), _disc(size, cx, cy, 60)), t.accent)
    paint_glyph(image, icons, entry.glyph, (int(cx - 43), int(cy - 43), 86), t.glyph, glow=(t.accent, 8, 0.6))
    return image.convert("RGB")


def burn_image(icons, entry):
    """A picture burnt into the table: a scorched glyph with a glowing rim
    on a transparent ground."""
    t = tint(entry.tint)
    size = BURN
    w, h = size
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    scorch = blurred(glyph_layer(_disc(size, w / 2, h / 2, w * 0.36), (20, 10, 4), size, (0, 0)), w * 0.08)
    image.alpha_composite(with_alpha(scorch, 0.55))
    x, y, side = centred_box(size, 0.66)
    mask = icons.mask(entry.glyph, side)
    halo = blurred(glyph_layer(mask, t.accent, size, (x, y)), 6)
    image.alpha_composite(with_alpha(halo, 0.9))
    image.alpha_composite(glyph_layer(mask, (30, 14, 6), size, (x, y), 235))
    edge = ImageChops.subtract(glyph_layer(mask, t.glyph, size, (x, y)).getchannel("A"),
                               blurred(glyph_layer(mask, t.glyph, size, (x, y)), 3).getchannel("A"))
    fill_mask(image, edge, t.accent, 200)
    return image


def _weave(size, spacing, width):
    w, h = size

    def draw(d, s):
        for i in range(-h, w, spacing):
            d.line([(i * s, 0), ((i + h) * s, h * s)], fill=255, width=int(width * s))
            d.line([((i + h) * s, 0), (i * s, h * s)], fill=255, width=int(width * s))
    return shape_mask(size, draw, scale=1)


def table_cover(icons, entry, sigils):
    """The table cloth: a deep field of its tint, a fine weave, and the
    eight sigils faint in a ring at its centre. "leather" (the frame column)
    gives a stitched hide instead; "map" the water of the map."""
    t = tint(entry.tint)
    size = COVER
    w, h = size
    image = radial_field(size, t.centre, t.edge, centre=(0.5, 0.5), spread=0.9)
    cx, cy = w / 2, h / 2
    if entry.frame == "map":
        road = blurred(glyph_layer(shape_mask(size, lambda d, s: d.polygon(
            [((cx - 30) * s, 0), ((cx + 30) * s, 0), ((cx + 150) * s, h * s), ((cx - 150) * s, h * s)], fill=255),
            scale=1), t.accent, size, (0, 0)), 40)
        image.alpha_composite(with_alpha(road, 0.35))
        ripples = shape_mask(size, lambda d, s: [d.ellipse([(cx - 60 * i) * s, (cy - 22 * i) * s, (cx + 60 * i) * s,
                                                            (cy + 22 * i) * s], outline=255, width=int(2 * s))
                                                 for i in range(1, 14)], scale=2)
        fill_mask(image, ripples, t.accent, 28)
        paint_glyph(image, icons, entry.glyph, (int(cx - 160), int(cy - 160), 320), t.accent, alpha=40)
        return image.convert("RGB")
    if entry.frame == "leather":
        for i in range(40):
            bx, by = (i * 389) % w, (i * 613) % h
            r = 40 + (i * 71) % 90
            blot = blurred(glyph_layer(_disc(size, bx, by, r), t.edge if i % 2 else t.centre, size, (0, 0)), r * 0.6)
            image.alpha_composite(with_alpha(blot, 0.25))
        stitches = shape_mask(size, lambda d, s: [
            d.line([((40 + 24 * i) * s, 40 * s), ((54 + 24 * i) * s, 40 * s)], fill=255, width=int(3 * s))
            for i in range((w - 80) // 24)] + [
            d.line([((40 + 24 * i) * s, (h - 40) * s), ((54 + 24 * i) * s, (h - 40) * s)], fill=255, width=int(3 * s))
            for i in range((w - 80) // 24)] + [
            d.line([(40 * s, (40 + 24 * i) * s), (40 * s, (54 + 24 * i) * s)], fill=255, width=int(3 * s))
            for i in range((h - 80) // 24)] + [
            d.line([((w - 40) * s, (40 + 24 * i) * s), ((w - 40) * s, (54 + 24 * i) * s)], fill=255, width=int(3 * s))
            for i in range((h - 80) // 24)], scale=2)
        fill_mask(image, stitches, t.accent, 150)
    else:
        fill_mask(image, _weave(size, 6, 1), t.accent, 10)
    for i, principle in enumerate(PRINCIPLES):
        a = 2 * PI * i / len(PRINCIPLES)
        side = 96
        x, y = cx + 260 * sin(a) - side / 2, cy - 260 * cos(a) - side / 2
        paint_glyph(image, icons, sigils[principle], (int(x), int(y), side), t.accent, alpha=22)
    paint_glyph(image, icons, entry.glyph, (int(cx - 150), int(cy - 150), 300), t.accent, alpha=22)
    return image.convert("RGB")


def fx_picture(icons, entry):
    """The picture of an effect template, white where the template tints it:
    "edge" glows along a card's edge with the glyph inside, "burst" is rays
    for an ending, "ring" a ping around a card, "puff" a token vanishing."""
    t = tint(entry.tint)
    style = entry.frame
    size = {"edge": FX_CARD, "burst": FX_BURST, "ring": FX_CARD, "puff": FX_TOKEN}[style]
    w, h = size
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    if style == "edge":
        outer = shape_mask(size, lambda d, s: d.rounded_rectangle([4 * s, 4 * s, (w - 4) * s, (h - 4) * s],
                                                                   radius=18 * s, fill=255))
        inner = shape_mask(size, lambda d, s: d.rounded_rectangle([26 * s, 26 * s, (w - 26) * s, (h - 26) * s],
                                                                   radius=12 * s, fill=255))
        glow = blurred(glyph_layer(ImageChops.subtract(outer, inner), t.accent, size, (0, 0)), 10)
        image.alpha_composite(glow)
        paint_glyph(image, icons, entry.glyph, centred_box(size, 0.62), t.glyph, glow=(t.accent, 12, 0.9), alpha=220)
    elif style == "burst":
        cx, cy = w / 2, h / 2
        image.alpha_composite(with_alpha(blurred(glyph_layer(_rays(size, cx, cy, 24, w / 2, PI / 48), t.accent, size,
                                                             (0, 0)), 4), 0.8))
        _soft_light(image, t.glyph, cx, cy, w * 0.3, 1.0)
        paint_glyph(image, icons, entry.glyph, centred_box(size, 0.3), t.glyph, glow=(t.accent, 10, 0.9))
    elif style == "ring":
        ring = shape_mask(size, lambda d, s: d.rounded_rectangle([10 * s, 10 * s, (w - 10) * s, (h - 10) * s],
                                                                  radius=18 * s, outline=255, width=int(6 * s)))
        image.alpha_composite(blurred(glyph_layer(ring, t.accent, size, (0, 0)), 6))
        fill_mask(image, ring, t.glyph, 220)
    else:
        cx, cy = w / 2, h / 2
        for i in range(10):
            a = 2 * PI * i / 10
            puff = blurred(glyph_layer(_disc(size, cx + 70 * sin(a), cy - 70 * cos(a), 42), t.glyph, size, (0, 0)), 16)
            image.alpha_composite(with_alpha(puff, 0.45))
        paint_glyph(image, icons, entry.glyph, centred_box(size, 0.4), t.glyph, glow=(t.accent, 12, 0.8), alpha=200)
    return image


def placeholder(icons, entry, size, round_token):
    """What a folder shows for a missing picture: a quiet neutral token."""
    t = tint(entry.tint)
    w, h = size
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    if round_token:
        plate = _disc(size, w / 2, h / 2, w / 2 - 1)
    else:
        plate = shape_mask(size, lambda d, s: d.rounded_rectangle([0, 0, w * s, h * s], radius=w * 0.08 * s,
                                                                   fill=255))
    field = radial_field(size, t.centre, t.edge)
    field.putalpha(plate)
    image.alpha_composite(field)
    paint_glyph(image, icons, entry.glyph, centred_box(size, 0.5), t.glyph, alpha=150)
    return image if round_token else image.convert("RGB")
