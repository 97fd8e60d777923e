"""Started programs for the tests of this folder: each runs with a data folder
and a file of standard error of its own, is stopped by SIGTERM and must exit
with 0 and no sanitizer report. Every wait has a time limit; only processes
started here are ended."""
import json
import os
import signal
import socket
import sqlite3
import subprocess
import sys
import time

SANITIZER_MARKS = ("AddressSanitizer", "LeakSanitizer", "runtime error:")
START_SECONDS = 60
STOP_SECONDS = 30


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for(what, done, seconds, programs=()):
    """Polls `done` until it holds; fails when time runs out or one of
    `programs` ends first."""
    limit = time.monotonic() + seconds
    while time.monotonic() < limit:
        if done():
            return
        for program in programs:
            if program.poll() is not None:
                raise Failure(f"{program.name} ended ({program.returncode}) while waiting for "
                              f"{what}")
        time.sleep(0.2)
    raise Failure(f"no {what} after {seconds} s")


class Program:
    """One started program."""

    def __init__(self, name, argv, env, folder, stdin):
        self.name = name
        self.data = folder / name
        self.errors = folder / f"{name}.err"
        self.out = folder / f"{name}.out"
        self.data.mkdir()
        with open(self.errors, "wb") as err, open(self.out, "wb") as out:
            self.process = subprocess.Popen(argv, env={**env, "VELMORA_DATA_DIR": str(self.data)},
                                            cwd=self.data, stdin=stdin, stdout=out, stderr=err)

    @property
    def returncode(self):
        return self.process.returncode

    def poll(self):
        return self.process.poll()

    def said(self, text):
        return text in self.errors.read_text(errors="replace")

    def tell(self, line):
        self.process.stdin.write(line.encode() + b"\n")
        self.process.stdin.close()

    def wait(self, seconds):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"{self.name} did not end within {seconds} s") from None

    def stop(self):
        """SIGTERM; fails unless the program exits with 0 in time."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        if self.wait(STOP_SECONDS) != 0:
            raise Failure(f"{self.name} did not exit cleanly on SIGTERM")

    def check_clean(self):
        text = self.errors.read_text(errors="replace")
        for mark in SANITIZER_MARKS:
            if mark in text:
                raise Failure(f"{self.name} reported a fault")

    def tail(self):
        text = self.errors.read_text(errors="replace")[-3000:]
        return f"--- {self.name} (status {self.returncode}), standard error:\n{text}"


class Programs:
    """The programs of one test, with loopback ports of their own. On leaving,
    whatever still runs is killed, and after a failure every standard error
    is printed."""

    def __init__(self, bin_dir, folder):
        self.bin_dir = bin_dir
        self.folder = folder
        self.backend_port = free_port()
        self.relay_port = free_port()
        self.started = []
        env = {key: value for key, value in os.environ.items() if not key.startswith("VELMORA_")}
        env.update(VELMORA_LISTEN_ADDRESS="127.0.0.1", VELMORA_BACKEND_PORT=str(self.backend_port),
                   VELMORA_RELAY_PORT=str(self.relay_port), VELMORA_RELAY_TRANSPORT="Tcp")
        # A home of their own: nothing lands in the user's folders.
        env["HOME"] = str(folder)
        env.pop("XDG_DATA_HOME", None)
        env.pop("XDG_CONFIG_HOME", None)
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        env.setdefault("QT_QUICK_BACKEND", "software")
        self.env = env

    @property
    def backend_url(self):
        return f"http://127.0.0.1:{self.backend_port}"

    @property
    def relay_endpoint(self):
        """The relay as the backend's title data names it to the game."""
        return f"127.0.0.1_{self.relay_port}_Tcp"

    def start(self, name, program, *args, env=None, stdin=subprocess.DEVNULL):
        started = Program(name, [str(self.bin_dir / program), *args], {**self.env, **(env or {})},
                          self.folder, stdin)
        self.started.append(started)
        return started

    def start_servers(self):
        """The backend and the relay, once both listen."""
        backend = self.start("backend", "velmora-backend")
        relay = self.start("relay", "velmora-relay", env={"VELMORA_HEADLESS": "1"})
        wait_for("backend serving", lambda: backend.said("serving http://"), START_SECONDS,
                 [backend])
        wait_for("relay listening", lambda: relay.said("listening on TCP"), START_SECONDS, [relay])
        return backend, relay

    def stop_all(self):
        """SIGTERM to everything still running, latest first; then no program
        may have reported a fault."""
        for program in reversed(self.started):
            if program.poll() is None:
                program.stop()
        for program in self.started:
            program.check_clean()

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None:
            for program in self.started:
                print(program.tail(), file=sys.stderr)
        for program in self.started:
            if program.poll() is None:
                program.process.kill()
                program.process.wait()
        return False


def player_count(data):
    """The players in the backend file of a data folder."""
    database = data / "backend.sqlite3"
    if not database.exists():
        return 0
    try:
        with sqlite3.connect(f"file:{database}?mode=ro", uri=True, timeout=5) as db:
            return db.execute("SELECT COUNT(*) FROM players").fetchone()[0]
    except sqlite3.Error:
        return 0


def preference(data, key):
    """A value of the game's stored preferences, or None."""
    try:
        return json.loads((data / "preferences.json").read_text()).get(key)
    except (OSError, ValueError):
        return None


def run_until_failure(test, *args):
    """Runs `test(*args)`; a Failure is one line on standard error and status 1."""
    try:
        test(*args)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    return 0
