"""Makes every picture the game looks up, from the glyph mapping beside this
file and the Game Icons collection, into the resource folders (see
scripts/make-art, which installs the tools and the collection first).

Usage: make_art.py --icons PACKAGE_DIR [--out RESOURCES] [--content RESOURCES] [--sheet DIR] [--workers N]
"""

import argparse
import multiprocessing
import shutil
import sys
from pathlib import Path

from PIL import Image

import frames
import mapping
import pieces
from content import Content
from style import TINTS

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent

# Every folder this script writes; it empties them first so a picture that
# is no longer asked for does not linger.
MANAGED = ("elementArt", "icons40", "statusbaricons", "icons100", "endingArt", "cardBacks", "burnImages", "ui", "FX")
CREDITS = "credits.txt"

PLACEHOLDER_SIZES = {
    "elementArt": (pieces.CARD, False),
    "icons40/aspects": (pieces.ASPECT, True),
    "statusbaricons": (pieces.STATUS_BAR, True),
    "icons100/verbs": (pieces.VERB, True),
    "cardBacks": (pieces.CARD_BACK, False),
}
FRAMES = {"element": frames.KINDS, "ending": ("grand", "melancholy", "vile"), "deck": ("1", "2", "3"),
          "ui": ("cloth", "leather", "map"), "fx": ("edge", "burst", "ring", "puff")}


class Plan:
    """The pictures to make: output path (without extension) -> a function
    that draws it, plus the card art for the review sheet."""

    def __init__(self):
        self.pictures = {}
        self.cards = []
        self.problems = []

    def add(self, path, draw):
        self.pictures[path] = draw


def check_entries(entries, icons):
    problems = []
    for entry in entries.values():
        where = "glyphs.txt:%d" % entry.line
        for glyph in filter(None, (entry.glyph, entry.secondary)):
            if not icons.has(glyph):
                problems.append("%s: no glyph %r in the collection" % (where, glyph))
        if entry.tint not in TINTS:
            problems.append("%s: unknown tint %r" % (where, entry.tint))
        allowed = FRAMES.get(entry.section)
        if allowed and entry.frame not in allowed:
            problems.append("%s: %s needs a frame of %s, not %r" % (where, entry.section, ", ".join(allowed),
                                                                     entry.frame))
        if entry.section == "placeholder" and entry.id not in PLACEHOLDER_SIZES:
            problems.append("%s: no placeholder folder %r" % (where, entry.id))
    return problems


def plan_pictures(content, entries, icons):
    plan = Plan()
    sigils = {e.id: e.glyph for e in entries.values() if e.section == "principle"}

    def need(section, ident, what):
        entry = entries.get((section, ident))
        if entry is None:
            plan.problems.append("glyphs.txt: no %s line for %s %s" % (section, what, ident))
        return entry

    # Card art for every element that is a card, and for mapped elements the
    # content does not define yet (they are drawn under their own id).
    cards = {e["id"]: e for e in content.cards()}
    for ident in list(cards) + [e.id for e in entries.values() if e.section == "element" and e.id not in cards]:
        entry = need("element", ident, "element")
        if entry is None:
            continue
        element = cards.get(ident, {"id": ident})
        icon = Content.icon(element)
        plan.add("elementArt/" + icon, lambda e=entry: pieces.card_art(icons, e, sigils))
        plan.cards.append((ident, entry))
        frames_count = int(element.get("animFrames", 0) or 0)
        for frame in range(frames_count):
            # A slow pulse: the glow swells and the glyph rises a little.
            phase = frame / frames_count
            glow = 1.0 + 0.6 * (1 - abs(2 * phase - 1))
            lift = int(4 * (1 - abs(2 * phase - 1)))
            plan.add("elementArt/anim/%s_%d" % (icon, frame),
                     lambda e=entry, g=glow, up=lift: pieces.card_art(icons, e, sigils, glow=g, lift=up))

    def aspect_entry(ident):
        if ident in sigils:
            return entries[("principle", ident)]
        return need("aspect", ident, "aspect")

    for aspect in content.aspects():
        entry = aspect_entry(aspect["id"])
        if entry is not None:
            plan.add("icons40/aspects/" + Content.icon(aspect), lambda e=entry: pieces.aspect_icon(icons, e))

    by_id = {e["id"]: e for e in content.elements}
    for ident in content.status_bar_ids():
        element = by_id.get(ident, {"id": ident})
        section = "aspect" if element.get("isAspect") == "true" else "element"
        entry = aspect_entry(ident) if section == "aspect" else need("element", ident, "status bar element")
        if entry is not None:
            plan.add("statusbaricons/" + Content.icon(element), lambda e=entry: pieces.status_bar_icon(icons, e))

    for ident in content.verb_icons():
        entry = need("verb", ident, "verb")
        if entry is not None:
            plan.add("icons100/verbs/" + ident, lambda e=entry: pieces.verb_art(icons, e))

    for legacy in content.legacies:
        entry = need("legacy", legacy["id"], "legacy")
        if entry is not None:
            plan.add("icons100/legacies/" + legacy["image"], lambda e=entry: pieces.legacy_art(icons, e, sigils))
    for entry in (e for e in entries.values() if e.section == "dlc"):
        plan.add("icons100/dlc/dlc_" + entry.id.lower(), lambda e=entry: pieces.dlc_art(icons, e))

    for ending in content.endings:
        entry = need("ending", ending["id"], "ending")
        if entry is not None:
            plan.add("endingArt/" + ending["image"], lambda e=entry: pieces.ending_art(icons, e))

    for deck in content.decks:
        entry = need("deck", deck["id"], "deck")
        if entry is not None:
            plan.add("cardBacks/" + deck["id"], lambda e=entry: pieces.card_back(icons, e))

    for name in content.burn_images():
        entry = need("burn", name, "burn image")
        if entry is not None:
            plan.add("burnImages/" + name, lambda e=entry: pieces.burn_image(icons, e))

    for entry in entries.values():
        if entry.section == "ui":
            plan.add("ui/" + entry.id, lambda e=entry: pieces.table_cover(icons, e, sigils))
        elif entry.section == "fx":
            plan.add("FX/" + entry.id, lambda e=entry: pieces.fx_picture(icons, e))
        elif entry.section == "placeholder":
            size, round_token = PLACEHOLDER_SIZES[entry.id]
            plan.add(entry.id + "/_x", lambda e=entry, s=size, r=round_token: pieces.placeholder(icons, e, s, r))

    for folder in PLACEHOLDER_SIZES:
        if ("placeholder", folder) not in entries:
            plan.problems.append("glyphs.txt: no placeholder line for the folder %s" % folder)
    return plan


