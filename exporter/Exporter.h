// tarnwick-exporter: polls a fleet on an interval and serves the last poll's metrics.
#pragma once

// The exit status: 0 after SIGTERM or SIGINT, 1 when it cannot listen, 2 for bad arguments.
int runExporter(int argc, char **argv);
