"""Review sheets: every picture at about the size a phone shows it, with the
card labels in two cultures under the card art."""

from PIL import Image, ImageDraw, ImageFont

LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
CJK_SIMPLIFIED_FACE = 2
BACKGROUND = (24, 26, 30)


def _wrap(draw, text, font, width, by_character):
    words = list(text) if by_character else text.split()
    lines, current = [], ""
    for word in words:
        candidate = word if not current else current + ("" if by_character else " ") + word
        if draw.textlength(candidate, font=font) <= width:
            current = candidate
        else:
            if current:
                lines.append(current)
            current = word
    if current:
        lines.append(current)
    return lines[:2]


def card_sheet(cards, art_size=128, columns=10):
    """cards: (image, id, english label, chinese label) tuples."""
    cell_w, cell_h = art_size + 24, art_size + 78
    rows = (len(cards) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * cell_w, rows * cell_h), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    latin = ImageFont.truetype(LATIN, 12)
    small = ImageFont.truetype(LATIN, 9)
    cjk = ImageFont.truetype(CJK, 13, index=CJK_SIMPLIFIED_FACE)
    for n, (image, ident, english, chinese) in enumerate(cards):
        x, y = (n % columns) * cell_w + 12, (n // columns) * cell_h + 6
        sheet.paste(image.convert("RGB").resize((art_size, art_size), Image.LANCZOS), (x, y))
        ty = y + art_size + 3
        draw.text((x, ty), ident, font=small, fill=(120, 126, 134))
        ty += 12
        for line in _wrap(draw, english, latin, art_size, False):
            draw.text((x, ty), line, font=latin, fill=(235, 235, 235))
            ty += 14
        for line in _wrap(draw, chinese, cjk, art_size, True):
            draw.text((x, ty), line, font=cjk, fill=(235, 220, 170))
            ty += 16
    return sheet


def picture_sheet(groups, height=128, width=1600):
    """groups: (title, [(image, name)]) rows of pictures scaled to `height`."""
    latin = ImageFont.truetype(LATIN, 14)
    small = ImageFont.truetype(LATIN, 9)
    placed, x, y = [], 10, 0
    for title, pictures in groups:
        y += 26
        placed.append(("title", title, 10, y - 22))
        x = 10
        for image, name in pictures:
            w = int(image.width * height / image.height)
            if x + w > width - 10:
                x, y = 10, y + height + 22
            placed.append(("picture", (image, name, w), x, y))
            x += w + 10
        y += height + 22
    sheet = Image.new("RGB", (width, y + 10), BACKGROUND)
    checker = Image.new("RGB", (16, 16), (60, 62, 66))
    draw = ImageDraw.Draw(sheet)
    for kind, what, px, py in placed:
        if kind == "title":
            draw.text((px, py), what, font=latin, fill=(235, 235, 235))
            continue
        image, name, w = what
        scaled = image.convert("RGBA").resize((w, height), Image.LANCZOS)
        ground = Image.new("RGB", (w, height), (44, 46, 50))
        for cy in range(0, height, 32):
            for cx in range(0, w, 32):
                ground.paste(checker, (cx, cy))
        ground.paste(scaled, (0, 0), scaled)
        sheet.paste(ground, (px, py))
        draw.text((px, py + height + 3), name[:26], font=small, fill=(150, 156, 164))
    return sheet