def save_png(image, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    # No metadata and a fixed compression: the same picture gives the same bytes.
    image.save(path, "PNG", optimize=True)


# The plan and the output folder of this run, inherited by the forked workers.
_RUN = {}


def _render(path):
    plan, out, icons = _RUN["plan"], _RUN["out"], _RUN["icons"]
    save_png(plan.pictures[path](), out / (path + ".png"))
    return sorted(icons.used)


def render_all(plan, out, icons, workers):
    """Draws every planned picture into `out`; returns the glyphs used.
    Each picture is independent, so the workers' order does not matter."""
    _RUN.update(plan=plan, out=out, icons=icons)
    used = set()
    with multiprocessing.get_context("fork").Pool(workers) as pool:
        for names in pool.imap_unordered(_render, sorted(plan.pictures), chunksize=4):
            used.update(names)
    return used


def write_credits(out, icons, used):
    info = icons.info
    author = info["author"]
    licence = info["license"]
    lines = [
        "Kestal: credits",
        "",
        "Pictures",
        "",
        "Every picture of the game (card art, aspect and verb icons, legacy and ending art, card",
        "backs, table covers and effect pictures) is composed by scripts/make-art from glyphs of",
        "the %s collection (package @iconify-json/game-icons, version %s)." % (info["name"], icons.version),
        "The glyphs are recoloured, framed and combined with other shapes.",
        "",
        "Collection: %s" % info["name"],
        "Author, as the collection's metadata gives it: %s (%s)" % (author["name"], author.get("url", "")),
        "Licence: %s, Creative Commons Attribution 3.0 Unported" % licence["title"],
        "Licence text: https://creativecommons.org/licenses/by/3.0/",
        "",
        "The collection's metadata names one author for all of its glyphs; each glyph used is",
        "listed below with that author.",
        "",
    ]
    lines += ["  %s: %s" % (name, author["name"]) for name in sorted(used)]
    lines += [
        "",
        "Sounds and music",
        "",
        "Every sound effect and music track is synthesised by scripts/make-sounds with SoX; no",
        "recording is used.",
        "",
    ]
    (out / CREDITS).write_text("\n".join(lines), encoding="utf-8")


def write_sheets(sheet_dir, content, plan, out):
    import sheet

    sheet_dir.mkdir(parents=True, exist_ok=True)
    made = {path: Image.open(out / (path + ".png")) for path in sorted(plan.pictures)}
    english = content.labels("core")
    chinese = content.labels("core_zh-hans")
    cards = [(made["elementArt/" + Content.icon({"id": ident})], ident, english.get(ident, ident),
              chinese.get(ident, "")) for ident, _ in plan.cards]
    sheet.card_sheet(cards).save(sheet_dir / "contact-sheet.png")
    groups = []
    for title, prefix in (("aspects", "icons40/aspects/"), ("status bar", "statusbaricons/"),
                          ("verbs", "icons100/verbs/"), ("legacies", "icons100/legacies/"),
                          ("expansions", "icons100/dlc/"), ("endings", "endingArt/"), ("card backs", "cardBacks/"),
                          ("burn images", "burnImages/"), ("table and map", "ui/"), ("effects", "FX/"),
                          ("card animations", "elementArt/anim/")):
        pictures = [(image, path[len(prefix):]) for path, image in made.items() if path.startswith(prefix)]
        groups.append((title, pictures))
    sheet.picture_sheet(groups).save(sheet_dir / "other-art.png")
    print("review sheets in %s" % sheet_dir)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--icons", required=True, type=Path, help="folder of the @iconify-json/game-icons package")
    parser.add_argument("--out", type=Path, default=REPO / "resources", help="resource root to write into")
    parser.add_argument("--content", type=Path, default=REPO / "resources", help="resource root to read content from")
    parser.add_argument("--sheet", type=Path, help="folder for the review sheets")
    parser.add_argument("--workers", type=int, default=4, help="pictures drawn at once")
    args = parser.parse_args()

    from glyphs import IconSet

    icons = IconSet(args.icons)
    entries, problems = mapping.read(HERE / "glyphs.txt")
    problems += check_entries(entries, icons)
    content = Content(args.content)
    plan = plan_pictures(content, entries, icons)
    problems += plan.problems
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1

    out = args.out
    for folder in MANAGED:
        shutil.rmtree(out / folder, ignore_errors=True)
    used = render_all(plan, out, icons, args.workers)
    write_credits(out, icons, used)
    total = sum((out / (p + ".png")).stat().st_size for p in plan.pictures)
    print("made %d pictures, %.1f MB" % (len(plan.pictures), total / 1e6))
    if args.sheet:
        write_sheets(args.sheet, content, plan, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
