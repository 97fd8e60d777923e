#!/usr/bin/env python3
"""Synthesises every sound of the game as 44.1 kHz 16-bit mono WAV files.

    synth.py --out DIR     writes every clip into DIR (--jobs N: in N processes, default 2)
    synth.py --list        prints the file names, one a line, and writes nothing

The named clips are the ones the sound service plays by name; `cardDrop_<n>`
and `cardPlace_<n>` are the variants it picks from at random. The output
depends only on this script and its seeds.
"""

import argparse
import concurrent.futures
import os
import random
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dsp  # noqa: E402
import music  # noqa: E402

CARD_VARIANTS = 4
EFFECT_PEAK = 0.5     # effects stay well below full scale: short and soft


def _plucks(notes, scale_, tonic, step, brightness=0.6, ring=1.2, seed=1, double=True):
    """A phrase of plucked notes: (degree, gain) every `step` seconds."""
    length = step * len(notes) + ring
    buf = dsp.silence(length)
    make = dsp.course if double else dsp.pluck
    for k, (degree, gain) in enumerate(notes):
        freq = dsp.degree_freq(scale_, tonic, degree)
        note = make(freq, ring, seed + k, brightness=brightness)
        dsp.mix_into(buf, note, k * step, gain=gain)
    return buf


def click():
    # a light wooden tick
    body = dsp.envelope(dsp.tone(1850, 0.05, ((1, 1.0), (2.3, 0.3))), 0.0005, 0.008)
    tap = dsp.envelope(dsp.bandpass(dsp.noise(0.05, 3), 1500, 6000), 0.0003, 0.004)
    return [b * 0.7 + t * 0.5 for b, t in zip(body, tap)]


def button():
    # the change-turn button appears: two soft rising bell notes
    buf = dsp.silence(0.7)
    dsp.mix_into(buf, dsp.bell(659.3, 0.6, decay=0.35), 0.0, gain=0.6)
    dsp.mix_into(buf, dsp.bell(880.0, 0.55, decay=0.35), 0.09, gain=0.7)
    return buf


def chips():
    # coins: bright clinks of small metal discs, falling into place
    rng = random.Random(21)
    buf = dsp.silence(0.75)
    t = 0.0
    for k in range(7):
        f = rng.uniform(2600, 4200)
        clink = dsp.envelope(dsp.tone(f, 0.25, ((1, 1.0), (1.51, 0.6), (2.37, 0.35), (3.1, 0.2))), 0.0005, 0.04)
        dsp.mix_into(buf, clink, t, gain=rng.uniform(0.4, 1.0) * (1 - k * 0.08))
        t += rng.uniform(0.035, 0.09)
    return dsp.lowpass(buf, 9000)


def shuffle():
    # a riffle: a fast, thinning run of card flicks
    rng = random.Random(31)
    buf = dsp.silence(0.8)
    t = 0.0
    k = 0
    while t < 0.62:
        flick = dsp.envelope(dsp.bandpass(dsp.noise(0.03, 100 + k), 1200, 5000), 0.0005, 0.004)
        dsp.mix_into(buf, flick, t, gain=rng.uniform(0.5, 1.0) * (0.6 + 0.4 * (t / 0.62)))
        t += rng.uniform(0.011, 0.02)
        k += 1
    # the bridge that closes the riffle
    brush = dsp.envelope(dsp.bandpass(dsp.noise(0.18, 7), 400, 3000), 0.03, 0.06)
    dsp.mix_into(buf, brush, 0.6, gain=0.8)
    return buf


def game_start():
    # an online match begins: a rising santur phrase in Chahargah over a drum stroke
    phrase = _plucks([(0, 0.7), (2, 0.7), (4, 0.8), (7, 1.0)], dsp.CHAHARGAH, dsp.C4, 0.11, ring=1.0, seed=40)
    dsp.mix_into(phrase, dsp.lowpass(dsp.drum(75, 0.5, 4, snap=0.2), 1200), 0.0, gain=0.9)
    dsp.mix_into(phrase, dsp.drum(220, 0.2, 6, snap=0.7), 0.33, gain=0.4)
    return phrase


