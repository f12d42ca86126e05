#!/usr/bin/env python3
"""The terminal and start-up benchmarks, side by side with their references, on loopback.

usage: terminal_bench.py BUILD_DIR   (a release build with terminal_bench, empty_window_bench
and the virtual printer). Prints one table of medians and ratios.
"""
import os
import random
import resource
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

RUNS = 5
STARTUP_RUNS = 9
QUERIES = 20
QUIET_S = 0.050  # the library's default quiet gap
MiB = 1024 * 1024

build = sys.argv[1]
bench = os.path.join(build, "bench", "terminal_bench")
empty = os.path.join(build, "bench", "empty_window_bench")
vprinter = os.path.join(build, "vprinter", "vprinter")
rows = []


def row(action, program, reference, ratio):
    rows.append((action, program, reference, ratio))
    print(f"  {action}: {program} | {reference} | {ratio}", file=sys.stderr)


class Sink:
    """Takes every connection and throws away what arrives, as fast as it can."""

    def __init__(self):
        self.server = socket.socket()
        self.server.bind(("127.0.0.1", 0))
        self.server.listen(8)
        self.port = self.server.getsockname()[1]
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            connection, _ = self.server.accept()
            threading.Thread(target=self.drain, args=(connection,), daemon=True).start()

    @staticmethod
    def drain(connection):
        buffer = bytearray(MiB)
        with connection:
            while connection.recv_into(buffer):
                pass


def run_timed(command, env=None):
    """Wall seconds and peak KiB of one child process."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"failed: {command}")
    return seconds, usage.ru_maxrss


def program(args, env):
    out = subprocess.run([bench] + args, env=env, capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"failed: terminal_bench {' '.join(args)}: {out.stderr}")
    return [float(x) for x in out.stdout.split()]


def text_file(path, size, kind="of lines"):
    """Command-file-like text with GBK characters, "of lines" or "on one line"; or "of empty
    lines", the most lines a size can hold."""
    if kind == "of empty lines":
        with open(path, "wb") as f:
            f.write(b"\n" * size)
        return
    one_line = kind == "on one line"
    random.seed(size)
    line = "^T{},".encode() + "打印机".encode("gbk") + b"x" * 40
    with open(path, "wb") as f:
        written, n = 0, 0
        while written < size:
            chunk = (b"^T%d," % n) + "打印机".encode("gbk") + b"x" * random.randint(10, 90)
            chunk += b"" if one_line else b"\r\n"
            f.write(chunk)
            written += len(chunk)
            n += 1
        f.truncate(size)


def median(values):
    return statistics.median(values)


def start_vprinter():
    child = subprocess.Popen([vprinter, "--port", "0"], stdout=subprocess.PIPE, text=True)
    line = child.stdout.readline()
    port = int(line.strip().rsplit(":", 1)[1])
    return child, port


def first_line_time(command, env):
    """Seconds from start to the first line the child prints, and that line."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, text=True)
    line = child.stdout.readline()
    seconds = time.perf_counter() - start
    child.wait()
    return seconds, line.split()


def main():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as folder:
        # Command file to a loopback sink, against socat.
        sink = Sink()
        big = os.path.join(folder, "job.prn")
        text_file(big, 100 * MiB)
        send_env = dict(env, PELCOM32_USB=f"tcp://127.0.0.1:{sink.port}",
                        PELCOM32_REPLY_TIMEOUT_MS="100")
        ours = [program(["send", big], send_env) for _ in range(RUNS)]
        socats = [run_timed(["socat", "-u", big, f"TCP:127.0.0.1:{sink.port}"])
                  for _ in range(RUNS)]
        ours_s, socat_s = median(o[0] for o in ours), median(s[0] for s in socats)
        row("send a 100 MiB command file to a loopback sink (handler time)",
            f"{ours_s:.3f} s", f"socat -u FILE TCP:... {socat_s:.3f} s",
            f"{ours_s / socat_s:.2f}x")
        row("program memory during that send (peak above idle)",
            f"{median(o[1] for o in ours) / 1024:.1f} MiB",
            f"socat peak {median(s[1] for s in socats) / 1024:.1f} MiB in all", "")

        # Preview, from the click to the text painted in the box.
        for size, kind in ((1, "of lines"), (10, "of lines"), (100, "of lines"),
                           (1, "on one line"), (10, "on one line"), (1, "of empty lines")):
            path = os.path.join(folder, f"preview-{size}-{kind.replace(' ', '-')}.txt")
            text_file(path, size * MiB, kind)
            runs = [program(["preview", path], env) for _ in range(RUNS)]
            row(f"preview of a {size} MiB text command file {kind}, click to painted",
                f"{median(r[0] for r in runs):.3f} s, "
                f"{median(r[1] for r in runs) / 1024:.1f} MiB extra", "", "")
            os.remove(path)

        # Terminal query against the virtual printer.
        printer, port = start_vprinter()
        try:
            query_env = dict(env, PELCOM32_USB=f"tcp://127.0.0.1:{port}")
            ours_q = median(program(["query", str(QUERIES)], query_env)[0] for _ in range(3))
            with socket.create_connection(("127.0.0.1", port)) as s:
                s.sendall(b"^XGET,CONFIG\r\n")
                time.sleep(0.3)
                s.settimeout(0.3)
                length = len(s.recv(1 << 20))
                trips = []
                for _ in range(QUERIES):
                    start = time.perf_counter()
                    s.sendall(b"^XGET,CONFIG\r\n")
                    got = 0
                    while got < length:
                        got += len(s.recv(1 << 20))
                    trips.append(time.perf_counter() - start)
            trip = median(trips)
            reference = trip + 2 * QUIET_S
            row("terminal query ^XGET,CONFIG, round trip (handler time)", f"{ours_q * 1000:.1f} ms",
                f"loopback round trip {trip * 1000:.2f} ms + 2 x quiet gap = "
                f"{reference * 1000:.1f} ms", f"{ours_q / reference:.2f}x")

            # Start-up to the window shown: the program and the empty window in turn, so that
            # a busy moment of the machine weighs on both alike.
            starts = {"with the virtual printer": f"tcp://127.0.0.1:{port}",
                      "without a printer": os.path.join(folder, "no-such-device")}
            refs, runs = [], {what: [] for what in starts}
            for _ in range(STARTUP_RUNS):
                for what, usb in starts.items():
                    refs.append(first_line_time([empty], env))
                    runs[what].append(first_line_time([bench, "startup"],
                                                      dict(env, PELCOM32_USB=usb)))
            ref_s, ref_kib = median(r[0] for r in refs), median(int(r[1][1]) for r in refs)
            for what in starts:
                s = median(r[0] for r in runs[what])
                kib = median(int(r[1][1]) for r in runs[what])
                row(f"start-up to window shown, {what} (median of {STARTUP_RUNS}, runs "
                    f"alternating with the reference)", f"{s * 1000:.0f} ms, {kib / 1024:.1f} MiB",
                    f"empty Qt window, same captions {ref_s * 1000:.0f} ms, "
                    f"{ref_kib / 1024:.1f} MiB",
                    f"{s / ref_s:.2f}x time, {kib / ref_kib:.2f}x memory")
        finally:
            printer.terminate()
            printer.wait()

    print(f"Medians of {RUNS} runs (queries: median of {QUERIES} per run, 3 runs), loopback, "
          f"offscreen.")
    print("| action | program | reference | ratio |")
    print("|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")


main()
