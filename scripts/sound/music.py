"""The music: slow layered pieces (pads that change chord every bar, a bass,
bell and plucked melodies, a high shimmer, a heartbeat for impending doom),
composed from a fixed seed and rendered with numpy.

A piece is rendered into a circular buffer, so notes that ring past the end
come back in at the start: the piece loops without a seam. SoX then adds the
room (fed two periods, of which the second is kept, so the reverb tail wraps
too) and encodes it.

Only additions, multiplications and table look-ups touch the samples (the
sine table is a series computed in Python), so every processor gives the
same numbers and the files stay identical byte for byte.
"""

import random
import subprocess
from dataclasses import dataclass
from typing import List, Sequence

import numpy as np

RATE = 44100
QUALITY = "4"
PI = 3.14159265358979311599796346854
TABLE_SIZE = 8192


def _series_sin(x):
    term, total, n = x, x, 1
    while abs(term) > 1e-20:
        term = -term * x * x / ((n + 1) * (n + 2))
        total += term
        n += 2
    return total


def _reduced(x):
    return x - round(x / (2 * PI)) * 2 * PI


SINE = np.array([_series_sin(_reduced(2 * PI * i / TABLE_SIZE)) for i in range(TABLE_SIZE + 1)])


def _semitone():
    """2 ** (1 / 12) by Newton's method, in plain arithmetic."""
    x = 1.06
    for _ in range(60):
        x = x - (_power(x, 12) - 2) / (12 * _power(x, 11))
    return x


def _power(x, n):
    result = 1.0
    for _ in range(n):
        result *= x
    return result


SEMITONE = _semitone()

SCALES = {
    "ionian": (0, 2, 4, 5, 7, 9, 11),
    "dorian": (0, 2, 3, 5, 7, 9, 10),
    "phrygian": (0, 1, 3, 5, 7, 8, 10),
    "lydian": (0, 2, 4, 6, 7, 9, 11),
    "aeolian": (0, 2, 3, 5, 7, 8, 10),
}


def lookup_sin(phase):
    """sin(2 pi phase) for an array of phases in turns."""
    position = np.remainder(phase, 1.0) * TABLE_SIZE
    index = np.floor(position).astype(np.int64)
    fraction = position - index
    return SINE[index] + (SINE[index + 1] - SINE[index]) * fraction


def oscillator(freq, count, phase=0.0):
    return lookup_sin(phase + np.arange(count, dtype=np.float64) * (freq / RATE))


def rise(count):
    """0 to 1 along half a sine squared: a soft start."""
    s = lookup_sin(np.arange(count, dtype=np.float64) / max(count, 1) * 0.25)
    return s * s


def envelope(count, attack, release):
    env = np.ones(count)
    a, r = min(int(attack * RATE), count), min(int(release * RATE), count)
    if a:
        env[:a] *= rise(a)
    if r:
        env[count - r:] *= rise(r)[::-1]
    return env


def decay(count, power):
    x = 1.0 - np.arange(count, dtype=np.float64) / count
    result = np.ones(count)
    for _ in range(power):
        result *= x
    return result


def pan_gains(pan):
    angle = (pan + 1) * PI / 4
    return _series_sin(angle + PI / 2), _series_sin(angle)


@dataclass
class Note:
    start: float
    length: float
    freq: float
    voice: str
    gain: float
    pan: float = 0.0