def win():
    # a bright run up Chahargah that settles on a ringing chord
    phrase = _plucks([(0, 0.6), (2, 0.6), (4, 0.7), (5, 0.7), (7, 0.9)], dsp.CHAHARGAH, dsp.C4, 0.1, ring=1.2,
                     seed=50, double=False)
    for k, degree in enumerate((7, 9, 11)):
        freq = dsp.degree_freq(dsp.CHAHARGAH, dsp.C4, degree)
        dsp.mix_into(phrase, dsp.course(freq, 1.4, 60 + k, brightness=0.7), 0.55, gain=0.45)
    dsp.mix_into(phrase, dsp.bell(2093.0, 1.2, decay=0.5), 0.55, gain=0.15)
    return phrase


def lose():
    # a slow fall through Shur, ending low on the tonic
    return _plucks([(4, 0.8), (3, 0.7), (2, 0.7), (1, 0.7), (0, 0.9)], dsp.SHUR, dsp.D4 / 2, 0.22, brightness=0.35,
                   ring=1.5, seed=70)


def soor():
    # a sweep: a quick flourish up two octaves with bells
    notes = [(d, 0.5 + 0.04 * d) for d in range(0, 11)]
    phrase = _plucks(notes, dsp.CHAHARGAH, dsp.C4, 0.045, brightness=0.7, ring=0.8, seed=80, double=False)
    dsp.mix_into(phrase, dsp.bell(1046.5, 1.0, decay=0.45), 0.5, gain=0.35)
    dsp.mix_into(phrase, dsp.bell(1568.0, 0.9, decay=0.4), 0.56, gain=0.25)
    return phrase


def jack():
    # a jack sweeps the table: a swish of air and a low string
    swish = dsp.bandpass(dsp.noise(0.5, 90), 600, 4000)
    n = len(swish)
    swish = [x * (i / n) ** 0.6 * (1 - i / n) ** 1.4 * 3 for i, x in enumerate(swish)]
    buf = dsp.silence(0.9)
    dsp.mix_into(buf, swish, 0.0, gain=0.7)
    dsp.mix_into(buf, dsp.course(dsp.D4 / 2, 0.8, 91, brightness=0.3), 0.32, gain=0.8)
    return buf


def won():
    # cards gathered in: two quick soft plucks and a brush
    buf = _plucks([(4, 0.6), (7, 0.7)], dsp.SHUR, dsp.D4, 0.07, brightness=0.5, ring=0.45, seed=100)
    brush = dsp.envelope(dsp.bandpass(dsp.noise(0.12, 101), 800, 4000), 0.01, 0.03)
    dsp.mix_into(buf, brush, 0.0, gain=0.35)
    return buf


def notify():
    # a gentle two-tone bell
    buf = dsp.silence(1.1)
    dsp.mix_into(buf, dsp.bell(784.0, 1.0, decay=0.5), 0.0, gain=0.7)
    dsp.mix_into(buf, dsp.bell(1046.5, 0.9, decay=0.5), 0.16, gain=0.6)
    return buf


def chat():
    # a bubbly pop, rising
    pop = dsp.envelope(dsp.glide(520, 1180, 0.16, curve=0.5), 0.003, 0.05)
    buf = dsp.silence(0.3)
    dsp.mix_into(buf, pop, 0.0, gain=0.9)
    dsp.mix_into(buf, dsp.envelope(dsp.glide(900, 1500, 0.1, curve=0.5), 0.002, 0.03), 0.07, gain=0.4)
    return buf


def panel_cards():
    # a panel of cards slides open: a soft airy fan
    swish = dsp.bandpass(dsp.noise(0.42, 110), 900, 5000)
    n = len(swish)
    return [x * (i / n) ** 0.3 * (1 - i / n) ** 2 * 2.2 for i, x in enumerate(swish)]


def card_drop(variant):
    # a card leaves the hand and lands: a papery slap with a small body thump
    rng = random.Random(200 + variant)
    slap = dsp.envelope(dsp.bandpass(dsp.noise(0.12, 210 + variant), rng.uniform(500, 800), rng.uniform(3500, 5000)),
                        0.0008, rng.uniform(0.012, 0.02))
    thump = dsp.envelope(dsp.glide(rng.uniform(150, 190), 90, 0.1, curve=0.4), 0.001, 0.02)
    slide = dsp.envelope(dsp.bandpass(dsp.noise(0.06, 220 + variant), 2000, 7000), 0.02, 0.012)
    buf = dsp.silence(0.16)
    dsp.mix_into(buf, slide, 0.0, gain=0.25)
    at = 0.03 + variant * 0.004
    dsp.mix_into(buf, slap, at, gain=1.0)
    dsp.mix_into(buf, thump, at, gain=0.5)
    return buf


