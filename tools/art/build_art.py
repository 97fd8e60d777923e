#!/usr/bin/env python3
"""Writes every SVG of the game's artwork under assets/ (or --out DIR).

The output depends only on these scripts, so running it again gives the same
bytes; --list prints the relative file names without writing anything.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import achievements  # noqa: E402
import avatars  # noqa: E402
import backs  # noqa: E402
import cards  # noqa: E402
import emoji  # noqa: E402
import icons  # noqa: E402
import scenery  # noqa: E402
import svg as svglib  # noqa: E402

MODULES = [cards, backs, avatars, icons, achievements, emoji, scenery]


def all_files():
    names = []
    for module in MODULES:
        names.extend(module.files())
    return names


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets"))
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    if args.list:
        print("\n".join(all_files()))
        return 0
    for module in MODULES:
        docs = module.build()
        if sorted(docs) != sorted(module.files()):
            sys.exit(f"{module.__name__}: the files it lists are not the files it draws")
        for name, doc in docs.items():
            svglib.write(os.path.join(args.out, name), doc)
    return 0


if __name__ == "__main__":
    sys.exit(main())
