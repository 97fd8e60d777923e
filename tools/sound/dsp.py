"""Small sound-making blocks: plucked strings, noise, filters, envelopes and mixing.

Sounds are lists of floats at RATE samples per second, in -1..1. Everything is
seeded, so the same script always writes the same samples.
"""

import itertools
import math
import operator
import random
import sys
from array import array

RATE = 44100

# The notes of the dastgah of Shur on D, in cents above D: the second is the
# koron, a quarter tone flat, which gives the mode its colour.
SHUR = [0, 150, 300, 500, 700, 800, 1000]
# Chahargah on C: bright and festive, with two koron steps.
CHAHARGAH = [0, 150, 400, 500, 700, 850, 1100]

D4 = 293.66
C4 = 261.63


def degree_freq(scale, tonic, degree):
    """Frequency of a scale degree; degrees wrap into higher and lower octaves."""
    octave, step = divmod(degree, len(scale))
    return tonic * 2.0 ** (octave + scale[step] / 1200.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buf, sound, at_seconds=0.0, gain=1.0, wrap=False):
    """Adds `sound` into `buf`; with `wrap` what runs past the end comes round to the start."""
    start = int(round(at_seconds * RATE))
    n = len(buf)
    if not wrap:
        end = min(n, start + len(sound))
        if end > start:
            buf[start:end] = [a + b * gain for a, b in zip(buf[start:end], sound)]
        return buf
    pos = 0
    while pos < len(sound):
        s = (start + pos) % n
        take = min(n - s, len(sound) - pos)
        buf[s:s + take] = [a + b * gain for a, b in zip(buf[s:s + take], sound[pos:pos + take])]
        pos += take
    return buf


def pluck(freq, seconds, seed, brightness=0.5, decay=0.996, pick=0.14):
    """A plucked or struck string (Karplus-Strong).

    The loop is a whole number of samples plus a fraction; the fraction comes from
    blending neighbouring samples, so quarter tones land where they belong. Each
    sample depends only on samples a whole period back, so a period is made at once.
    """
    rng = random.Random(seed)
    exact = RATE / freq
    s = 0.5 - 0.35 * brightness          # the loss filter's blend: less blend rings brighter
    period = max(3, int(exact - s))
    d = exact - period - s               # the fraction left, made by linear interpolation
    # the loss filter and the interpolation, as one three-tap filter
    k0 = decay * (1 - s) * (1 - d)
    k1 = decay * ((1 - s) * d + s * (1 - d))
    k2 = decay * s * d
    # the excitation: noise, softened, with a comb for where the string is plucked
    prev = 0.0
    smooth = []
    for _ in range(period + 2):
        prev += (rng.uniform(-1, 1) - prev) * (0.2 + 0.8 * brightness)
        smooth.append(prev)
    offset = max(1, int(period * pick))
    total = int(seconds * RATE)
    y = [smooth[i] - 0.6 * smooth[i - offset] for i in range(period + 2)]
    mean = sum(y) / len(y)
    y = [v - mean for v in y]          # no offset for the string to carry along
    while len(y) < total:
        n0 = len(y)
        y.extend([k0 * a + k1 * b + k2 * c for a, b, c in
                  zip(y[n0 - period:n0], y[n0 - period - 1:n0 - 1], y[n0 - period - 2:n0 - 2])])
    return y[:total]


def course(freq, seconds, seed, detune_cents=4.0, **kw):
    """Two strings of one course tuned a hair apart, as on a santur."""
    a = pluck(freq * 2 ** (-detune_cents / 2400.0), seconds, seed, **kw)
    b = pluck(freq * 2 ** (detune_cents / 2400.0), seconds, seed + 7919, **kw)
    return [(x + y) * 0.5 for x, y in zip(a, b)]


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def lowpass(sound, cutoff, warm=()):
    """A one-pole low-pass filter; `warm` is run through first to set its state (for loops)."""
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out = []
    y = 0.0
    for x in warm:
        y += a * (x - y)
    for x in sound:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(sound, cutoff):
    low = lowpass(sound, cutoff)
    return [x - y for x, y in zip(sound, low)]