def render_note(note):
    count = int(note.length * RATE)
    f = note.freq
    if note.voice == "pad":
        wave = np.zeros(count)
        for ratio, amp in ((1, 1.0), (2, 0.28), (3, 0.1)):
            for detune, phase in ((0.9975, 0.0), (1.0025, 0.37)):
                wave += amp * oscillator(f * ratio * detune, count, phase)
        # A slow swell inside the note keeps the pad breathing.
        wave *= 0.8 + 0.2 * oscillator(0.11 + f % 0.07, count, 0.25)
        wave *= envelope(count, note.length * 0.4, note.length * 0.45) * 0.25
    elif note.voice == "bass":
        wave = (oscillator(f, count) + 0.2 * oscillator(2 * f, count)) * envelope(count, 1.2, note.length * 0.5)
    elif note.voice == "bell":
        wave = np.zeros(count)
        for k, (ratio, amp) in enumerate(((1, 1.0), (2.0, 0.45), (3.0, 0.2), (4.16, 0.12))):
            wave += amp * oscillator(f * ratio, count) * decay(count, 3 + 2 * k)
        wave *= envelope(count, 0.004, 0.05)
    elif note.voice == "pluck":
        wave = np.zeros(count)
        for k in range(1, 7):
            wave += oscillator(f * k, count, 0.1 * k) * decay(count, 3 + k) / k
        wave *= envelope(count, 0.006, 0.05)
    elif note.voice == "shimmer":
        wave = oscillator(f, count) * (0.6 + 0.4 * oscillator(0.3, count)) * envelope(count, note.length * 0.45,
                                                                                         note.length * 0.45)
    elif note.voice == "beat":
        # A thump whose pitch falls by half, with overtones small speakers
        # can play.
        t = np.arange(count, dtype=np.float64) / RATE
        phase = f * t - (f / 2) * t * t / (2 * note.length)
        wave = (lookup_sin(phase) + 0.5 * lookup_sin(2 * phase) + 0.25 * lookup_sin(3 * phase)) * decay(count, 4)
        wave *= envelope(count, 0.004, 0.02)
    else:
        raise KeyError(note.voice)
    left, right = pan_gains(note.pan)
    return wave * (note.gain * left), wave * (note.gain * right)


def add_wrapped(channel, start, signal):
    """Adds signal into the circular channel from sample `start` on."""
    total = channel.shape[0]
    start %= total
    while signal.shape[0]:
        take = min(total - start, signal.shape[0])
        channel[start:start + take] += signal[:take]
        signal = signal[take:]
        start = 0


