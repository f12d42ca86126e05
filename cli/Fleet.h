// Many printers at once: named on the command line, one a line in a file, or as network ranges,
// worked concurrently in one process, at most a given number at a time, each printer with the
// library's own limits, so a slow or dead one costs its own time and no more.
#pragma once

#include "PrinterName.h"
#include "Problem.h"

#include <QJsonObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Session;

inline constexpr int kDefaultJobs = 32;
// A larger range is most likely a typing error; --force takes it.
inline constexpr std::size_t kLargestRange = 4096;

struct FleetOptions {
    std::vector<std::string> printers;
    std::string printersFile;
    int jobs = kDefaultJobs;
    bool force = false;
};

struct PrinterResult {
    bool ok = false;
    bool differs = false; // diff: a difference found is a result, not a failure
    std::string text;     // for people: what came of it, or why it failed
    QJsonObject json;
    ErrorKind errorKind = ErrorKind::WriteFailed; // when it failed
};

// The host addresses of an IPv4 range a.b.c.d/n (its network and broadcast addresses left out
// from /30 on); nothing, with why, for a malformed range or one of more than most addresses,
// which is refused before any address is made.
std::optional<std::vector<std::string>> rangeAddresses(const std::string &range, std::size_t most,
                                                       std::string &error);

// Every printer named, in the order given, each once; nothing after complaining about a bad
// name, file or range, or an empty list.
std::optional<std::vector<PrinterName>> printersNamed(Session &session,
                                                      const FleetOptions &options);

// Runs work for every printer, at most jobs at a time. Not at a terminal, or with --json, each
// result is written as it comes; at a terminal a progress line on standard error shows what is
// done, and at the end each printer gets its lines (failures last), then a summary.
// The exit status: 0 when every printer succeeded, 1 when one failed or differs, 130 when
// stopped by Ctrl-C (no new connection opens; what finished is reported).
int runFleet(Session &session, const std::vector<PrinterName> &printers, int jobs,
             const std::function<PrinterResult(const PrinterName &)> &work);
