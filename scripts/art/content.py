"""What our content asks the art for: every id that is looked up by a
folder, read from the core content files (and labels from an overlay)."""

import json
from pathlib import Path

TYPES = ("elements", "verbs", "recipes", "legacies", "endings", "decks")

# The ending the game shows when no ending was stored: the code names it
# (content/model/Ending.cpp), so its art is asked for as a content ending's.
DEFAULT_ENDING = {"id": "default", "image": "suninrags", "anim": "DramaticLight"}


def _entries(folder, kind):
    entries = []
    for path in sorted((folder / kind).glob("*.json")):
        entries.extend(json.loads(path.read_text(encoding="utf-8")).get(kind, []))
    return entries


class Content:
    def __init__(self, resources):
        core = Path(resources) / "jsonFiles" / "content" / "core"
        self.resources = Path(resources)
        self.elements = _entries(core, "elements")
        self.verbs = _entries(core, "verbs")
        self.recipes = _entries(core, "recipes")
        self.legacies = _entries(core, "legacies")
        self.endings = _entries(core, "endings") + [DEFAULT_ENDING]
        self.decks = _entries(core, "decks")

    def aspects(self):
        return [e for e in self.elements if e.get("isAspect") == "true"]

    def cards(self):
        return [e for e in self.elements if e.get("isAspect") != "true"]

    @staticmethod
    def icon(element):
        return element.get("icon") or element["id"]

    def verb_icons(self):
        """Every verb token's art: the verbs, the verbs recipes create, and
        the icons elements put on a verb."""
        ids = [v["id"] for v in self.verbs]
        ids += [r["actionid"] for r in self.recipes if r.get("actionid")]
        ids += [e["verbicon"] for e in self.elements if e.get("verbicon")]
        return list(dict.fromkeys(ids))

    def status_bar_ids(self):
        ids = []
        for legacy in self.legacies:
            ids += legacy.get("statusbarelements", [])
        return list(dict.fromkeys(ids))

    def burn_images(self):
        return list(dict.fromkeys(r["burnimage"] for r in self.recipes if r.get("burnimage")))

    def labels(self, culture_folder):
        """Element labels by id from an overlay folder ("core_zh-hans"), or
        from the core files when the folder is "core"."""
        folder = self.resources / "jsonFiles" / "content" / culture_folder
        return {e["id"]: e.get("label", "") for e in _entries(folder, "elements") if "id" in e}
