#!/usr/bin/env python3
"""`cmake --install` into a scratch prefix, and the installed programs run there.

The prefix holds the three programs, a desktop entry that desktop-file-validate
accepts and whose program and icon are in the prefix, and the icon in the
hicolor theme. The installed backend and relay then start on free ports, and the
installed game starts off screen in an empty folder, far from the build, and
signs in to the backend inside it; SIGTERM ends each one with status 0.

usage: install_test.py BUILD_DIR
"""
import configparser
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from programs import START_SECONDS, Failure, Programs, player_count, preference, \
    run_until_failure, wait_for

PROGRAMS = ("velmora", "velmora-backend", "velmora-relay")
ICONS = ("share/icons/hicolor/scalable/apps/velmora.svg",
         "share/icons/hicolor/512x512/apps/velmora.png")


def check_prefix(prefix):
    for name in PROGRAMS:
        if not (prefix / "bin" / name).is_file():
            raise Failure(f"bin/{name} was not installed")
    for icon in ICONS:
        if not (prefix / icon).is_file():
            raise Failure(f"{icon} was not installed")
    entry = prefix / "share/applications/velmora.desktop"
    if not entry.is_file():
        raise Failure("the desktop entry was not installed")
    if shutil.which("desktop-file-validate"):
        result = subprocess.run(["desktop-file-validate", str(entry)], capture_output=True,
                                text=True, timeout=30)
        if result.returncode != 0 or result.stdout.strip():
            raise Failure(f"the desktop entry is not valid:\n{result.stdout}{result.stderr}")
    fields = configparser.ConfigParser(interpolation=None)
    fields.optionxform = str
    fields.read(entry)
    desktop = fields["Desktop Entry"]
    if desktop.get("Exec", "").split()[0] not in PROGRAMS or desktop.get("Icon") != "velmora":
        raise Failure("the desktop entry names another program or icon")


def install_and_run(build_dir):
    with tempfile.TemporaryDirectory(prefix="velmora-install-") as scratch:
        prefix = Path(scratch) / "prefix"
        result = subprocess.run(["cmake", "--install", str(build_dir), "--prefix", str(prefix)],
                                capture_output=True, text=True, timeout=120)
        if result.returncode != 0:
            raise Failure(f"cmake --install failed:\n{result.stdout}{result.stderr}")
        check_prefix(prefix)

        runs = Path(scratch) / "runs"
        runs.mkdir()
        with Programs(prefix / "bin", runs) as programs:
            programs.start_servers()
            # With no backend named, the game signs in to the one inside it.
            game = programs.start("game", "velmora")
            wait_for("sign-in of the installed game",
                     lambda: player_count(game.data) >= 1 and
                     preference(game.data, "TransferToMirror") is not None,
                     START_SECONDS, [game])
            programs.stop_all()
        print("installed: the programs, the desktop entry and the icons; the installed servers "
              "and game started and stopped cleanly")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(run_until_failure(install_and_run, Path(sys.argv[1])))
