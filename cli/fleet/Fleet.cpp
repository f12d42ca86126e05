#include "fleet/Fleet.h"

#include "console/Console.h"
#include "console/StandardInput.h"
#include "fleet/Session.h"
#include "names/Ipv4Address.h"
#include "names/NamedPrinters.h"
#include "names/PrintersFile.h"

#include <QJsonArray>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace {

constexpr int kInterruptedStatus = 130;
constexpr auto kProgressEvery = std::chrono::milliseconds(200);
// No more printers than this open at once, whatever --jobs says.
constexpr int kMostJobs = 1024;

// Digits and dots before a slash; any other name with a slash (usb:/dev/..., tcp://...) is a
// printer's.
bool isRange(const std::string &text) {
    const std::size_t slash = text.find('/');
    return slash != std::string::npos && looksNumeric(text.substr(0, slash));
}

struct GivenName {
    std::string text;
    std::string where; // "FILE:LINE: " for a name from a file
};

// What the command line and the printers file name, in order.
std::optional<std::vector<GivenName>> givenNames(Session &session, const FleetOptions &options) {
    std::vector<GivenName> given;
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
    return given;
}

std::string counted(uint64_t count, const std::string &one, const std::string &several) {
    return std::to_string(count) + " " + (count == 1 ? one : several);
}

// One printer's text: among several, the first line names it, unless the text already does.
std::string named(const std::string &printer, const PrinterResult &result, bool several) {
    if (!several || result.text.find(printer) != std::string::npos)
        return result.text;
    return printer + ": " + result.text;
}

std::atomic<bool> g_stopAsked{false};

using Work = std::function<PrinterResult(const PrinterName &)>;
using Clock = std::chrono::steady_clock;

struct Counts {
    uint64_t done = 0;
    uint64_t differing = 0;
    uint64_t failed = 0;
    uint64_t noPrinter = 0;

    uint64_t finished() const { return done + differing + failed + noPrinter; }
    void add(const PrinterResult &result) {
        if (result.noPrinter)
            ++noPrinter;
        else if (result.differs)
            ++differing;
        else if (result.ok)
            ++done;
        else
            ++failed;
    }
};

// One run over a fleet. Workers take the printers in order from one walk; only the printers
// open now, and at a terminal the results still to be shown, are held.
class FleetRunner {
  public:
    FleetRunner(Session &session, const PrinterList &printers, const FleetRun &run,
                const Work &work)
        : m_session(session), m_run(run), m_work(work), m_total(printers.size()), m_walk(printers),
          m_asTheyCome(session.json() || !standardOutputIsTerminal() || m_total > kLargestRange),
          m_watched(!session.json() && standardErrorIsTerminal()) {}

    int run();

  private:
    struct Held {
        uint64_t position;
        std::string printer;
        PrinterResult result;
    };

    void workUntil(uint64_t limit);
    void workOn(uint64_t limit);
    std::string progressText() const;
    void report(const std::string &printer, const PrinterResult &result);
    void reportHeld();
    void listLeftAlone();
    void summarize(uint64_t leftAlone, bool stopped);

    Session &m_session;
    const FleetRun m_run;
    const Work &m_work;
    const uint64_t m_total;

    std::mutex m_state;
    std::condition_variable m_changed;
    PrinterList::Walk m_walk;
    Counts m_counts;
    int m_running = 0;
    std::map<uint64_t, std::pair<Clock::time_point, std::string>> m_open;
    std::vector<Held> m_held;

    const bool m_asTheyCome;
    const bool m_watched;
    std::optional<ProgressLine> m_progress;
    bool m_canaryFailed = false;
};

int FleetRunner::run() {
    stopOnInterrupt(g_stopAsked);
    if (m_watched)
        m_progress.emplace();
    if (m_run.canaries > 0 && m_run.canaries < m_total) {
        workUntil(m_run.canaries);
        m_canaryFailed = m_counts.failed > 0;
    }
    if (!m_canaryFailed)
        workUntil(m_total);
    m_progress.reset();

    reportHeld();
    const uint64_t leftAlone = m_total - m_walk.taken();
    const bool stopped = g_stopAsked.load() && leftAlone > 0;
    if (m_canaryFailed)
        m_session.complain("a canary failed; the other " +
                           counted(leftAlone, "printer", "printers") +
                           (leftAlone == 1 ? " was" : " were") + " left as they were");
    listLeftAlone();
    summarize(leftAlone, stopped);
    if (stopped)
        return kInterruptedStatus;
    if (m_counts.failed > 0)
        return m_run.failureIsTrouble ? kBadUsage : kFailed;
    return m_counts.differing > 0 ? kFailed : kSuccess;
}

