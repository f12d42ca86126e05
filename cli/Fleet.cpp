/*
 * Turns the printers a command line names into a list without repeats, then runs one piece of work
 * on each of them with a pool of threads. printersNamed gathers names, a list file and address
 * ranges, and must come first because runFleet needs at least one printer. In runFleet the workers
 * take the next index, work without the lock and record the result under it, while the calling
 * thread draws progress if someone is watching. Ctrl-C sets a flag that keeps further printers
 * from starting; those already started are finished and reported.
 */
#include "Fleet.h"

#include "Commands.h"
#include "Console.h"
#include "Ipv4Address.h"
#include "NamedPrinters.h"
#include "PrinterList.h"
#include "StandardInput.h"

#include <QJsonArray>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace {

constexpr int kInterruptedStatus = 130;
// The longest pause between redraws; a finished printer causes one sooner.
constexpr auto kProgressEvery = std::chrono::milliseconds(200);
// No more printers than this open at once, whatever --jobs says.
constexpr int kMostJobs = 1024;

// Digits and dots before a slash; any other name with a slash (usb:/dev/..., tcp://...) is a
// printer's.
bool isRange(const std::string &text) {
    const std::size_t slash = text.find('/');
    return slash != std::string::npos && looksNumeric(text.substr(0, slash));
}

// One printer's text: among several, the first line names it, unless the text already does.
std::string named(const std::string &printer, const PrinterResult &result, bool several) {
    if (!several || result.text.find(printer) != std::string::npos)
        return result.text;
    return printer + ": " + result.text;
}

} // namespace

std::optional<std::vector<std::string>> rangeAddresses(const std::string &range, std::size_t most,
                                                       std::string &error) {
    // The range must contain a slash; printersNamed makes sure with isRange.
    const std::size_t slash = range.find('/');
    const std::string bits = range.substr(slash + 1);
    const std::optional<uint32_t> base = parseIpv4(range.substr(0, slash));
    // Length and digits are tested before std::stoi, so it cannot throw on an empty, signed or
    // huge number.
    if (!base || bits.empty() || bits.size() > 2 ||
        bits.find_first_not_of("0123456789") != std::string::npos || std::stoi(bits) > 32) {
        error = "bad network range \"" + range + "\": expected an IPv4 range such as 10.1.4.0/24";
        return std::nullopt;
    }
    const int prefix = std::stoi(bits);
    // Counted in 64 bits because a /0 holds 2^32 addresses, one more than 32 bits can express.
    const uint64_t size = uint64_t{1} << (32 - prefix);
    const uint32_t first = prefix == 0 ? 0 : *base & ~static_cast<uint32_t>(size - 1);
    // /31 and /32 have no network or broadcast address to leave out.
    const uint64_t skip = size > 2 ? 1 : 0;
    // Tested before the list is built, so a huge range costs no memory. The subtraction cannot go
    // below zero, as skip is 1 only from size 4 upwards.
    if (size - 2 * skip > most) {
        error = "the ranges hold more than " + std::to_string(kLargestRange) + " addresses (" +
                range + " alone has " + std::to_string(size - 2 * skip) +
                "); give --force to take them all";
        return std::nullopt;
    }
    std::vector<std::string> addresses;
    for (uint64_t offset = skip; offset < size - skip; ++offset)
        addresses.push_back(dottedIpv4(first + static_cast<uint32_t>(offset)));
    return addresses;
}

