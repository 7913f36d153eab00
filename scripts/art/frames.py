"""Frames by kind of card: the window a card's glyph sits in.

Each kind is a shape drawn `inset` pixels inside the picture; the frame's
border is the same shape drawn a little larger, minus the window. A kind that
adds ornaments (rays, rivets, a spine) draws them in `ornaments`.
"""

from style import PI, cos, polygon, shape_mask, sin

BORDER = 5  # frame line width in pixels at 256


def _scaled(points, s):
    return [(x * s, y * s) for x, y in points]


def _ellipse(w, h, inset, squash=1.0):
    def draw(d, s):
        dy = (h - 2 * inset) * (1 - squash) / 2
        d.ellipse([inset * s, (inset + dy) * s, (w - inset) * s, (h - inset - dy) * s], fill=255)
    return draw


def _rounded(w, h, inset, radius):
    # The radius grows as the inset shrinks, so a frame's border keeps an
    # even width around the corners.
    def draw(d, s):
        d.rounded_rectangle([inset * s, inset * s, (w - inset) * s, (h - inset) * s],
                            radius=max(radius - (inset - 12), 2) * s, fill=255)
    return draw


def _poly(points):
    def draw(d, s):
        d.polygon(_scaled(points, s), fill=255)
    return draw


def _arch(w, h, inset, pointed):
    """A round arch, or a pointed one (two arcs meeting at the apex,
    flattened a little), standing on the bottom edge."""
    left, right, bottom = inset, w - inset, h - inset
    width = right - left
    cx = w / 2
    rise = width * (0.866 * 0.72 if pointed else 0.5)
    spring = inset + rise
    points = [(left, bottom), (left, spring)]
    steps = 16
    if pointed:
        for i in range(1, steps + 1):
            a = PI - (PI / 3) * i / steps
            points.append((right + width * cos(a), spring - width * sin(a) * 0.72))
        for i in range(1, steps + 1):
            a = PI / 3 - (PI / 3) * i / steps
            points.append((left + width * cos(a), spring - width * sin(a) * 0.72))
    else:
        for i in range(1, steps * 2):
            a = PI - PI * i / (steps * 2)
            points.append((cx + width / 2 * cos(a), spring - width / 2 * sin(a)))
        points.append((right, spring))
    points.append((right, bottom))
    return _poly(points)


def _shield(w, h, inset):
    left, right, top, bottom = inset, w - inset, inset, h - inset
    cx = w / 2
    points = [(left, top), (right, top), (right, top + (bottom - top) * 0.45)]
    steps = 12
    for i in range(1, steps + 1):
        t = i / steps
        points.append((right - (right - cx) * t, top + (bottom - top) * (0.45 + 0.55 * sin(t * PI / 2))))
    for i in range(1, steps):
        t = i / steps
        points.append((cx - (cx - left) * t, bottom - (bottom - top) * 0.55 * (1 - cos(t * PI / 2))))
    points.append((left, top + (bottom - top) * 0.45))
    return _poly(points)


def _torn(w, h, inset, seed):
    """A sheet with uneven edges; the unevenness is a fixed function of
    the position, so every run tears it the same way."""
    points = []
    edges = [((inset, inset), (w - inset, inset)), ((w - inset, inset), (w - inset, h - inset)),
             ((w - inset, h - inset), (inset, h - inset)), ((inset, h - inset), (inset, inset))]
    for n, ((x0, y0), (x1, y1)) in enumerate(edges):
        for i in range(12):
            t = i / 12
            wobble = 3.5 * sin(seed + 7.3 * i + 2.1 * n) + 2.0 * sin(seed * 1.7 + 13.1 * i)
            nx, ny = (y1 - y0), -(x1 - x0)
            length = max(abs(nx) + abs(ny), 1)
            points.append((x0 + (x1 - x0) * t + wobble * nx / length, y0 + (y1 - y0) * t + wobble * ny / length))
    return _poly(points)


def window(kind, w, h, inset):
    """The drawing function of the kind's window at `inset`."""
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - inset
    if kind in ("person", "disciple", "exalted", "hireling"):
        return _ellipse(w, h, inset, 0.92)
    if kind in ("memento", "ingredient", "flame"):
        return _ellipse(w, h, inset)
    if kind == "summoned":
        return _poly(polygon(cx, cy, r, 14, inner=r * 0.86))
    if kind == "desire":
        return _poly(polygon(cx, cy, r, 8, inner=r * 0.80, phase=PI / 8))
    if kind == "tool":
        return _poly(polygon(cx, cy, r / cos(PI / 8), 8, phase=PI / 8))
    if kind == "society":
        return _shield(w, h, inset)
    if kind in ("place", "hq"):
        return _arch(w, h, inset, pointed=False)
    if kind == "way":
        return _arch(w, h, inset, pointed=True)
    if kind in ("rumour", "evidence"):
        return _torn(w, h, inset, 3.0 if kind == "rumour" else 5.0)
    if kind in ("book", "lore", "job"):
        return _rounded(w, h, inset, 6)
    if kind in ("status", "affliction", "dropzone"):
        return _rounded(w, h, inset, 30)
    raise KeyError("unknown frame %r" % kind)


KINDS = ("person", "disciple", "exalted", "hireling", "memento", "ingredient", "flame", "summoned", "desire",
         "tool", "society", "place", "hq", "way", "rumour", "evidence", "book", "lore", "job", "status",
         "affliction", "dropzone")


def masks(kind, size, inset):
    """(window, border) masks of a kind."""
    w, h = size
    inner = shape_mask(size, window(kind, w, h, inset))
    outer = shape_mask(size, window(kind, w, h, inset - BORDER * w / 256))
    return inner, outer


