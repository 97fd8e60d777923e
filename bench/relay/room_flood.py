#!/usr/bin/env python3
"""Rooms that outlive their creators: connections that each register, create
their 16 rooms with the largest properties they may and close. Prints the
relay's resident memory before and after, beside the target.

    bench/relay/room_flood.py build/bin/velmora-relay [connections] [fat|atcap]

"fat" sends 55 values of 1024 bytes a room (refused whole by the room's byte
cap); "atcap" sends what that cap still takes, so the rooms stay open.
"""

import os
import socket
import struct
import subprocess
import sys
import tempfile
import time

PORT = 47931
ROOMS_PER_CONNECTION = 16
TARGET_MB = 200
SEP = "\u00e6"


def text(value):
    data = value.encode()
    return struct.pack("<H", len(data) + 1) + data


def record(code, content, sender):
    body = text(content) + text("Request") + text(sender) + text("Global")
    body += struct.pack("<i", code)
    return struct.pack("<I", len(body) + 1) + b"\x00" + body


def options(name, mode):
    if mode == "fat":
        pairs = ["MainGame*ClassicVelmora"]
        pairs += ["k%09d*%s" % (i, "v" * 1024) for i in range(55)]
        lobby = ""
    else:
        # MainGame (22 bytes), three values of 1,024 and one of 958 with their
        # keys, and the lobby key "test": all 4,096 bytes a room may hold.
        pairs = ["MainGame*ClassicVelmora"]
        pairs += ["k%09d*%s" % (i, "v" * 1024) for i in range(3)]
        pairs.append("k%09d*%s" % (3, "v" * 958))
        lobby = "test"
    return SEP.join([name, "True", "True", "2", "3600", "^".join(pairs), lobby])


def rss_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def wait_for_port():
    for _ in range(100):
        try:
            socket.create_connection(("127.0.0.1", PORT), timeout=1).close()
            return
        except OSError:
            time.sleep(0.1)
    sys.exit("the relay did not start")


def flood(connections, mode):
    for n in range(connections):
        sender = "f%d" % n
        with socket.create_connection(("127.0.0.1", PORT), timeout=5) as sock:
            out = record(4, "ClassicVelmora", sender)
            for r in range(ROOMS_PER_CONNECTION):
                out += record(1, options("fat%d_%d" % (n, r), mode), sender)
            sock.sendall(out)
            time.sleep(0.01)  # read before the close, like a phone would


def main():
    relay = sys.argv[1]
    connections = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    mode = sys.argv[3] if len(sys.argv) > 3 else "fat"
    with tempfile.TemporaryDirectory() as data:
        env = {"VELMORA_HEADLESS": "1", "VELMORA_RELAY_PORT": str(PORT),
               "VELMORA_DATA_DIR": data, "PATH": os.environ.get("PATH", ""),
               # The connections stand for phones of many addresses.
               "VELMORA_RELAY_CONNECTIONS_PER_ADDRESS": "20000",
               "VELMORA_RELAY_ROOMS_PER_ADDRESS": "20000",
               "VELMORA_RELAY_KEPT_ROOMS_PER_ADDRESS": "20000"}
        server = subprocess.Popen([relay], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        try:
            wait_for_port()
            before = rss_mb(server.pid)
            start = time.monotonic()
            flood(connections, mode)
            time.sleep(2)
            after = rss_mb(server.pid)
            print("%d connections (%s), %d rooms asked for, %.1f s: RSS %.0f MB -> %.0f MB "
                  "(target under %d MB)" % (connections, mode, connections * ROOMS_PER_CONNECTION,
                                            time.monotonic() - start, before, after, TARGET_MB))
        finally:
            server.terminate()
            server.wait(timeout=10)


if __name__ == "__main__":
    main()
