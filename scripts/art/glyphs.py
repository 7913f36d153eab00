"""The icon collection: glyphs by name, rasterised to alpha masks.

Each glyph is a 512-unit SVG path from the collection. rsvg-convert turns it
into a white picture at the size asked for; its alpha channel is the mask the
compositions tint. Masks are kept per (name, size) for the run.
"""

import io
import json
import subprocess
from pathlib import Path

from PIL import Image

SVG = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512" width="{size}" height="{size}" '
       'color="#ffffff">{body}</svg>')


class IconSet:
    def __init__(self, package_folder):
        folder = Path(package_folder)
        data = json.loads((folder / "icons.json").read_text(encoding="utf-8"))
        self.info = json.loads((folder / "info.json").read_text(encoding="utf-8"))
        self.version = json.loads((folder / "package.json").read_text(encoding="utf-8"))["version"]
        self._icons = data["icons"]
        self._aliases = data.get("aliases", {})
        self._masks = {}
        self.used = set()

    def has(self, name):
        return name in self._icons or name in self._aliases

    def _body(self, name):
        while name in self._aliases:
            name = self._aliases[name]["parent"]
        return self._icons[name]["body"]

    def mask(self, name, size):
        """The glyph's coverage as an "L" image of size x size pixels."""
        key = (name, size)
        if key not in self._masks:
            svg = SVG.format(size=size, body=self._body(name))
            png = subprocess.run(["rsvg-convert", "--format=png"], input=svg.encode("utf-8"),
                                 capture_output=True, check=True).stdout
            self._masks[key] = Image.open(io.BytesIO(png)).convert("RGBA").getchannel("A")
            self.used.add(name)
        return self._masks[key]