// Works the printers up to the limit'th, then returns when every one started has finished;
// after a stop, no other starts.
void FleetRunner::workUntil(uint64_t limit) {
    const uint64_t left = limit - m_walk.taken();
    const int workers = static_cast<int>(
        std::min<uint64_t>(left, static_cast<uint64_t>(std::clamp(m_run.jobs, 1, kMostJobs))));
    m_running = workers;
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i)
        threads.emplace_back([this, limit] { workOn(limit); });
    if (m_progress) {
        std::unique_lock lock(m_state);
        while (m_running > 0) {
            m_progress->show(progressText());
            m_changed.wait_for(lock, kProgressEvery);
        }
    }
    for (std::thread &thread : threads)
        thread.join();
}

void FleetRunner::workOn(uint64_t limit) {
    for (;;) {
        uint64_t position = 0;
        std::optional<PrinterName> name;
        {
            std::lock_guard lock(m_state);
            if (!g_stopAsked.load() && m_walk.taken() < limit) {
                position = m_walk.taken();
                name = m_walk.next();
            }
            if (!name) {
                --m_running;
                m_changed.notify_all();
                return;
            }
            m_open[position] = {Clock::now(), name->text};
        }
        PrinterResult result = m_work(*name);
        if (!name->alsoNamed.empty()) {
            QJsonArray others;
            for (const std::string &other : name->alsoNamed)
                others.append(QString::fromStdString(other));
            result.json["alsoNamed"] = others;
        }
        std::lock_guard lock(m_state);
        m_open.erase(position);
        m_counts.add(result);
        if (m_asTheyCome)
            report(name->text, result);
        else if (!result.noPrinter && !result.text.empty())
            m_held.push_back({position, name->text, std::move(result)});
        m_changed.notify_all();
    }
}

std::string FleetRunner::progressText() const {
    std::ostringstream text;
    if (m_run.scan)
        text << m_counts.done + m_counts.failed << " found, ";
    text << m_counts.done << " done, ";
    if (m_counts.differing > 0)
        text << m_counts.differing << " differ, ";
    text << m_counts.failed << " failed, " << m_total - m_counts.finished() << " to go";
    const auto oldest = std::min_element(m_open.begin(), m_open.end(), [](auto &a, auto &b) {
        return a.second.first < b.second.first;
    });
    if (oldest != m_open.end()) {
        text.precision(1);
        text << std::fixed << "; slowest " << oldest->second.second << " "
             << std::chrono::duration<double>(Clock::now() - oldest->second.first).count() << " s";
    }
    return text.str();
}

void FleetRunner::report(const std::string &printer, const PrinterResult &result) {
    if (result.noPrinter)
        return;
    if (m_session.json()) {
        QJsonObject object = result.json;
        object["printer"] = QString::fromStdString(printer);
        object["ok"] = result.ok;
        if (!result.ok && !result.differs) {
            object["error"] = QString::fromStdString(result.text);
            object["errorKind"] = errorKindName(result.errorKind);
        }
        m_session.printJson(object);
    } else if (result.text.empty()) {
        return;
    } else if (result.ok || result.differs) {
        m_session.print(named(printer, result, m_total > 1) +
                        (result.text.ends_with('\n') ? "" : "\n"));
    } else {
        // A failure is the printer's own line, on standard error as every failure is.
        std::string line = named(printer, result, m_total > 1);
        while (line.ends_with('\n'))
            line.pop_back();
        m_session.complain(line);
    }
}

// Failures last, each with its reason.
void FleetRunner::reportHeld() {
    std::sort(m_held.begin(), m_held.end(),
              [](const Held &a, const Held &b) { return a.position < b.position; });
    for (bool successes : {true, false})
        for (const Held &held : m_held)
            if ((held.result.ok || held.result.differs) == successes)
                report(held.printer, held.result);
}

