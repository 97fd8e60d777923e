#!/usr/bin/env python3
"""Checks the artwork and the sounds the game loads.

    check_assets.py --assets DIR --sounds DIR

Pictures: every file the game asks for exists, is well-formed SVG using only what
Qt's SVG renderer draws (no CSS, filters, masks, clipping, text or images), every
url(#...) points at a gradient of the same file, and the art scripts still write
exactly the committed files. Sounds: every clip the sound service names is there,
as 44.1 kHz 16-bit mono, audible, unclipped and starting and ending quietly; the
music is 20 to 30 seconds long and joins its end to its start.
"""

import argparse
import math
import os
import re
import subprocess
import sys
import tempfile
import wave
import xml.etree.ElementTree as ET
from array import array

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
NS = "{http://www.w3.org/2000/svg}"
ALLOWED = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}

RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
ACHIEVEMENT_IDS = list(range(1, 26)) + [27, 29, 30, 31]
NAMED_CLIPS = ["click", "chips", "shuffle", "gameStart", "lose", "win", "soor", "jack", "button", "won",
               "music", "notify", "chat", "panelCards", "cheer", "explode", "prize", "good"]
CARD_LISTS = ["cardDrop", "cardPlace"]

failures = []


def fail(message):
    failures.append(message)


def expected_svgs():
    names = [f"cards/{r}{s}.svg" for s in "CDHS" for r in RANKS]
    names += [f"cards/back_{i}.svg" for i in list(range(102)) + [9000, 9001, 9002]]
    names += [f"avatars/avatar_{i}.svg" for i in list(range(121)) + [9000, 9001, 9002, 10001, 10002]]
    names += [f"achievements/ach_{i}.svg" for i in ACHIEVEMENT_IDS]
    names += ["table/felt.svg", "app/icon.svg", "emoji/face_0_00.svg", "icons/settings.svg", "icons/coin.svg"]
    return names


def check_svg(path, name):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        fail(f"{name}: not well-formed ({error})")
        return
    if root.tag != NS + "svg" or not root.get("viewBox"):
        fail(f"{name}: the root is not an <svg> with a viewBox")
    ids = set()
    refs = set()
    for el in root.iter():
        tag = el.tag.replace(NS, "")
        if tag not in ALLOWED:
            fail(f"{name}: <{tag}> is not drawn by the renderer")
        for key, value in el.attrib.items():
            if key in ("style", "class", "filter", "mask", "clip-path") or "href" in key:
                fail(f"{name}: attribute {key} is not supported")
            refs.update(re.findall(r"url\(#([^)]+)\)", value))
        if el.get("id"):
            ids.add(el.get("id"))
    for ref in sorted(refs - ids):
        fail(f"{name}: url(#{ref}) points at nothing")


def check_pictures(assets):
    committed = set()
    for folder, _, files in os.walk(assets):
        for f in files:
            if f.endswith(".svg"):
                committed.add(os.path.relpath(os.path.join(folder, f), assets).replace(os.sep, "/"))
    for name in expected_svgs():
        if name not in committed:
            fail(f"missing picture {name}")
    for name in sorted(committed):
        check_svg(os.path.join(assets, name), name)
    # The committed files are the scripts' output, byte for byte, and nothing else.
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "art", "build_art.py"), "--out", out],
                       check=True)
        made = set()
        for folder, _, files in os.walk(out):
            for f in files:
                made.add(os.path.relpath(os.path.join(folder, f), out).replace(os.sep, "/"))
        for name in sorted(made - committed):
            fail(f"{name} is written by the art scripts but not committed")
        for name in sorted(committed - made):
            fail(f"{name} is committed but no script writes it")
        for name in sorted(made & committed):
            with open(os.path.join(out, name), "rb") as a, open(os.path.join(assets, name), "rb") as b:
                if a.read() != b.read():
                    fail(f"{name} differs from what the art scripts write now")
    return len(committed)


def read_wav(path):
    with wave.open(path, "rb") as w:
        form = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        data = array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return form, [v / 32767.0 for v in data]


def check_sounds(sounds):
    present = {f[:-4] for f in os.listdir(sounds) if f.endswith(".wav")} if os.path.isdir(sounds) else set()
    wanted = list(NAMED_CLIPS)
    for prefix in CARD_LISTS:
        variants = sorted(n for n in present if re.fullmatch(prefix + r"_\d+", n))
        if len(variants) < 2:
            fail(f"{prefix}: fewer than two variants")
        wanted += variants
    for name in wanted:
        path = os.path.join(sounds, name + ".wav")
        if name not in present:
            fail(f"missing sound {name}.wav")
            continue
        form, x = read_wav(path)
        if form != (1, 2, 44100):
            fail(f"{name}: {form} is not mono 16-bit 44.1 kHz")
            continue
        seconds = len(x) / 44100.0
        peak = max(map(abs, x), default=0.0)
        if not 0.05 < peak < 0.99:
            fail(f"{name}: peak {peak:.3f} is silent or clipped")
        if name == "music":
            if not 20.0 <= seconds <= 30.0:
                fail(f"music: {seconds:.1f} s is not a 20 to 30 second loop")
            # the jump from the last sample back to the first is no bigger than any inside
            steepest = max(abs(b - a) for a, b in zip(x, x[1:]))
            if abs(x[0] - x[-1]) > steepest:
                fail("music: the loop has a seam")
            quarter = len(x) // 4
            loudness = [math.sqrt(sum(v * v for v in x[k * quarter:(k + 1) * quarter]) / quarter) for k in range(4)]
            if min(loudness) < 0.25 * max(loudness):
                fail(f"music: uneven loudness through the loop {loudness}")
        else:
            if not 0.02 <= seconds <= 3.0:
                fail(f"{name}: {seconds:.2f} s is not a short effect")
            if abs(x[0]) > 0.01 or abs(x[-1]) > 0.01:
                fail(f"{name}: starts or ends with a click")
    return len(wanted)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--sounds", required=True)
    args = parser.parse_args()
    pictures = check_pictures(args.assets)
    sounds = check_sounds(args.sounds)
    if failures:
        print("\n".join(failures))
        print(f"{len(failures)} problems")
        return 1
    print(f"{pictures} pictures and {sounds} sounds are in order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
