"""The sound effects: each one a few layers synthesised by SoX, mixed and
shaped, and the table the game's sound manager is built from.

A layer is (delay in seconds, the arguments of SoX's synth effect, further
effects); a sound mixes its layers, runs its own effects and is normalised
to its level in dBFS. Variants are the same sound with every frequency
scaled, so a burst of one event does not sound mechanical.
"""

import re
import shlex
import subprocess
from dataclasses import dataclass
from typing import List, Tuple

RATE = "44100"
QUALITY = "4"


@dataclass
class Sound:
    name: str
    layers: List[Tuple[float, str, str]]
    effects: str = ""
    level: float = -3.0
    pitch_variation: float = 0.0
    variants: Tuple[float, ...] = ()
    volume: float = 1.0


def chime(delay, freq, length, partials=(1, 2.0, 3.01), fade="0"):
    """Struck-metal layers: a fundamental and its partials, each dying away."""
    return [(delay, "%.3f sine %.1f" % (length / (1 + i * 0.6), freq * ratio),
             "fade q %s %.3f %.3f vol %.2f" % (fade, length / (1 + i * 0.6), length / (1 + i * 0.6) * 0.95,
                                               1 / (1 + i * 1.6)))
            for i, ratio in enumerate(partials)]


SOUNDS = [
    # The interface: short, high and quiet, so they never tire.
    Sound("UIButtonClick", [(0, "0.04 sine 1800", "fade q 0 0.04 0.035"),
                            (0, "0.015 whitenoise", "highpass 3000 fade 0 0.015 0.012 vol 0.3")], level=-6),
    Sound("TokenHover", [(0, "0.06 sine 2600-3200", "fade h 0.005 0.06 0.05")], level=-18, pitch_variation=0.05,
          variants=(1.08,)),
    Sound("UISliderMove", [(0, "0.025 triangle 1100", "fade 0 0.025 0.02")], level=-14, pitch_variation=0.04),
    Sound("UIStartGame", [(0.12 * i, "1.4 pluck %s" % f, "fade 0 1.4 1.0")
                          for i, f in enumerate(("C4", "E4", "G4", "C5"))],
          effects="pad 0 0.6 reverb 50", level=-3),
    Sound("UIStartgame", chime(0, 130.8, 2.2, (1, 2.5, 4.0)) + [(0.3, "1.6 sine 1046-2093", "tremolo 7 60 fade h 0.4 1.6 0.9 vol 0.3")],
          effects="pad 0 0.5 reverb 60", level=-3),
    Sound("UIPauseStart", [(0, "0.12 sine 660", "fade q 0.005 0.12 0.05"), (0.12, "0.22 sine 440", "fade q 0.005 0.22 0.15")],
          effects="lowpass 2500 pad 0 0.15 reverb 30", level=-8),
    Sound("UIPauseEnd", [(0, "0.12 sine 440", "fade q 0.005 0.12 0.05"), (0.12, "0.22 sine 660", "fade q 0.005 0.22 0.15")],
          effects="lowpass 2500 pad 0 0.15 reverb 30", level=-8),

    # Situations: bell-like, the lower the weightier.
    Sound("SituationTokenCreate", [(0, "0.18 sine 220-660", "fade h 0.01 0.18 0.08"), (0.1, "0.3 pluck 660", "fade 0 0.3 0.25")],
          effects="pad 0 0.2 reverb 35", level=-6),
    Sound("SituationBegin", [(0, "1.3 pluck 98", "fade 0 1.3 1.1")] + chime(0, 196, 1.2),
          effects="chorus 0.6 0.9 50 0.4 0.25 2 -t pad 0 0.4 reverb 50", level=-3),
    Sound("SituationLoop", [(0, "0.06 sine 880", "fade q 0 0.06 0.05"), (0.25, "0.06 sine 660", "fade q 0 0.06 0.05")],
          effects="pad 0 0.25 reverb 30", level=-10),
    Sound("SituationLoopImportant", [(0.18 * i, "0.7 pluck %s" % f, "fade 0 0.7 0.5") for i, f in enumerate((330, 247, 196))],
          effects="lowpass 3000 pad 0 0.5 reverb 60", level=-4),
    Sound("SituationComplete", chime(0, 1046.5, 1.2) + chime(0.06, 1568, 1.0),
          effects="pad 0 0.4 reverb 45", level=-5),
    Sound("SituationAvailable", [(0, "0.4 sine 700-1400", "tremolo 12 50 fade h 0.05 0.4 0.2")],
          effects="pad 0 0.25 reverb 40", level=-10),
    Sound("SituationWindowShow", [(0, "0.25 pinknoise", "highpass 1200 lowpass 5000 fade t 0.12 0.25 0.12"),
                                  (0, "0.25 sine 400-800", "fade h 0.05 0.25 0.15 vol 0.25")], level=-12),
    Sound("SituationWindowHide", [(0, "0.25 pinknoise", "highpass 900 lowpass 4000 fade t 0.04 0.25 0.2"),
                                  (0, "0.25 sine 800-400", "fade h 0.02 0.25 0.2 vol 0.25")], level=-13),
    Sound("SituationWindowTextMove", [(0, "0.1 whitenoise", "highpass 2500 fade 0.005 0.1 0.08"),
                                      (0.02, "0.03 sine 1500", "fade q 0 0.03 0.025 vol 0.3")], level=-14,
          pitch_variation=0.05),
    Sound("SituationCollectAll", [(0.07 * i, "0.3 pluck %s" % f, "fade 0 0.3 0.25")
                                  for i, f in enumerate((880, 988, 1175, 1319, 1568))],
          effects="pad 0 0.3 reverb 40", level=-6),
    Sound("SituationTokenRetire", [(0, "0.7 sine 660-220", "fade h 0.01 0.7 0.5"),
                                   (0, "0.7 brownnoise", "lowpass 500 fade t 0.05 0.7 0.5 vol 0.3")],
          effects="pad 0 0.4 reverb 55", level=-6),
    Sound("SituationTokenShowOngoingSlot", [(0, "0.1 sine 600-900", "fade h 0 0.1 0.06"),
                                            (0.06, "0.06 triangle 900", "fade q 0 0.06 0.05 vol 0.5")], level=-10),

    # Cards: papery, short, near the middle of the range.
    Sound("CardPickup", [(0, "0.07 whitenoise", "bandpass 2500 1500h fade 0.005 0.07 0.05"),
                         (0, "0.05 sine 300-500", "fade h 0 0.05 0.04 vol 0.4")], level=-9, pitch_variation=0.06,
          variants=(0.9, 1.12)),
    Sound("CardDrop", [(0, "0.12 sine 110-70", "fade q 0 0.12 0.1"),
                       (0, "0.08 brownnoise", "lowpass 800 fade 0 0.08 0.07 vol 0.6")], level=-6, pitch_variation=0.06,
          variants=(0.88, 1.1)),
    Sound("CardPutOnStack", [(0, "0.04 sine 180", "fade q 0 0.04 0.035"), (0, "0.03 whitenoise", "highpass 2000 fade 0 0.03 0.025 vol 0.4"),
                             (0.07, "0.04 sine 200", "fade q 0 0.04 0.035"),
                             (0.07, "0.03 whitenoise", "highpass 2000 fade 0 0.03 0.025 vol 0.4")],
          level=-7, pitch_variation=0.05),
    Sound("CardPutInSlot", [(0, "0.01 square 2000", "fade 0 0.01 0.008 vol 0.5"), (0.01, "0.3 pluck 1320", "fade 0 0.3 0.25"),
                            (0.01, "0.2 sine 880", "fade q 0 0.2 0.18 vol 0.5")],
          effects="pad 0 0.15 reverb 25", level=-6, pitch_variation=0.04),
    Sound("CardDragFail", [(0, "0.09 square 110", "fade 0 0.09 0.03"), (0.14, "0.09 square 98", "fade 0 0.09 0.03")],
          effects="lowpass 1200", level=-9),
    Sound("CardTurnOver", [(0, "0.12 pinknoise", "highpass 1500 fade t 0.03 0.12 0.08"),
                           (0.06, "0.08 sine 1200-1600", "fade h 0 0.08 0.06 vol 0.4")], level=-9, pitch_variation=0.05),
    Sound("CardBurn", [(0, "1.4 brownnoise", "lowpass 1500 fade t 0.1 1.4 0.6"),
                       (0, "1.4 whitenoise", "highpass 1800 tremolo 9 85 tremolo 17 80 tremolo 29 70 fade t 0.05 1.4 0.6 vol 0.5"),
                       (0, "1.4 sine 60", "fade h 0.2 1.4 0.8 vol 0.5")], level=-4),
    Sound("TokenAnimAir", [(0, "0.5 pinknoise", "bandpass 1200 800h fade t 0.15 0.5 0.3")],
          effects="flanger 0 2 0 71 0.5", level=-12, pitch_variation=0.08),
    Sound("HighlightLocation", [(0.05 * i, "0.35 sine %s" % f, "fade q 0.005 0.35 0.3 vol 0.6")
                                for i, f in enumerate((1760, 2217, 2637))],
          effects="pad 0 0.3 reverb 55", level=-10),

    # The map and the burnt image.
    Sound("VoderuEntry", [(0, "2.0 brownnoise", "lowpass 900 fade t 0.8 2.0 1.0"),
                          (0.2, "1.8 sine 220", "fade h 0.8 1.8 1.0 vol 0.4"), (0.2, "1.8 sine 277.2", "fade h 0.8 1.8 1.0 vol 0.3"),
                          (0.2, "1.8 sine 329.6", "fade h 0.8 1.8 1.0 vol 0.3"),
                          (0.6, "1.4 sine 1320-1760", "tremolo 5 60 fade h 0.4 1.4 0.8 vol 0.15")],
          effects="pad 0 0.8 reverb 80", level=-3),
    Sound("VoderuExit", [(0, "1.4 sine 330-165", "fade h 0.1 1.4 0.9 vol 0.6"), (0, "1.4 brownnoise", "lowpass 700 fade t 0.1 1.4 1.0 vol 0.6"),
                         (0, "1.0 sine 1760-880", "tremolo 5 60 fade h 0.05 1.0 0.8 vol 0.15")],
          effects="pad 0 0.6 reverb 70", level=-4),
    Sound("FXBurnImage", [(0, "1.2 brownnoise", "lowpass 600 fade t 0.05 1.2 0.8"),
                          (0, "1.0 whitenoise", "highpass 4000 fade t 0.02 1.0 0.7 vol 0.25"),
                          (0, "1.2 sine 80", "fade h 0.05 1.2 0.9 vol 0.6")], level=-5),

    # The effects of cards leaving or entering the table.
    Sound("CardBlood", [(0, "0.3 sine 90-50", "fade q 0 0.3 0.25"), (0, "0.25 brownnoise", "lowpass 400 fade 0 0.25 0.2")],
          effects="chorus 0.7 0.9 55 0.4 0.25 2 -s", level=-5),
    Sound("CardBloodSplatter", [(0, "0.3 sine 90-50", "fade q 0 0.3 0.25")] +
          [(t, "0.05 whitenoise", "bandpass 1500 1000h fade 0 0.05 0.04 vol 0.7") for t in (0.0, 0.05, 0.11, 0.16)],
          level=-5),
    Sound("CardDrown", [(t, "0.06 sine %d-%d" % (f, f * 2.5), "fade h 0 0.06 0.04 vol 0.6")
                        for t, f in ((0.0, 300), (0.13, 420), (0.21, 260), (0.38, 520), (0.47, 340), (0.66, 460),
                                     (0.8, 280), (0.95, 380))] +
          [(0, "1.2 brownnoise", "lowpass 400 fade t 0.2 1.2 0.6 vol 0.5")],
          effects="lowpass 1800 pad 0 0.3 reverb 40", level=-5),
    Sound("CardLight", [(0, "1.0 sine %s" % f, "tremolo 6 40 fade h 0.2 1.0 0.8 vol 0.5") for f in (880, 1108.7, 1318.5)],
          effects="pad 0 0.4 reverb 60", level=-6),
    Sound("CardLightDramatic", [(0, "2.0 sawtooth %s" % f, "lowpass 2000 fade h 0.8 2.0 1.2 vol 0.4") for f in (220, 330, 440)] +
          [(0.5, "1.5 sine 1760", "tremolo 5 50 fade h 0.5 1.5 1.0 vol 0.2")],
          effects="pad 0 0.8 reverb 90", level=-4),
    Sound("CardSpend", chime(0, 2637, 0.4, (1, 1.335, 1.587)) + chime(0.09, 2960, 0.35, (1, 1.335, 1.587)),
          effects="pad 0 0.2 reverb 20", level=-8),
    Sound("CardTaken", [(0, "0.8 pinknoise", "lowpass 1200 fade t 0.05 0.8 0.6"), (0, "0.8 sine 300-150", "fade h 0.02 0.8 0.6 vol 0.5")],
          effects="pad 0 0.3 reverb 40", level=-6),
    Sound("CardTakenShadow", [(0, "1.2 brownnoise", "lowpass 500 fade t 0.3 1.2 0.7"), (0, "1.2 sine 110-55", "fade h 0.2 1.2 0.8 vol 0.6")],
          effects="flanger 0 3 -20 60 0.3 pad 0 0.5 reverb 70", level=-4),
    Sound("CardTakenShadowSlow", [(0, "2.4 brownnoise", "lowpass 400 fade t 0.8 2.4 1.4"), (0, "2.4 sine 98-41", "fade h 0.6 2.4 1.5 vol 0.6")],
          effects="flanger 0 4 -30 60 0.15 pad 0 0.8 reverb 80", level=-4),
    Sound("CardTransformWhite", [(0, "1.0 sine 440:1760", "fade h 0.05 1.0 0.4 vol 0.6"), (0.1, "0.9 sine 880:3520", "fade h 0.05 0.9 0.4 vol 0.3")],
          effects="pad 0 0.5 reverb 60", level=-6),

    # The end of a run, by the light of its ending.
    Sound("DramaticLight", [(0, "3.0 triangle %s" % f, "fade h 1.2 3.0 1.5 vol 0.4") for f in (261.6, 329.6, 392, 523.3)],
          effects="pad 0 1.0 reverb 90", level=-3),
    Sound("DramaticLightCool", [(0, "3.0 sine %s" % f, "tremolo 3 30 fade h 1.2 3.0 1.5 vol 0.4") for f in (220, 261.6, 329.6, 440)],
          effects="pad 0 1.0 reverb 90", level=-3),
    Sound("DramaticLightEvil", [(0, "3.0 sawtooth %s" % f, "lowpass 900 fade h 1.0 3.0 1.5 vol 0.4") for f in (110, 116.5, 155.6, 164.8)],
          effects="overdrive 6 pad 0 1.0 reverb 80", level=-3),
]

