"""Makes every sound effect of the sound table, the table itself and the
music tracks into the resource folders (see scripts/make-sounds, which
installs SoX and numpy first).

Usage: make_sounds.py [--out RESOURCES]
"""

import argparse
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import effects
import music

REPO = Path(__file__).resolve().parent.parent.parent
MANAGED = ("sfx", "music")
TABLE = "sfx/table.csv"


def make_effects(out, pool):
    with tempfile.TemporaryDirectory() as scratch:
        jobs = [pool.submit(effects.render, sound, factor, out / (clip + ".ogg"), Path(scratch))
                for sound in effects.SOUNDS
                for clip, factor in zip(effects.clip_names(sound), (1.0,) + sound.variants)]
        for job in jobs:
            job.result()
    (out / TABLE).write_text(effects.table_text(), encoding="utf-8")


def make_music(out, pool):
    def make(piece):
        path = out / (piece.path + ".ogg")
        path.parent.mkdir(parents=True, exist_ok=True)
        music.encode(piece, music.render(piece), path)
        return "  %s (%.0f s)" % (piece.path, piece.bars * piece.bar)

    for line in pool.map(make, music.PIECES):
        print(line)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, default=REPO / "resources", help="resource root to write into")
    args = parser.parse_args()
    out = args.out
    for folder in MANAGED:
        shutil.rmtree(out / folder, ignore_errors=True)
    (out / "sfx").mkdir(parents=True)
    # Every clip and track is made on its own, so making them at once
    # changes no byte.
    with ThreadPoolExecutor(4) as pool:
        make_effects(out, pool)
        print("made %d sound effects" % sum(1 + len(s.variants) for s in effects.SOUNDS))
        make_music(out, pool)
    total = sum(p.stat().st_size for folder in MANAGED for p in (out / folder).rglob("*") if p.is_file())
    print("sounds and music: %.1f MB" % (total / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main())
