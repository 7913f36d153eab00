#!/usr/bin/env python3
"""Tests scripts/check-assets on a small resource tree: complete, it passes;
without any one of the files the game looks up, it fails naming that file."""

import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-assets"

# A valid 1 x 1 PNG.
PNG = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                    "1f15c4890000000d49444154789c63f8cfc0f01f0005000101ff89993d1d0000000049454e44ae426082")

CONTENT = {
    "elements": [{"id": "onyx", "isAspect": "true"}, {"id": "lamp", "animFrames": "2"}],
    "verbs": [{"id": "work"}],
    "recipes": [{"id": "shift", "actionid": "inquiry", "burnimage": "scorch"}],
    "legacies": [{"id": "legacy_heir", "image": "heir", "statusbarelements": ["lamp", "onyx"]}],
    "endings": [{"id": "dusk_ending", "image": "dusk", "anim": "DramaticLight"}],
    "decks": [{"id": "streets"}],
}
PICTURES = [
    "elementArt/lamp", "elementArt/anim/lamp_0", "elementArt/anim/lamp_1", "icons40/aspects/onyx",
    "statusbaricons/lamp", "statusbaricons/onyx", "icons100/verbs/work", "icons100/verbs/inquiry",
    "icons100/legacies/heir", "endingArt/dusk", "endingArt/suninrags", "FX/EndGame/DramaticLight",
    "cardBacks/streets", "burnImages/scorch",
    "ui/table_cover", "ui/table_leather_orlund", "ui/map_voderu", "FX/CardPingEffect",
    "FX/SituationToken/SituationTokenVanish"] + [
    "icons100/dlc/dlc_" + d for d in ("sorren", "kavish", "tamber", "orlund")] + [
    "FX/RemoveCard/" + e for e in ("CardBurn", "CardBlood", "CardBloodSplatter", "CardDrown", "CardLight",
                                   "CardLightDramatic", "CardSpend", "CardTaken", "CardTakenShadow",
                                   "CardTakenShadowSlow", "CardTransformWhite")] + [
    f + "/_x" for f in ("elementArt", "icons40/aspects", "statusbaricons", "icons100/verbs", "cardBacks")]
SOUNDS = (
    "UIButtonClick TokenHover UISliderMove UIStartGame UIStartgame UIPauseStart UIPauseEnd SituationTokenCreate "
    "SituationBegin SituationLoop SituationLoopImportant SituationComplete SituationAvailable SituationWindowShow "
    "SituationWindowHide SituationWindowTextMove SituationCollectAll SituationTokenRetire "
    "SituationTokenShowOngoingSlot CardPickup CardDragFail CardDrop CardPutOnStack CardPutInSlot CardTurnOver "
    "CardBurn TokenAnimAir HighlightLocation VoderuEntry VoderuExit FXBurnImage CardBlood CardBloodSplatter "
    "CardDrown CardLight CardLightDramatic CardSpend CardTaken CardTakenShadow CardTakenShadowSlow "
    "CardTransformWhite DramaticLight").split()
TRACKS = ["music/background/00_a", "music/background/01_b", "music/impendingdoom/00_c", "music/voderu/00_d",
          "music/endings/grand/00_e", "music/endings/melancholy/00_f"]


def build_tree(root):
    for kind, entries in CONTENT.items():
        folder = root / "jsonFiles" / "content" / "core" / kind
        folder.mkdir(parents=True)
        (folder / "all.json").write_text(json.dumps({kind: entries}))
    for picture in PICTURES:
        (root / (picture + ".png")).parent.mkdir(parents=True, exist_ok=True)
        (root / (picture + ".png")).write_bytes(PNG)
    (root / "sfx").mkdir()
    rows = ["name,clips,volume,loop,pitchVariation"]
    for name in SOUNDS:
        rows.append("%s,sfx/%s sfx/%s_2,1,false,0" % (name, name, name))
        for clip in (name, name + "_2"):
            (root / "sfx" / (clip + ".ogg")).write_bytes(b"OggS" + bytes(20))
    (root / "sfx" / "table.csv").write_text("\n".join(rows) + "\n")
    for track in TRACKS:
        (root / (track + ".ogg")).parent.mkdir(parents=True, exist_ok=True)
        (root / (track + ".ogg")).write_bytes(b"OggS" + bytes(20))
    (root / "credits.txt").write_text("Game Icons, CC BY 3.0\n")


class CheckAssetsTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix="kestal-assets-"))
        build_tree(self.root)

    def tearDown(self):
        shutil.rmtree(self.root)

    def check(self):
        result = subprocess.run([sys.executable, str(SCRIPT), str(self.root)], capture_output=True, text=True)
        return result.returncode, result.stdout

    def test_a_complete_tree_passes(self):
        code, out = self.check()
        self.assertEqual(code, 0, out)

    def test_each_missing_file_is_named(self):
        # (file removed, what the report names): a music folder is named as a whole.
        cases = [(p + ".png", p + ".png") for p in PICTURES] + [
            ("sfx/CardDrop_2.ogg", "sfx/CardDrop_2.ogg"), ("sfx/table.csv", "sfx/table.csv"),
            ("music/voderu/00_d.ogg", "music/voderu"), ("credits.txt", "credits.txt")]
        for relative, named in cases:
            with self.subTest(relative):
                moved = self.root / (relative + ".away")
                (self.root / relative).rename(moved)
                code, out = self.check()
                moved.rename(self.root / relative)
                self.assertEqual(code, 1)
                self.assertIn(named + ":", out)

    def test_a_single_background_track_is_not_enough(self):
        (self.root / "music/background/01_b.ogg").unlink()
        code, out = self.check()
        self.assertEqual(code, 1)
        self.assertIn("music/background: holds 1 track(s), needs at least 2", out)

    def test_a_sound_name_missing_from_the_table_is_named(self):
        table = self.root / "sfx" / "table.csv"
        table.write_text("".join(line for line in table.read_text().splitlines(True) if not line.startswith("UIStartgame,")))
        code, out = self.check()
        self.assertEqual(code, 1)
        self.assertIn("no row for the sound UIStartgame", out)

    def test_a_file_that_is_not_a_png_is_named(self):
        (self.root / "elementArt" / "lamp.png").write_bytes(b"GIF89a")
        code, out = self.check()
        self.assertEqual(code, 1)
        self.assertIn("elementArt/lamp.png: is not a PNG image", out)


if __name__ == "__main__":
    unittest.main()