def bandpass(sound, low, high):
    return lowpass(highpass(sound, low), high)


def _falling(n, start, k):
    """start, start*r, start*r*r, ... with r = exp(-k): an exponential fall, n long."""
    return list(itertools.accumulate(itertools.repeat(math.exp(-k), n), operator.mul, initial=start))[:n]


def envelope(sound, attack, decay_time, hold=0.0):
    """A short attack, an optional hold, then an exponential fall with time constant decay_time."""
    n = len(sound)
    a = min(n, max(1, int(attack * RATE)))
    h = min(n - a, int(hold * RATE))
    k = 1.0 / max(1e-6, decay_time * RATE)
    gains = [i / a for i in range(a)] + [1.0] * h + _falling(n - a - h, 1.0, k)
    return [x * g for x, g in zip(sound, gains)]


def cycle(period, partials):
    """One cycle, `period` samples long, of whole-number partials: (multiple, amplitude)."""
    return [sum(a * math.sin(2 * math.pi * m * i / period) for m, a in partials) for i in range(period)]


def tone(freq, seconds, partials=((1, 1.0),), phase=0.0):
    """A sum of sine partials (multiple, amplitude); partials need not be whole numbers."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for mult, amp in partials:
        w = 2 * math.pi * freq * mult / RATE
        out = [o + amp * math.sin(w * i + phase) for i, o in enumerate(out)]
    return out


def glide(f0, f1, seconds, curve=1.0):
    """A sine whose pitch slides from f0 to f1."""
    n = int(seconds * RATE)
    out = []
    ph = 0.0
    for i in range(n):
        t = (i / max(1, n - 1)) ** curve
        f = f0 + (f1 - f0) * t
        ph += 2 * math.pi * f / RATE
        out.append(math.sin(ph))
    return out


def bell(freq, seconds, seed=0, decay=0.6):
    """A soft bell: inharmonic partials, the high ones dying first."""
    parts = ((1.0, 1.0, 1.0), (2.0, 0.45, 0.7), (2.76, 0.3, 0.5), (4.07, 0.16, 0.3), (5.4, 0.08, 0.2))
    n = int(seconds * RATE)
    out = [0.0] * n
    for mult, amp, life in parts:
        w = 2 * math.pi * freq * mult / RATE
        # a partial is worked out only while it can be heard (until it falls by 60 dB)
        m = min(n, int(7 * decay * life * RATE))
        fall = _falling(m, amp, 1.0 / (decay * life * RATE))
        out[:m] = [o + g * math.sin(w * i) for i, (o, g) in enumerate(zip(out[:m], fall))]
    return envelope(out, 0.002, 10.0)


def drum(freq, seconds, seed, snap=0.3):
    """A frame-drum stroke: a falling low tone and a breath of skin noise."""
    body = glide(freq * 1.6, freq, seconds, curve=0.3)
    body = envelope(body, 0.002, seconds / 4)
    skin = envelope(bandpass(noise(seconds, seed), 300, 2500), 0.001, 0.02)
    return [b + snap * s for b, s in zip(body, skin)]


def scale(sound, gain):
    return [x * gain for x in sound]


def fade(sound, fade_in=0.003, fade_out=0.02):
    """Ends a clip on silence so that it never clicks."""
    n = len(sound)
    a = min(n, int(fade_in * RATE))
    b = min(n, int(fade_out * RATE))
    out = list(sound)
    for i in range(a):
        out[i] *= i / a
    for i in range(b):
        out[n - 1 - i] *= i / b
    return out


def normalise(sound, peak):
    top = max(map(abs, sound), default=0.0)
    return sound if top == 0 else [x * peak / top for x in sound]


def to_pcm16(sound):
    if max(map(abs, sound), default=0.0) > 1.0:
        sound = [max(-1.0, min(1.0, x)) for x in sound]
    data = array("h", map(int, map(operator.mul, sound, itertools.repeat(32767.0))))
    if sys.byteorder == "big":
        data.byteswap()
    return data.tobytes()
