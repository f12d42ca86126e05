// Many printers at once: named on the command line, one a line in a file, or as network ranges,
// worked concurrently in one process, at most a given number at a time, each printer with the
// library's own limits, so a slow or dead one costs its own time and no more.
#pragma once

#include "link/Problem.h"
#include "names/PrinterList.h"

#include <QJsonObject>

#include <cstdint>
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
    bool noPrinter = false; // scan: nothing answers at the address; neither done nor failed
};

// Every printer named, in the order given, each once, the addresses of ranges last; nothing
// after complaining about a bad name, file or range, ranges of more than kLargestRange
// addresses together without force, or an empty list.
std::optional<PrinterList> printersNamed(Session &session, const FleetOptions &options);

struct FleetRun {
    int jobs = kDefaultJobs;
    // Worked first, all of them, before any other; when one fails the others are left alone.
    uint64_t canaries = 0;
    // The list holds addresses to try: those where a printer answers are counted as found.
    bool scan = false;
    // A printer that could not be read is trouble (exit 2), as diff(1) has it; a difference
    // alone is exit 1.
    bool failureIsTrouble = false;
};

// Runs work for every printer, at most jobs at a time. Not at a terminal, with --json, or for
// more than kLargestRange printers, each result is written as it comes and forgotten; at a
// terminal a progress line on standard error shows what is done, and at the end each printer
// gets its lines (failures last). Then a summary: a line for people (several printers, a scan,
// or a stop), with --json always an object, the last line.
// The exit status: 0 when every printer succeeded, 1 when one failed or differs (see
// failureIsTrouble), 130 when stopped by Ctrl-C (no new connection opens; what finished is
// reported).
int runFleet(Session &session, const PrinterList &printers, const FleetRun &run,
             const std::function<PrinterResult(const PrinterName &)> &work);
int runFleet(Session &session, const PrinterList &printers, int jobs,
             const std::function<PrinterResult(const PrinterName &)> &work);
