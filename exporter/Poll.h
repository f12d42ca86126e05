// One poll: every watched printer's configuration read once, many at a time, each read within
// the library's own limits.
#pragma once

#include "WatchedFleet.h"
#include "configuration/Configuration.h"
#include "link/Problem.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <vector>

class Session;

struct Reading {
    double seconds = 0; // from the connect to the answer read
    std::chrono::system_clock::time_point finishedAt;
    std::optional<Configuration> configuration; // nothing when the read failed
    ErrorKind failure = ErrorKind::Unreachable;
};

// The readings in the printers' order; nothing when stop was asked before every printer was
// read (no read starts after that, those under way end within the library's limits).
std::optional<std::vector<Reading>> pollFleet(Session &session,
                                              const std::vector<WatchedPrinter> &printers, int jobs,
                                              const std::atomic<bool> &stop);