@dataclass
class Piece:
    path: str               # resource path without extension
    root: float             # Hz of scale degree 0 of the pad's octave
    scale: str
    bar: float              # seconds per bar (one chord)
    progression: Sequence[int]
    bars: int
    seed: int
    layers: Sequence[str]   # which parts play: bass bells plucks shimmer heartbeat dissonance
    reverb: str = "reverb 70 50 100"

    def degree(self, degree, octave=0):
        steps = SCALES[self.scale]
        semitones = steps[degree % 7] + 12 * (degree // 7 + octave)
        ratio = 1.0
        for _ in range(abs(semitones)):
            ratio = ratio * SEMITONE if semitones > 0 else ratio / SEMITONE
        return self.root * ratio


def compose(piece) -> List[Note]:
    rng = random.Random(piece.seed)
    notes = []
    melody = 7 + rng.randrange(3)
    for bar in range(piece.bars):
        chord = piece.progression[bar % len(piece.progression)]
        t = bar * piece.bar
        for n, step in enumerate((0, 2, 4)):
            notes.append(Note(t, piece.bar * 1.6, piece.degree(chord + step), "pad", 0.5, (n - 1) * 0.5))
        if "bass" in piece.layers:
            notes.append(Note(t, piece.bar * 1.1, piece.degree(chord, -1), "bass", 0.35))
        if "bells" in piece.layers and bar % 4 != 3:
            for slot in sorted(rng.sample(range(8), 2 + rng.randrange(3))):
                melody = max(5, min(13, melody + rng.choice((-2, -1, -1, 1, 1, 2, 0))))
                notes.append(Note(t + slot * piece.bar / 8, 3.5, piece.degree(melody), "bell", 0.22,
                                  rng.uniform(-0.6, 0.6)))
        if "plucks" in piece.layers:
            pattern = (0, 2, 4, 7, 4, 2) if bar % 2 == 0 else (0, 4, 2, 7, 9, 4)
            for i, step in enumerate(pattern):
                notes.append(Note(t + i * piece.bar / len(pattern), 2.2, piece.degree(chord + step, 1), "pluck", 0.16,
                                  0.7 * (1 if i % 2 else -1)))
        if "shimmer" in piece.layers and bar % 2 == 0:
            notes.append(Note(t + piece.bar * 0.25, piece.bar * 2, piece.degree(chord + 4, 2), "shimmer", 0.07,
                              rng.uniform(-0.8, 0.8)))
        if "heartbeat" in piece.layers:
            for beat in range(int(piece.bar / 1.25)):
                start = t + beat * 1.25
                notes.append(Note(start, 0.35, 110.0, "beat", 0.5))
                notes.append(Note(start + 0.28, 0.3, 98.0, "beat", 0.35))
        if "dissonance" in piece.layers and bar % 2 == 1:
            notes.append(Note(t + piece.bar * 0.5, 4.0, piece.degree(chord + 1, 1), "bell", 0.12, rng.uniform(-0.5, 0.5)))
    return notes


def render(piece):
    """The piece as a (2, samples) float array, exactly one period long."""
    total = int(round(piece.bars * piece.bar * RATE))
    left, right = np.zeros(total), np.zeros(total)
    for note in compose(piece):
        l, r = render_note(note)
        start = int(round(note.start * RATE))
        add_wrapped(left, start, l)
        add_wrapped(right, start, r)
    return np.stack([left, right])


def encode(piece, samples, path):
    """Adds the room and writes the OGG file at `path`."""
    peak = float(np.max(np.abs(samples))) or 1.0
    interleaved = (samples / peak * 0.5).T.astype("<f4")
    twice = np.concatenate([interleaved, interleaved]).tobytes()
    raw = ["-t", "f32", "-r", str(RATE), "-c", "2"]
    wet = subprocess.run(["sox", "-R", "-D"] + raw + ["-"] + raw + ["-"] + piece.reverb.split(),
                         input=twice, capture_output=True, check=True).stdout
    period = len(wet) // 2
    subprocess.run(["sox", "-R", "-D"] + raw + ["-", "-C", QUALITY, "--comment", "", str(path), "gain", "-n", "-1"],
                   input=wet[period:], capture_output=True, check=True)


PIECES = [
    # The table's tracks. Track 0 is the menu's; the table plays the others.
    Piece("music/background/00_lamplit_quay", 146.83, "dorian", 6.0, (0, 3, 0, 6, 0, 3, 4, 0), 16, 11,
          ("bass", "bells", "shimmer")),
    Piece("music/background/01_night_shift", 110.0, "aeolian", 7.0, (0, 5, 2, 6, 0, 3, 4, 4), 16, 23,
          ("bass", "plucks")),
    Piece("music/background/02_glass_tides", 174.61, "lydian", 6.5, (0, 1, 0, 4, 0, 1, 2, 4), 16, 37,
          ("bells", "shimmer")),
    Piece("music/impendingdoom/00_undertow", 130.81, "phrygian", 5.0, (0, 1, 0, 1, 0, 6, 0, 1), 16, 41,
          ("bass", "heartbeat", "dissonance", "shimmer"), reverb="reverb 50 60 80"),
    Piece("music/voderu/00_lamp_road", 164.81, "lydian", 8.0, (0, 2, 0, 5, 0, 2, 3, 1), 12, 53,
          ("bells", "shimmer"), reverb="reverb 90 40 100"),
    Piece("music/endings/grand/00_topmost_lamp", 130.81, "ionian", 6.0, (0, 4, 5, 3, 0, 4, 3, 4), 14, 67,
          ("bass", "bells", "shimmer")),
    Piece("music/endings/melancholy/00_low_water", 110.0, "aeolian", 7.0, (0, 5, 3, 4, 0, 5, 6, 4), 12, 79,
          ("plucks",)),
]