std::optional<std::vector<PrinterName>> printersNamed(Session &session,
                                                      const FleetOptions &options) {
    struct Given {
        std::string text;
        std::string where; // "FILE:LINE: " for a name from a file
    };
    // Keeps the order in which printers were given, command line first and then the file; the
    // result follows it.
    std::vector<Given> given;
    for (const std::string &text : options.printers)
        given.push_back({text, ""});
    if (!options.printersFile.empty()) {
        std::string error;
        const std::optional<std::vector<ListedPrinter>> listed =
            readPrinterList(options.printersFile, error);
        if (!listed) {
            session.complain(error);
            return std::nullopt;
        }
        for (const ListedPrinter &printer : *listed)
            given.push_back({printer.text, inputName(options.printersFile) + ":" +
                                               std::to_string(printer.line) + ": "});
    }
    // The names first, looked up together; a range's address that one of them names is left
    // to it.
    std::vector<PrinterName> named;
    // Range entries are skipped here and again in the second loop by the same test, which keeps
    // nextNamed in step with the names collected.
    for (const Given &one : given) {
        if (isRange(one.text))
            continue;
        std::string error;
        std::optional<PrinterName> name = parsePrinterName(one.text, error);
        if (!name) {
            session.complain(one.where + error);
            return std::nullopt;
        }
        named.push_back(std::move(*name));
    }
    const NamedPrinters distinct(named, options.jobs);
    // Only a notice: the merged name is dropped and the run goes on.
    for (const MergedName &merge : distinct.merged())
        session.complain(merge.name + " and " + merge.printer +
                         " are one printer, worked once as " + merge.printer);

    std::vector<PrinterName> printers;
    std::size_t nextNamed = 0;
    std::set<std::string> seen;
    std::size_t fromRanges = 0;
    for (const Given &one : given) {
        if (!isRange(one.text)) {
            // There is one entry for each name in the order collected, empty where the name is not
            // to be worked by itself. The index moves on even then, or the names after it would be
            // mismatched.
            if (const std::optional<PrinterName> &printer = distinct.distinct()[nextNamed++])
                printers.push_back(*printer);
            continue;
        }
        std::string error;
        // Without --force all ranges together stay within the limit.
        const std::size_t most =
            options.force ? std::numeric_limits<std::size_t>::max() : kLargestRange - fromRanges;
        std::optional<std::vector<std::string>> addresses = rangeAddresses(one.text, most, error);
        if (!addresses) {
            session.complain(one.where + error);
            return std::nullopt;
        }
        // Counts whole ranges, including addresses dropped below as repeats. After a first range
        // of 254, the next may hold at most kLargestRange - 254, so the subtraction above never
        // goes below zero.
        fromRanges += addresses->size();
        for (const std::string &address : *addresses) {
            std::optional<PrinterName> name = session.printerNamed(address);
            if (!name)
                return std::nullopt;
            // Compared with the port included. An address in two overlapping ranges is taken once,
            // and one that a name already stands for is left out.
            const std::string destination = address + ":" + name->port;
            if (!distinct.names(destination) && seen.insert(destination).second)
                printers.push_back(*name);
        }
    }
    if (printers.empty()) {
        session.complain(options.printersFile.empty()
                             ? "no printer named"
                             : inputName(options.printersFile) + ": names no printer");
        return std::nullopt;
    }
    return printers;
}

