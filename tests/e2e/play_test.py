#!/usr/bin/env python3
"""The programs as a player meets them: separate processes on loopback.

Starts velmora-backend and velmora-relay on free ports and the game, velmora,
off screen against that backend. The game must sign in (the backend keeps its
player, and the game stores the relay that the backend's title data names) and
show its menu.
While the game runs, an off-screen phone of velmora-selfplay plays a match
against the computer through the same backend, and two more play each other
through the relay process; both records of that match must agree card for card,
and every record must recount. Last, SIGTERM ends every program with status 0
and no sanitizer report, and the game has kept what it stored.

usage: play_test.py BIN_DIR RECOUNT_SCRIPT
"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path

from programs import (START_SECONDS, Failure, Programs, player_count, preference,
                      run_until_failure, wait_for)

MATCH_SECONDS = 300
PLAYS_IN_A_MATCH = 48


def record(program):
    lines = [line for line in program.out.read_text().splitlines() if line.strip()]
    if len(lines) != 1:
        raise Failure(f"{program.name} printed {len(lines)} records, not one")
    return json.loads(lines[0])


def finish(program, recount_script):
    if program.wait(MATCH_SECONDS) != 0:
        raise Failure(f"the match of {program.name} failed")
    result = subprocess.run([sys.executable, recount_script, str(program.out)],
                            capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise Failure(f"the record of {program.name} does not recount:\n"
                      f"{result.stdout}{result.stderr}")
    return record(program)


def play(bin_dir, recount_script):
    with tempfile.TemporaryDirectory(prefix="velmora-e2e-") as folder, \
            Programs(bin_dir, Path(folder)) as programs:
        backend, _ = programs.start_servers()
        phone = {"VELMORA_BACKEND_URL": programs.backend_url}
        game = programs.start("game", "velmora", env=phone)
        # Signed in: the backend keeps the player and the game the relay that
        # the title data named. At the menu: its coin counter, shown, has
        # stored the day's free videos.
        wait_for("sign-in of the game and its menu",
                 lambda: player_count(backend.data) >= 1 and
                 preference(game.data, "TransferToMirror") == programs.relay_endpoint and
                 preference(game.data, "DailyCreditAvailableTimes") is not None,
                 START_SECONDS, [game])

        computer = programs.start("computer", "velmora-selfplay", "normal", "1", "1", env=phone)
        finish(computer, recount_script)

        # Both phones get ready; the first then searches and waits in a room of
        # its own, and the second's search finds it.
        first = programs.start("first", "velmora-selfplay", "relay", "1", "1", env=phone,
                               stdin=subprocess.PIPE)
        second = programs.start("second", "velmora-selfplay", "relay", "2", "1", env=phone,
                                stdin=subprocess.PIPE)
        wait_for("ready phones", lambda: first.said("ready") and second.said("ready"),
                 START_SECONDS, [first, second])
        first.tell("search")
        wait_for("room of the first phone", lambda: first.said("in a room"), START_SECONDS,
                 [first])
        second.tell("search")
        one, two = finish(first, recount_script), finish(second, recount_script)
        for key in ("table", "deals", "moves", "phones"):
            if one[key] != two[key]:
                raise Failure(f"the two phones saw different {key}:\n{one[key]}\n{two[key]}")
        if len(one["moves"]) != PLAYS_IN_A_MATCH:
            raise Failure(f"the match over the relay had {len(one['moves'])} plays")

        if game.poll() is not None:
            raise Failure("the game ended by itself")
        programs.stop_all()
        if preference(game.data, "TransferToMirror") != programs.relay_endpoint:
            raise Failure("the game lost its stored preferences on the way out")
        print(f"the game signed in; a match against the computer and one over the relay "
              f"({len(one['moves'])} plays) recount and agree; every program stopped cleanly")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(run_until_failure(play, Path(sys.argv[1]), sys.argv[2]))
