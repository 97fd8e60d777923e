"""The menu and table music: a quiet, seamless loop in the dastgah of Shur.

A santur-like melody with tremolo on the long notes, a setar-like bass and a
soft frame drum, over a slow drone. The loop is 32 beats at 80 beats a minute
(24 seconds); tails that run past its end are folded back to its start, so the
end flows into the beginning without a seam.
"""

import itertools
import math

import dsp

BPM = 80.0
BEAT = 60.0 / BPM
BEATS = 32
LENGTH = BEATS * BEAT
DRONE_PERIOD = 600      # samples: 73.5 Hz, and 1764 cycles fill the loop exactly

# (degree, start beat, length in beats, tremolo); degree 0 is D4 in Shur.
MELODY = [
    (4, 0, 1, False), (3, 1, 0.5, False), (2, 1.5, 0.5, False), (1, 2, 1, False), (2, 3, 1, False),
    (3, 4, 0.5, False), (4, 4.5, 0.5, False), (3, 5, 0.5, False), (2, 5.5, 0.5, False), (1, 6, 2, True),
    (0, 8, 1, False), (1, 9, 0.5, False), (2, 9.5, 0.5, False), (3, 10, 1, False), (4, 11, 1, False),
    (5, 12, 0.5, False), (4, 12.5, 0.5, False), (3, 13, 1, False), (4, 14, 2, True),
    (7, 16, 1, False), (6, 17, 0.5, False), (5, 17.5, 0.5, False), (4, 18, 1, False), (5, 19, 0.5, False),
    (4, 19.5, 0.5, False),
    (3, 20, 1, False), (2, 21, 0.5, False), (1, 21.5, 0.5, False), (2, 22, 2, True),
    (1, 24, 0.5, False), (2, 24.5, 0.5, False), (1, 25, 0.5, False), (0, 25.5, 0.5, False), (-1, 26, 1, False),
    (1, 27, 1, False),
    (0, 28, 3, True),
]
# Bass: (degree, beat); the tonic and the fifth below, an octave under the melody.
BASS = [(0, 0), (-3, 4), (0, 8), (-3, 12), (0, 16), (-2, 20), (-3, 24), (0, 28)]
# Frame drum: (beat within the bar, low or high stroke, gain).
DRUM = [(0, "dum", 1.0), (1.5, "tek", 0.5), (2, "dum", 0.7), (3, "tek", 0.6), (3.5, "tek", 0.35)]


class _Notes:
    """Renders each string once, at its longest, and shortens copies of it.

    That keeps the loop quick to make: a tremolo strikes the same string many times.
    """

    LONGEST = 1.2

    def __init__(self):
        self.cache = {}

    def get(self, freq, seconds, brightness, seed, double=True):
        key = (round(freq, 3), brightness, double)
        if key not in self.cache:
            make = dsp.course if double else dsp.pluck
            self.cache[key] = make(freq, self.LONGEST, seed, brightness=brightness, decay=0.997)
        return dsp.fade(self.cache[key][:int(seconds * dsp.RATE)], 0.0, 0.05)


def render():
    notes = _Notes()
    buf = dsp.silence(LENGTH)
    # The drone: the tonic and its fifth, breathing slowly. One cycle is a whole number
    # of samples that divides the loop (D2 a hair sharp), so the seam cannot be heard,
    # and the drone is that cycle repeated at a few loudness steps.
    cycle = dsp.cycle(DRONE_PERIOD, ((2, 0.6), (4, 0.22), (6, 0.1), (3, 0.2)))
    cycles = len(buf) // DRONE_PERIOD
    steps = 32
    levels = [[x * 0.05 * (0.75 + 0.25 * math.cos(2 * math.pi * q / steps)) for x in cycle] for q in range(steps)]
    breaths = 4      # whole breaths per loop
    buf = list(itertools.chain.from_iterable(
        levels[int(round(k * breaths * steps / cycles)) % steps] for k in range(cycles)))
    for degree, beat, length, tremolo in MELODY:
        freq = dsp.degree_freq(dsp.SHUR, dsp.D4, degree)
        at = beat * BEAT
        if tremolo:
            strikes = int(length * 4)
            short = notes.get(freq, 0.35, 0.55, 11)
            for s in range(strikes):
                fall = 1.0 - 0.55 * s / strikes
                dsp.mix_into(buf, short, at + s * BEAT / 4, gain=0.22 * fall * (0.8 if s % 2 else 1.0), wrap=True)
            tail = notes.get(freq, 1.2, 0.55, 11)
            dsp.mix_into(buf, tail, at + strikes * BEAT / 4, gain=0.16, wrap=True)
        else:
            note = notes.get(freq, 1.1, 0.55, 11)
            dsp.mix_into(buf, note, at, gain=0.3, wrap=True)
    for degree, beat in BASS:
        freq = dsp.degree_freq(dsp.SHUR, dsp.D4 / 2, degree)
        note = notes.get(freq, 1.2, 0.25, 23, double=False)
        dsp.mix_into(buf, note, beat * BEAT, gain=0.26, wrap=True)
    dum = dsp.lowpass(dsp.drum(70, 0.45, 5, snap=0.15), 900)
    tek = dsp.drum(220, 0.18, 9, snap=0.8)
    for bar in range(BEATS // 4):
        for beat, stroke, gain in DRUM:
            sound = dum if stroke == "dum" else tek
            dsp.mix_into(buf, sound, (bar * 4 + beat) * BEAT, gain=0.08 * gain, wrap=True)
    return dsp.normalise(buf, 0.45)
