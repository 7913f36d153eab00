"""The glyph mapping file: which glyph, tint and frame each picture uses."""

from dataclasses import dataclass
from typing import Optional

SECTIONS = ("principle", "aspect", "element", "verb", "legacy", "dlc", "ending", "deck", "burn", "ui", "fx",
            "placeholder")


@dataclass
class Entry:
    section: str
    id: str
    glyph: str
    secondary: Optional[str]
    tint: str
    frame: Optional[str]
    line: int


def read(path):
    """(entries by (section, id), problems)."""
    entries, problems = {}, []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        text = raw.strip()
        if not text or text.startswith("#"):
            continue
        columns = text.split()
        where = "%s:%d" % (path.name, number)
        if len(columns) < 4 or len(columns) > 5:
            problems.append("%s: needs section, id, glyph, tint and an optional frame" % where)
            continue
        section, ident, glyphs, tint_name = columns[:4]
        if section not in SECTIONS:
            problems.append("%s: unknown section %r" % (where, section))
            continue
        if (section, ident) in entries:
            problems.append("%s: %s %s is mapped twice" % (where, section, ident))
            continue
        main, _, secondary = glyphs.partition("+")
        entries[(section, ident)] = Entry(section, ident, main, secondary or None, tint_name,
                                          columns[4] if len(columns) == 5 else None, number)
    return entries, problems