def ornaments(kind, size, inset):
    """An "L" mask of the kind's extra lines and marks, or None."""
    w, h = size
    k = w / 256
    cx, cy = w / 2, h / 2

    def draw(d, s):
        line = max(int(2.5 * k * s), 1)
        if kind == "exalted" or kind == "flame":
            # Rays between the window and the edge: a glass burns here.
            r0, r1 = (w / 2 - inset + 5 * k), (w / 2 + 10 * k)
            for i in range(16):
                a = 2 * PI * (i + 0.5) / 16
                d.line([((cx + r0 * sin(a)) * s, (cy - r0 * cos(a)) * s),
                        ((cx + r1 * sin(a)) * s, (cy - r1 * cos(a)) * s)], fill=255, width=line * 2)
        if kind in ("disciple", "exalted"):
            m = inset + 9 * k
            d.ellipse([m * s, (m + (h - 2 * m) * 0.04) * s, (w - m) * s, (h - m - (h - 2 * m) * 0.04) * s],
                      outline=255, width=line)
        if kind == "hireling":
            rr = 3 * k
            for i in range(20):
                a = 2 * PI * i / 20
                px, py = cx + (w / 2 - inset + 7 * k) * sin(a), cy - (h / 2 - inset + 7 * k) * 0.92 * cos(a)
                d.ellipse([(px - rr) * s, (py - rr) * s, (px + rr) * s, (py + rr) * s], fill=255)
        if kind == "job":
            rr = 5 * k
            for px, py in ((inset + 12 * k, inset + 12 * k), (w - inset - 12 * k, inset + 12 * k),
                           (inset + 12 * k, h - inset - 12 * k), (w - inset - 12 * k, h - inset - 12 * k)):
                d.ellipse([(px - rr) * s, (py - rr) * s, (px + rr) * s, (py + rr) * s], fill=255)
        if kind == "lore":
            m = inset + 9 * k
            d.rectangle([m * s, m * s, (w - m) * s, (h - m) * s], outline=255, width=line)
            for px, py in ((m, m), (w - m, m), (m, h - m), (w - m, h - m)):
                rr = 7 * k
                d.polygon([((px - rr) * s, py * s), (px * s, (py - rr) * s), ((px + rr) * s, py * s),
                           (px * s, (py + rr) * s)], fill=255)
        if kind == "book":
            x = inset + 22 * k
            d.rectangle([inset * s, inset * s, x * s, (h - inset) * s], fill=255)
            for y in (0.2, 0.8):
                d.line([(x * s, (inset + (h - 2 * inset) * y) * s), ((w - inset) * s, (inset + (h - 2 * inset) * y) * s)],
                       fill=255, width=line)
        if kind == "affliction":
            m = inset + 9 * k
            for i in range(16):
                t0, t1 = i / 16, (i + 0.55) / 16
                # Dashes around the inner edge: broken, like a fever line.
                for (x0, y0, x1, y1) in ((m + (w - 2 * m) * t0, m, m + (w - 2 * m) * t1, m),
                                         (m + (w - 2 * m) * t0, h - m, m + (w - 2 * m) * t1, h - m),
                                         (m, m + (h - 2 * m) * t0, m, m + (h - 2 * m) * t1),
                                         (w - m, m + (h - 2 * m) * t0, w - m, m + (h - 2 * m) * t1)):
                    d.line([(x0 * s, y0 * s), (x1 * s, y1 * s)], fill=255, width=line)
        if kind == "memento":
            rr = 13 * k
            d.ellipse([(cx - rr) * s, (inset - rr * 1.2) * s, (cx + rr) * s, (inset + rr * 0.8) * s],
                      outline=255, width=int(line * 1.6))
        if kind == "evidence":
            rr = 8 * k
            d.ellipse([(cx - rr) * s, (inset + 3 * k) * s, (cx + rr) * s, (inset + 3 * k + 2 * rr) * s], fill=255)
        if kind == "ingredient":
            m = inset + 10 * k
            d.ellipse([m * s, m * s, (w - m) * s, (h - m) * s], outline=255, width=line)
        if kind == "summoned":
            r = w / 2 - inset - 12 * k
            d.polygon(_scaled(polygon(cx, cy, r, 14, inner=r * 0.86, phase=PI / 14), s), outline=255, width=line)
        if kind == "desire":
            r = w / 2 - inset - 14 * k
            d.polygon(_scaled(polygon(cx, cy, r, 8, inner=r * 0.80, phase=PI / 8), s), outline=255, width=line)
        if kind == "dropzone":
            m = inset + 2 * k
            for i in range(20):
                t0, t1 = i / 20, (i + 0.5) / 20
                for (x0, y0, x1, y1) in ((m + (w - 2 * m) * t0, m, m + (w - 2 * m) * t1, m),
                                         (m + (w - 2 * m) * t0, h - m, m + (w - 2 * m) * t1, h - m),
                                         (m, m + (h - 2 * m) * t0, m, m + (h - 2 * m) * t1),
                                         (w - m, m + (h - 2 * m) * t0, w - m, m + (h - 2 * m) * t1)):
                    d.line([(x0 * s, y0 * s), (x1 * s, y1 * s)], fill=255, width=line * 2)

    if kind in ("exalted", "flame", "disciple", "hireling", "job", "lore", "book", "affliction", "memento",
                "evidence", "ingredient", "summoned", "desire", "dropzone"):
        return shape_mask(size, draw)
    return None