def card_place(variant):
    # a card set down gently: a light slide and a soft tap
    rng = random.Random(300 + variant)
    slide = dsp.envelope(dsp.bandpass(dsp.noise(0.1, 310 + variant), 1500, 6000), 0.03, 0.02)
    tap = dsp.envelope(dsp.bandpass(dsp.noise(0.06, 320 + variant), rng.uniform(700, 1000), 3000), 0.0008, 0.008)
    buf = dsp.silence(0.16)
    dsp.mix_into(buf, slide, 0.0, gain=0.4)
    dsp.mix_into(buf, tap, 0.05 + variant * 0.005, gain=0.7)
    return buf


def cheer():
    # the New-Year show begins: a quick festive run and a chord, brighter than a win
    phrase = _plucks([(0, 0.6), (2, 0.6), (4, 0.7), (7, 0.8), (9, 0.8), (11, 1.0)], dsp.CHAHARGAH, dsp.C4, 0.07,
                     brightness=0.8, ring=1.1, seed=120)
    for k, degree in enumerate((7, 11, 14)):
        freq = dsp.degree_freq(dsp.CHAHARGAH, dsp.C4, degree)
        dsp.mix_into(phrase, dsp.course(freq, 1.2, 125 + k, brightness=0.7), 0.45, gain=0.4)
    return phrase


def explode():
    # the envelope bursts open: a soft drum thump and a spray of air
    buf = dsp.silence(0.9)
    dsp.mix_into(buf, dsp.lowpass(dsp.drum(60, 0.6, 130, snap=0.4), 1500), 0.0, gain=1.0)
    spray = dsp.envelope(dsp.bandpass(dsp.noise(0.5, 131), 900, 6000), 0.002, 0.2)
    dsp.mix_into(buf, spray, 0.01, gain=0.5)
    return buf


def prize():
    # one prize flies into place: a rising bell
    buf = dsp.silence(0.6)
    dsp.mix_into(buf, dsp.bell(987.8, 0.5, decay=0.3), 0.0, gain=0.6)
    dsp.mix_into(buf, dsp.bell(1318.5, 0.45, decay=0.3), 0.05, gain=0.5)
    return buf


def good():
    # the show ends: a settled two-note close in Shur
    return _plucks([(4, 0.7), (0, 0.9)], dsp.SHUR, dsp.D4, 0.14, brightness=0.5, ring=1.0, seed=140)


NAMED = {
    "click": click, "chips": chips, "shuffle": shuffle, "gameStart": game_start, "lose": lose, "win": win,
    "soor": soor, "jack": jack, "button": button, "won": won, "notify": notify, "chat": chat,
    "panelCards": panel_cards, "cheer": cheer, "explode": explode, "prize": prize, "good": good,
}


def clips():
    """Every clip by file stem, in a fixed order."""
    out = [(name, NAMED[name]) for name in NAMED]
    out.append(("music", None))
    out += [(f"cardDrop_{v}", (lambda v=v: card_drop(v))) for v in range(CARD_VARIANTS)]
    out += [(f"cardPlace_{v}", (lambda v=v: card_place(v))) for v in range(CARD_VARIANTS)]
    return out


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(dsp.RATE)
        out.writeframes(dsp.to_pcm16(samples))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    if args.list:
        print("\n".join(f"{name}.wav" for name, _ in clips()))
        return 0
    if not args.out:
        parser.error("--out DIR is needed")
    os.makedirs(args.out, exist_ok=True)
    names = [name for name, _ in clips()]
    if args.jobs > 1:
        # the music takes as long as all the effects together: make them side by side
        first = sorted(names, key=lambda n: n != "music")
        with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
            list(pool.map(_make, first, [args.out] * len(first)))
    else:
        for name in names:
            _make(name, args.out)
    return 0


def _make(name, out):
    make = dict(clips())[name]
    if make is None:
        samples = music.render()     # already shaped into its own loop
    else:
        samples = dsp.fade(dsp.normalise(make(), EFFECT_PEAK))
    write_wav(os.path.join(out, f"{name}.wav"), samples)


if __name__ == "__main__":
    sys.exit(main())
