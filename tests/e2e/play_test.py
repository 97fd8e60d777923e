#!/usr/bin/env python3
"""The programs as a player meets them: separate processes on loopback.

Starts velmora-backend and velmora-relay on free ports and the game, velmora,
off screen against that backend. The game must sign in (the backend keeps its
player, and the game stores the relay that the backend's title data names).
Then an off-screen phone of velmora-selfplay plays a match against the
computer through the same backend, and two more play each other through the
relay process. Both records of that match must agree card for card and
recount. Last, SIGTERM ends every program with status 0 and no sanitizer
report.

usage: play_test.py BIN_DIR RECOUNT_SCRIPT
Every wait has a time limit; only processes started here are ended.
"""
import json
import os
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SANITIZER_MARKS = ("AddressSanitizer", "LeakSanitizer", "runtime error:")
START_SECONDS = 60
MATCH_SECONDS = 240
STOP_SECONDS = 30


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for(what, done, seconds, processes=()):
    limit = time.monotonic() + seconds
    while time.monotonic() < limit:
        if done():
            return
        for process in processes:
            if process.poll() is not None:
                raise Failure(f"{process.name} ended ({process.returncode}) while waiting: {what}")
        time.sleep(0.2)
    raise Failure(f"no {what} after {seconds} s")


class Program:
    """One started program, its standard error in a file of its own."""

    def __init__(self, name, argv, env, folder, stdin=subprocess.DEVNULL, stdout=None):
        self.name = name
        self.errors = folder / f"{name}.err"
        self.out = folder / f"{name}.out"
        with open(self.errors, "wb") as err, open(self.out, "wb") as out:
            self.process = subprocess.Popen(argv, env=env, stdin=stdin, stdout=out, stderr=err)

    @property
    def returncode(self):
        return self.process.returncode

    def poll(self):
        return self.process.poll()

    def said(self, text):
        return text in self.errors.read_text(errors="replace")

    def stop(self, seconds=STOP_SECONDS):
        """SIGTERM, then the exit status; a kill only when it does not end."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure(f"{self.name} did not end within {seconds} s of SIGTERM")

    def wait(self, seconds):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"{self.name} did not end within {seconds} s")

    def check_clean(self):
        text = self.errors.read_text(errors="replace")
        for mark in SANITIZER_MARKS:
            if mark in text:
                raise Failure(f"{self.name} reported a fault:\n{text[-4000:]}")

    def tail(self):
        return f"--- {self.name} (status {self.returncode}):\n" + self.errors.read_text(
            errors="replace")[-3000:]


def player_count(database):
    if not database.exists():
        return 0
    try:
        with sqlite3.connect(f"file:{database}?mode=ro", uri=True, timeout=5) as db:
            return db.execute("SELECT COUNT(*) FROM players").fetchone()[0]
    except sqlite3.Error:
        return 0


def stored_relay(preferences):
    try:
        return json.loads(preferences.read_text()).get("TransferToMirror")
    except (OSError, ValueError):
        return None


def records(program):
    lines = [line for line in program.out.read_text().splitlines() if line.strip()]
    if len(lines) != 1:
        raise Failure(f"{program.name} printed {len(lines)} records:\n{program.tail()}")
    return json.loads(lines[0])


def recount(script, program):
    result = subprocess.run([sys.executable, script, str(program.out)], capture_output=True,
                            text=True, timeout=60)
    if result.returncode != 0:
        raise Failure(f"the record of {program.name} does not recount:\n{result.stdout}"
                      f"{result.stderr}")


def play(bin_dir, recount_script, folder):
    backend_port, relay_port = free_port(), free_port()
    base = {key: value for key, value in os.environ.items() if not key.startswith("VELMORA_")}
    base.update(VELMORA_LISTEN_ADDRESS="127.0.0.1", VELMORA_BACKEND_PORT=str(backend_port),
                VELMORA_RELAY_PORT=str(relay_port), VELMORA_RELAY_TRANSPORT="Tcp")
    base.setdefault("QT_QPA_PLATFORM", "offscreen")
    base.setdefault("QT_QUICK_BACKEND", "software")

    def env(name, **extra):
        data = folder / name
        data.mkdir()
        return {**base, "VELMORA_DATA_DIR": str(data), **extra}

    started = []

    def start(name, program, *args, **kwargs):
        extra = kwargs.pop("env", {})
        started.append(Program(name, [str(bin_dir / program), *args], env(name, **extra), folder,
                               **kwargs))
        return started[-1]

    try:
        backend = start("backend", "velmora-backend")
        relay = start("relay", "velmora-relay", env={"VELMORA_HEADLESS": "1"})
        wait_for("backend serving", lambda: backend.said("serving http://"), START_SECONDS,
                 [backend])
        wait_for("relay listening", lambda: relay.said("listening on TCP"), START_SECONDS, [relay])

        url = f"http://127.0.0.1:{backend_port}"
        game = start("game", "velmora", env={"VELMORA_BACKEND_URL": url})
        wanted = f"127.0.0.1_{relay_port}_Tcp"
        wait_for("sign-in of the game",
                 lambda: player_count(folder / "backend" / "backend.sqlite3") >= 1 and
                 stored_relay(folder / "game" / "preferences.json") == wanted,
                 START_SECONDS, [game])

        phone = {"VELMORA_BACKEND_URL": url}
        computer = start("computer", "velmora-selfplay", "normal", "1", "1", env=phone)
        if computer.wait(MATCH_SECONDS) != 0:
            raise Failure(f"the match against the computer failed:\n{computer.tail()}")
        recount(recount_script, computer)

        # The first phone waits in a room before the second searches, so the
        # second's search finds it.
        first = start("first", "velmora-selfplay", "relay", "1", "1", env=phone,
                      stdin=subprocess.PIPE)
        second = start("second", "velmora-selfplay", "relay", "2", "1", env=phone,
                       stdin=subprocess.PIPE)
        wait_for("ready phones", lambda: first.said("ready") and second.said("ready"),
                 START_SECONDS, [first, second])
        first.process.stdin.write(b"go\n")
        first.process.stdin.close()
        wait_for("room of the first phone", lambda: first.said("in a room"), START_SECONDS,
                 [first])
        second.process.stdin.write(b"go\n")
        second.process.stdin.close()
        for phone_program in (first, second):
            if phone_program.wait(MATCH_SECONDS) != 0:
                raise Failure(f"the match over the relay failed:\n{phone_program.tail()}")
            recount(recount_script, phone_program)
        one, two = records(first), records(second)
        for key in ("table", "deals", "moves", "phones"):
            if one[key] != two[key]:
                raise Failure(f"the two phones saw different {key}:\n{one[key]}\n{two[key]}")
        if len(one["moves"]) < 48:
            raise Failure(f"the match over the relay has only {len(one['moves'])} plays")

        if game.poll() is not None:
            raise Failure(f"the game ended by itself:\n{game.tail()}")
        for program in (game, relay, backend):
            if program.stop() != 0:
                raise Failure(f"{program.name} did not exit cleanly on SIGTERM:\n{program.tail()}")
        if stored_relay(folder / "game" / "preferences.json") != wanted:
            raise Failure("the game's preferences lost the relay on the way out")
        for program in started:
            program.check_clean()
        print(f"the game signed in; a match against the computer and one over the relay "
              f"({len(one['moves'])} plays) agree and recount; every program stopped cleanly")
    except Failure:
        for program in started:
            print(program.tail(), file=sys.stderr)
        raise
    finally:
        for program in started:
            if program.poll() is None:
                program.process.kill()
                program.process.wait()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    bin_dir, recount_script = Path(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="velmora-e2e-") as folder:
        try:
            play(bin_dir, recount_script, Path(folder))
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