// Each printer left alone gets its object. After a stop, the addresses of a range too large to
// take without --force are counted and not listed, so that the run ends at once.
void FleetRunner::listLeftAlone() {
    if (!m_session.json())
        return;
    for (;;) {
        if (g_stopAsked.load() && m_total > kLargestRange && m_walk.namedDone())
            return;
        const std::optional<PrinterName> name = m_walk.next();
        if (!name)
            return;
        m_session.printJson(
            {{"printer", QString::fromStdString(name->text)}, {"ok", false}, {"leftAlone", true}});
    }
}

void FleetRunner::summarize(uint64_t leftAlone, bool stopped) {
    const uint64_t found = m_counts.done + m_counts.failed;
    if (m_session.json()) {
        QJsonObject summary{{"printers", static_cast<qint64>(m_total)},
                            {"done", static_cast<qint64>(m_counts.done)},
                            {"differing", static_cast<qint64>(m_counts.differing)},
                            {"failed", static_cast<qint64>(m_counts.failed)},
                            {"leftAlone", static_cast<qint64>(leftAlone)},
                            {"stopped", stopped}};
        if (m_run.scan)
            summary["found"] = static_cast<qint64>(found);
        m_session.printJson({{"summary", summary}});
        return;
    }
    if (m_total < 2 && !stopped && !m_run.scan)
        return;
    std::string line = m_run.scan ? counted(m_total, "address", "addresses") + ": " +
                                        counted(found, "printer", "printers") + " found, "
                                  : counted(m_total, "printer", "printers") + ": ";
    line += std::to_string(m_counts.done) + " done, ";
    if (m_counts.differing > 0)
        line += std::to_string(m_counts.differing) + " differ, ";
    line += std::to_string(m_counts.failed) + " failed";
    if (m_canaryFailed)
        line += ", " + std::to_string(leftAlone) + " left alone";
    else if (stopped)
        line += ", " + std::to_string(leftAlone) + " not started (stopped)";
    m_session.print(line + "\n");
}

} // namespace

std::optional<PrinterList> printersNamed(Session &session, const FleetOptions &options) {
    const std::optional<std::vector<GivenName>> given = givenNames(session, options);
    if (!given)
        return std::nullopt;
    std::vector<PrinterName> named;
    std::vector<AddressSpan> ranges;
    for (const GivenName &one : *given) {
        if (isRange(one.text)) {
            const std::optional<AddressSpan> range = parseAddressRange(one.text);
            if (!range) {
                session.complain(one.where + "bad network range \"" + one.text +
                                 "\": expected an IPv4 range such as 10.1.4.0/24");
                return std::nullopt;
            }
            ranges.push_back(*range);
            continue;
        }
        std::string error;
        std::optional<PrinterName> name = parsePrinterName(one.text, error);
        if (!name) {
            session.complain(one.where + error);
            return std::nullopt;
        }
        named.push_back(std::move(*name));
    }
    // Counted as they will be worked: an address in two ranges is one.
    ranges = mergedSpans(std::move(ranges));
    const uint64_t addresses = addressCount(ranges);
    if (!options.force && addresses > kLargestRange) {
        session.complain("the ranges hold " + std::to_string(addresses) + " addresses, more than " +
                         std::to_string(kLargestRange) + "; give --force to take them all");
        return std::nullopt;
    }
    // The names are looked up together; a range's address that one of them reaches is left to
    // it.
    const NamedPrinters distinct(named, options.jobs);
    for (const MergedName &merge : distinct.merged())
        session.complain(merge.name + " and " + merge.printer +
                         " are one printer, worked once as " + merge.printer);
    std::vector<PrinterName> printers;
    for (const std::optional<PrinterName> &printer : distinct.distinct())
        if (printer)
            printers.push_back(*printer);
    PrinterList list(std::move(printers), std::move(ranges), distinct.destinations());
    if (list.size() == 0) {
        session.complain(options.printersFile.empty()
                             ? "no printer named"
                             : inputName(options.printersFile) + ": names no printer");
        return std::nullopt;
    }
    return list;
}

int runFleet(Session &session, const PrinterList &printers, const FleetRun &run,
             const std::function<PrinterResult(const PrinterName &)> &work) {
    return FleetRunner(session, printers, run, work).run();
}

int runFleet(Session &session, const PrinterList &printers, int jobs,
             const std::function<PrinterResult(const PrinterName &)> &work) {
    return runFleet(session, printers, FleetRun{.jobs = jobs}, work);
}
