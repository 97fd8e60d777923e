#!/usr/bin/env python3
"""Checks that includes in src/ run downward only.

Layers, lowest first: platform; core_state and relay; model; reactive; the
shell (the app's frame: services, view bases, panels and controls that every
feature's screens are made of); the features; app. A feature includes no other
feature: features talk through components, and through the interfaces of
model/. The relay includes only platform/ and relay/.
"""
import pathlib
import re
import sys

LEVEL = {"platform": 0, "core_state": 1, "relay": 1, "model": 2, "reactive": 3, "shell": 4, "app": 6}
FEATURES = {"rules", "bot", "backend", "online", "progression", "ads"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def level(top):
    return 5 if top in FEATURES else LEVEL.get(top)


def main():
    src = pathlib.Path(__file__).resolve().parent.parent / "src"
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".h", ".cpp"}:
            continue
        top = path.relative_to(src).parts[0]
        own = level(top)
        if own is None:
            faults.append(f"{path.relative_to(src)}: folder '{top}' has no layer")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            other = level(target)
            where = f"{path.relative_to(src)}:{number}"
            if other is None:
                continue  # a generated header or a header beside the file
            if other > own:
                faults.append(f"{where}: {top}/ may not include {target}/, which lies above it")
            elif own == 5 and other == 5 and target != top:
                faults.append(f"{where}: feature {top}/ may not include feature {target}/")
            elif top == "relay" and target not in {"platform", "relay"}:
                faults.append(f"{where}: the relay includes no game code ({target}/)")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
