#!/usr/bin/env python3
"""The exporter on a fleet of 4096 virtual printers, beside the ideal each figure is held to.

usage: exporter_bench.py BUILD_DIR   (a release build with tarnwick-exporter and the virtual printer)

1. One poll of 4096 printers, 16 silent and 16 trickling their reply until the library's reply
   limit cuts it, with --jobs 256, against (4096 / 256) x one printer's read + the reply limit.
2. The exporter's peak memory beside 96 MiB.
3. A scrape of the 4096 printers' metrics while a poll runs, beside 0.2 s.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

from virtual_fleet import address, start_fleet

PRINTERS = 4096
JOBS = 256
REPLY_LIMIT_S = 3.0  # the library's default reply limit
SCRAPES = 9

build = sys.argv[1]
exporter_path = os.path.join(build, "exporter", "tarnwick-exporter")
vprinter = os.path.join(build, "vprinter", "vprinter")


class Exporter:
    def __init__(self, printers, interval):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as listing:
            listing.write("\n".join(printers) + "\n")
        self.listing = listing.name
        self.process = subprocess.Popen(
            [exporter_path, "--printers", listing.name, "--jobs", str(JOBS), "--interval",
             str(interval), "--listen", "127.0.0.1:0"],
            stderr=subprocess.PIPE, text=True)
        line = self.process.stderr.readline()
        self.url = re.search(r"http://\S+", line).group(0)

    def scrape(self):
        with urllib.request.urlopen(self.url, timeout=60) as answer:
            return answer.read().decode()

    def value(self, text, name):
        found = re.search(rf"^{name} (\S+)$", text, re.M)
        return float(found.group(1)) if found else None

    def after_polls(self, polls):
        while True:
            text = self.scrape()
            if (self.value(text, "tarnwick_exporter_polls_total") or 0) >= polls:
                return text
            time.sleep(0.1)

    def peak_mib(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            return int(re.search(r"VmHWM:\s+(\d+)", status.read()).group(1)) / 1024

    def stop(self):
        self.process.terminate()
        self.process.wait()
        os.unlink(self.listing)


def main():
    fleet, block = start_fleet(vprinter, PRINTERS)
    try:
        printers = [address(block, k) for k in range(1, PRINTERS + 1)]
        one = Exporter(printers[:1], 0.5)
        reads = []
        for polls in range(1, 6):
            reads.append(one.value(one.after_polls(polls), "tarnwick_exporter_poll_duration_seconds"))
        one.stop()
        healthy = statistics.median(reads)

        # An interval of a second: every poll overruns it, so a second poll starts at once.
        watcher = Exporter(printers, 1)
        poll = watcher.value(watcher.after_polls(1), "tarnwick_exporter_poll_duration_seconds")
        scrapes = []
        for _ in range(SCRAPES):
            start = time.monotonic()
            text = watcher.scrape()
            scrapes.append(time.monotonic() - start)
        running = watcher.value(text, "tarnwick_exporter_polls_total") == 1
        peak = watcher.peak_mib()
        watcher.stop()

        ideal = PRINTERS / JOBS * healthy + REPLY_LIMIT_S
        scrape = statistics.median(scrapes)
        print("| action | measured | compared with | ratio (goal) |")
        print("|---|---|---|---|")
        print(f"| one poll of {PRINTERS} printers, 16 silent, 16 trickling, --jobs {JOBS} | "
              f"{poll:.2f} s | {PRINTERS // JOBS} x {healthy:.3f} s + {REPLY_LIMIT_S:.1f} s = "
              f"{ideal:.2f} s | {poll / ideal:.2f} (<= 1.5) |")
        print(f"| the exporter's peak memory | {peak:.1f} MiB | 96 MiB | {peak / 96:.2f} (< 1) |")
        print(f"| a scrape of {PRINTERS} printers' metrics during a poll "
              f"({'still running' if running else 'POLL ENDED FIRST'}), median of {SCRAPES} | "
              f"{scrape * 1000:.0f} ms | 200 ms | {scrape / 0.2:.2f} (< 1) |")
    finally:
        fleet.terminate()
        fleet.wait()


main()