WAVES = ("sine", "square", "triangle", "sawtooth", "pluck", "trapezium", "exp")
_NUMBER = re.compile(r"^(\d+(?:\.\d+)?)([-:+]?)(\d+(?:\.\d+)?)?$")


def _scaled_synth(args, factor):
    """The synth arguments with every numeric frequency multiplied by factor
    (note names stay as they are)."""
    words = args.split()
    out = [words[0]]
    for word in words[1:]:
        match = _NUMBER.match(word)
        if match and factor != 1 and out[-1] in WAVES:
            low, sep, high = match.groups()
            word = "%.2f" % (float(low) * factor) + (sep + "%.2f" % (float(high) * factor) if high else "")
        out.append(word)
    return " ".join(out)


def render(sound, factor, path, scratch):
    """Synthesises one clip of `sound` into `path` (an .ogg file)."""
    layers = []
    for i, (delay, synth, effects) in enumerate(sound.layers):
        layer = scratch / ("%s_%d.sox" % (path.stem, i))
        command = ["sox", "-R", "-D", "-n", "-r", RATE, "-c", "1", str(layer),
                   "synth"] + shlex.split(_scaled_synth(synth, factor)) + shlex.split(effects)
        if delay > 0:
            command += ["pad", "%.3f" % delay]
        subprocess.run(command, check=True, capture_output=True)
        layers.append(str(layer))
    mix = ["-m"] + layers if len(layers) > 1 else layers
    command = (["sox", "-R", "-D"] + mix + ["-C", QUALITY, "--comment", "", str(path)] + shlex.split(sound.effects)
               + ["gain", "-n", "%.1f" % sound.level])
    subprocess.run(command, check=True, capture_output=True)


def clip_names(sound):
    """The clip paths of a sound, without extension, relative to the root."""
    return ["sfx/" + sound.name] + ["sfx/%s_%d" % (sound.name, n + 2) for n in range(len(sound.variants))]


def table_text():
    """The sound table: one row per name, the clips separated by spaces."""
    rows = ["name,clips,volume,loop,pitchVariation"]
    for sound in SOUNDS:
        rows.append("%s,%s,%g,false,%g" % (sound.name, " ".join(clip_names(sound)), sound.volume,
                                           sound.pitch_variation))
    return "\n".join(rows) + "\n"