int runFleet(Session &session, const std::vector<PrinterName> &printers, int jobs,
             const std::function<PrinterResult(const PrinterName &)> &work) {
    // Static because the interrupt handler keeps a pointer to it after this function returns. It
    // is never cleared, so a later call after a stop would start no printer.
    static std::atomic<bool> stopAsked{false};
    stopOnInterrupt(stopAsked);
    const bool watched = !session.json() && standardErrorIsTerminal();
    // JSON and redirected output get each result as it finishes, in no fixed order. On a terminal,
    // results wait until all threads are done, so they do not mix with the progress line.
    const bool asTheyCome = session.json() || !standardOutputIsTerminal();
    // At least one worker and never more than there are printers: 50 jobs for 3 printers start 3
    // threads, 0 jobs start one. The list must not be empty, because std::clamp needs an upper
    // bound no lower than 1.
    const int workers =
        std::clamp(jobs, 1, std::min<int>(kMostJobs, static_cast<int>(printers.size())));

    using Clock = std::chrono::steady_clock;
    // Guards the counters, results and open while threads run. Reports from workers are made under
    // it too, so their output cannot interleave.
    std::mutex state;
    std::condition_variable finished;
    std::size_t next = 0;
    std::size_t done = 0;
    std::size_t failed = 0;
    std::size_t differing = 0;
    std::vector<std::optional<PrinterResult>> results(printers.size());
    std::map<std::size_t, Clock::time_point> open;

    auto report = [&](const PrinterName &name, const PrinterResult &result) {
        // Nothing to say: a scanned address where no printer answers.
        if (result.ok && result.text.empty() && result.json.isEmpty())
            return;
        if (session.json()) {
            QJsonObject object = result.json;
            object["printer"] = QString::fromStdString(name.text);
            if (!name.alsoNamed.empty()) {
                QJsonArray others;
                for (const std::string &other : name.alsoNamed)
                    others.append(QString::fromStdString(other));
                object["alsoNamed"] = others;
            }
            object["ok"] = result.ok;
            // A difference is a finding and not an error, so it has ok false but no error fields.
            if (!result.ok && !result.differs) {
                object["error"] = QString::fromStdString(result.text);
                object["errorKind"] = errorKindName(result.errorKind);
            }
            session.printJson(object);
        } else if (result.text.empty()) {
            return;
        } else if (result.ok || result.differs) {
            session.print(named(name.text, result, printers.size() > 1) +
                          (result.text.ends_with('\n') ? "" : "\n"));
        } else {
            // A failure is the printer's own line, on standard error as every failure is.
            std::string line = named(name.text, result, printers.size() > 1);
            while (line.ends_with('\n'))
                line.pop_back();
            session.complain(line);
        }
    };

    auto worker = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                std::lock_guard lock(state);
                // The flag is looked at only between printers; work that has begun runs to its
                // end.
                if (next == printers.size() || stopAsked.load())
                    return;
                index = next++;
                open[index] = Clock::now();
            }
            // Runs with the lock released, otherwise the printers would be handled one at a time.
            PrinterResult result = work(printers[index]);
            std::lock_guard lock(state);
            open.erase(index);
            ++done;
            failed += result.ok || result.differs ? 0 : 1;
            differing += result.differs ? 1 : 0;
            // Must come before the result is moved away on the next step.
            if (asTheyCome)
                report(printers[index], result);
            results[index] = std::move(result);
            finished.notify_all();
        }
    };

    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i)
        threads.emplace_back(worker);
    if (watched) {
        std::unique_lock lock(state);
        // Once a stop is asked, only the printers already started are waited for.
        while (done < (stopAsked ? next : printers.size())) {
            std::string slowest;
            if (!open.empty()) {
                // The earliest start among the printers in hand is the one that has taken longest.
                auto oldest = std::min_element(
                    open.begin(), open.end(), [](auto &a, auto &b) { return a.second < b.second; });
                const double seconds =
                    std::chrono::duration<double>(Clock::now() - oldest->second).count();
                std::ostringstream text;
                text.precision(1);
                text << std::fixed << "; slowest " << printers[oldest->first].text << " " << seconds
                     << " s";
                slowest = text.str();
            }
            // Returns to the start of the line and clears it, so each redraw replaces the last.
            // Differing printers count as done here, and those in hand count as still to go.
            std::cerr << "\r\033[K" << done - failed << " done, " << failed << " failed, "
                      << printers.size() - done << " to go" << slowest << std::flush;
            // Releases the lock while waiting, so workers can record results. The time limit also
            // lets the loop notice a stop, since setting the flag wakes nobody.
            finished.wait_for(lock, kProgressEvery);
        }
        std::cerr << "\r\033[K" << std::flush;
    }
    for (std::thread &thread : threads)
        thread.join();

    if (!asTheyCome) {
        // Failures last, each with its reason.
        for (bool successes : {true, false})
            for (std::size_t i = 0; i < printers.size(); ++i)
                if (results[i] && (results[i]->ok || results[i]->differs) == successes)
                    report(printers[i], *results[i]);
    }
    // A stop asked for after the last printer finished changes nothing. With all threads joined,
    // whatever is not done was never started.
    const bool stopped = stopAsked.load() && done < printers.size();
    // A single printer gets no summary unless it was stopped. With 10 finished, 2 of them failed
    // and 3 differing, the line says 5 done, 3 differ, 2 failed.
    if (!session.json() && (printers.size() > 1 || stopped))
        session.print(
            std::to_string(printers.size()) +
            " printers: " + std::to_string(done - failed - differing) + " done, " +
            (differing > 0 ? std::to_string(differing) + " differ, " : "") +
            std::to_string(failed) + " failed" +
            (stopped ? ", " + std::to_string(printers.size() - done) + " not started (stopped)"
                     : "") +
            "\n");
    // An interrupted run returns this status even when some printers failed.
    if (stopped)
        return kInterruptedStatus;
    return failed == 0 && differing == 0 ? kSuccess : kFailed;
}
