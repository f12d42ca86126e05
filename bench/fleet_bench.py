#!/usr/bin/env python3
"""The command line on a fleet of virtual printers, beside the ideal each figure is held to.

usage: fleet_bench.py BUILD_DIR   (a release build with tarnwick and the virtual printer)

1. Reading 256 printers with --jobs 32, 16 of them silent and 16 trickling their reply until
   the library's reply limit cuts it, against 8 x one healthy printer's read + the reply
   limit (a slow printer holds its own slot and no other); the peak memory beside 64 MiB.
2. Scanning a /22 (1024 addresses, the 256 printers among them) against reading those 256.
"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

from virtual_fleet import address, start_fleet

PRINTERS = 256
JOBS = 32
REPLY_LIMIT_S = 3.0  # the library's default reply limit
RUNS = 3

build = sys.argv[1]
tarnwick = os.path.join(build, "cli", "tarnwick")
vprinter = os.path.join(build, "vprinter", "vprinter")


def seconds(args):
    start = time.monotonic()
    subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - start


def main():
    fleet, block = start_fleet(vprinter, PRINTERS)
    try:
        printers = [address(block, k) for k in range(1, PRINTERS + 1)]
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as listing:
            listing.write("\n".join(printers) + "\n")
        healthy = statistics.median(seconds([tarnwick, "read", printers[0]]) for _ in range(5))
        fleet_read = [tarnwick, "read", "--jobs", str(JOBS), "--printers", listing.name]
        read = statistics.median(seconds(fleet_read) for _ in range(RUNS))
        peak_mib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
        ideal = PRINTERS // JOBS * healthy + REPLY_LIMIT_S
        scan = statistics.median(
            seconds([tarnwick, "scan", "--jobs", str(JOBS), f"127.{block}.0.0/22"])
            for _ in range(RUNS))
        print(f"| action | measured | compared with | ratio (goal) |")
        print(f"|---|---|---|---|")
        print(f"| read {PRINTERS} printers, 16 silent, 16 trickling, --jobs {JOBS} | "
              f"{read:.2f} s | 8 x {healthy:.3f} s + {REPLY_LIMIT_S:.1f} s = {ideal:.2f} s | "
              f"{read / ideal:.2f} (<= 1.5) |")
        print(f"| peak memory of any run | {peak_mib:.1f} MiB | 64 MiB | "
              f"{peak_mib / 64:.2f} (< 1) |")
        print(f"| scan a /22 (1024 addresses, {PRINTERS} printers) | {scan:.2f} s | "
              f"reading them {read:.2f} s | {scan / read:.2f} (<= 1.5) |")
        os.unlink(listing.name)
    finally:
        fleet.terminate()
        fleet.wait()


main()
