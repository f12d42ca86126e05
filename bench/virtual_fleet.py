"""A fleet of virtual printers for the benchmarks: 16 of them silent (printers 17 to 32) and 16
trickling their reply until the library's reply limit cuts it (33 to 48), the rest healthy."""
import random
import subprocess
import sys


def address(block, k):
    """Printer k (from 1) of a fleet starting at 127.block.0.1, as the virtual printer numbers."""
    n = (block << 16) + k
    return f"127.{n >> 16}.{(n >> 8) & 0xFF}.{n & 0xFF}"


def start_fleet(vprinter, printers):
    """The fleet on a block of its own, so that a second run of a benchmark cannot collide:
    the process and the block."""
    for _ in range(20):
        block = random.randrange(1, 250)
        args = [vprinter, "--fleet", str(printers), "--fleet-address", f"127.{block}.0.1",
                "--port", "9100", "--fault", "silent@17-32", "--fault", "trickle:40@33-48"]
        fleet = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 text=True)
        for line in fleet.stdout:
            if line.startswith("vprinter fleet ready"):
                return fleet, block
        fleet.wait()
    sys.exit("no free loopback block for the fleet")
