// What a run shares, below the commands so that the fleet works on it too: the exit statuses,
// the output, the transcript, and the printers opened and read.
#pragma once

#include "configuration/Configuration.h"
#include "link/PrinterLink.h"
#include "link/Problem.h"
#include "link/Transcript.h"
#include "names/PrinterName.h"

#include <QJsonObject>

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

enum ExitStatus { kSuccess = 0, kFailed = 1, kBadUsage = 2 };

struct CommonOptions {
    std::string program = "tarnwick"; // what complaints begin with
    bool json = false;
    std::string transcriptPath;
};

// What every command shares: its output and the optional transcript. Printers worked at the
// same time print whole lines, never interleaved.
class Session {
  public:
    explicit Session(const CommonOptions &options);

    bool json() const { return m_options.json; }
    Transcript *transcript() { return m_transcript ? &*m_transcript : nullptr; }

    // Text for people on standard output; one JSON object a line for scripts.
    void print(const std::string &text);
    void printJson(const QJsonObject &object);
    // "tarnwick: ..." on standard error.
    void complain(const std::string &text);

    // The printer's name parsed, or nothing after complaining.
    std::optional<PrinterName> printerNamed(const std::string &text);

    // A link to the printer, or nothing with why in problem.
    std::unique_ptr<PrinterLink> open(const PrinterName &name, Problem &problem);
    // The printer's configuration as the label page reads it, time of reading included;
    // nothing with why in problem. The reply as it came goes to raw when asked for.
    std::optional<Configuration> readConfiguration(PrinterLink &link, const PrinterName &name,
                                                   Problem &problem, std::string *raw = nullptr);

    // True the first time a path is claimed in this run: files of the same run never replace
    // each other.
    bool claimFile(const std::string &path);

  private:
    CommonOptions m_options;
    std::optional<Transcript> m_transcript;
    std::mutex m_output;
    std::mutex m_claiming;
    std::set<std::string> m_claimed;
};
