#!/usr/bin/env python3
"""Runs of the quogs executable: the command lines it refuses, and the same match line for the
same seed whether the remote tuning comes from a file or from a slow local server.

Usage: command_line_runs.py PATH_TO_QUOGS
"""
import http.server
import json
import os
import random
import subprocess
import sys
import tempfile
import threading
import time

QUOGS = sys.argv[1]
failures = []

# Short matches: the check is about the line staying the same, not about a long match.
TUNING = {"environmentId": "tests", "assignmentId": "same-line", "settings": {"game.quogsVictoryAmount": 40}}


def run(args, timeout=300):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    env.pop("QUOGS_REMOTE_CONFIG", None)
    return subprocess.run([QUOGS] + args, capture_output=True, text=True, timeout=timeout, env=env)


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def match_line(out):
    lines = [line for line in out.splitlines() if line.startswith("match result:")]
    return lines[0] if len(lines) == 1 else None


class SlowTuning(http.server.BaseHTTPRequestHandler):
    """Answers every request after a different wait, well inside the game's time limit."""

    def do_GET(self):
        time.sleep(random.uniform(0.2, 1.2))
        body = json.dumps(TUNING).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


with tempfile.TemporaryDirectory() as tmp:
    fresh = iter(range(1000))

    def save_dir():
        return os.path.join(tmp, "save-%d" % next(fresh))

    # Each refused command line: exit status 2, its error first, and nothing played.
    empty_data = os.path.join(tmp, "empty-data")
    os.mkdir(empty_data)
    refusals = [
        (["--headless", "--seconds", "nan"], "--seconds needs a number of seconds, got 'nan'"),
        (["--headless", "--seconds", "inf"], "got 'inf'"),
        (["--headless", "--screenshot", "a.png", "--screenshot-at", "nan"], "--screenshot-at needs a number"),
        (["--headless", "--save-dir", ""], "--save-dir needs a value, got an empty one"),
        (["--remote-config", "--headless"], "--remote-config needs a value, got the flag '--headless'"),
        (["--headless", "--world", "1"], "--world needs --match"),
        (["--headless", "--quog", "Virus"], "--quog needs --match"),
        (["--headless", "--scene", "Nowhere"], "--scene needs a scene name"),
        (["--headless", "--frames", "5", "--data-dir", empty_data, "--save-dir", save_dir()],
         "The data folder " + empty_data + " holds no game data"),
    ]
    for args, error in refusals:
        result = run(args, timeout=60)
        output = (result.stderr + result.stdout).strip().splitlines()
        check(result.returncode == 2, "%s: exit status %d, not 2" % (args, result.returncode))
        check(bool(output) and error in output[0], "%s: first line %r lacks %r" % (args, output[:1], error))
    result = run(["--headless", "--frames", "5", "--data-dir", empty_data, "--save-dir", save_dir()], timeout=60)
    lines = (result.stderr + result.stdout).strip().splitlines()
    check(len(lines) == 1, "an empty data folder gives one line, not %d" % len(lines))

    tuning_file = os.path.join(tmp, "tuning.json")
    with open(tuning_file, "w") as f:
        json.dump(TUNING, f)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), SlowTuning)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/tuning.json" % server.server_address[1]

    # The frame budget starts after loading: one frame is enough to get past the loading
    # screen, however long the fetch took.
    for source in (tuning_file, url):
        result = run(["--headless", "--frames", "1", "--seed", "1", "--save-dir", save_dir(), "--remote-config", source])
        check(result.returncode == 0, "--frames 1 with %s: exit status %d" % (source, result.returncode))
        check("Loading screen done" in result.stdout + result.stderr,
              "--frames 1 with %s stopped before the first scene after loading" % source)

    # The same seed and tuning give the same line five times in a row, from either source.
    lines = {}
    for source in (tuning_file, url):
        for _ in range(5):
            started = time.monotonic()
            result = run(["--headless", "--match", "--ai-all", "--seed", "3", "--save-dir", save_dir(),
                          "--remote-config", source])
            line = match_line(result.stdout)
            check(result.returncode == 0 and line is not None, "the match with %s printed no line" % source)
            print("%-45s %5.1f s  %s" % (source[-45:], time.monotonic() - started, line))
            lines.setdefault(line, []).append(source)
    server.shutdown()
    check(len(lines) == 1, "the same seed and tuning gave %d different lines" % len(lines))

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("all runs as expected")
