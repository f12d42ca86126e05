// The command line's commands: each returns the exit status, 0 on success, 1 when a printer
// failed (or, for diff, the configurations differ), 2 for bad usage or input.
#pragma once

#include "Configuration.h"
#include "PrinterLink.h"

#include <QJsonObject>

#include <optional>
#include <string>
#include <vector>

enum ExitStatus { kSuccess = 0, kFailed = 1, kBadUsage = 2 };

struct CommonOptions {
    bool json = false;
    std::string transcriptPath;
};

// What every command shares: its output and the optional transcript.
class Session {
  public:
    explicit Session(const CommonOptions &options);

    bool json() const { return m_options.json; }
    Transcript *transcript() { return m_transcript ? &*m_transcript : nullptr; }

    // Text for people on standard output; one JSON object a line for scripts.
    void print(const std::string &text) const;
    void printJson(const QJsonObject &object) const;
    // "tarnwick: ..." on standard error.
    void complain(const std::string &text) const;

    // The printer's name parsed, or nothing after complaining.
    std::optional<PrinterName> printerNamed(const std::string &text) const;
    // A link to the printer, or nothing after complaining.
    std::unique_ptr<PrinterLink> open(const PrinterName &name);
    // The printer's configuration as the label page reads it, time of reading included; nothing
    // after complaining. The reply as it came goes to raw when asked for.
    std::optional<Configuration> readConfiguration(PrinterLink &link, const PrinterName &name,
                                                   std::string *raw = nullptr);

  private:
    CommonOptions m_options;
    std::optional<Transcript> m_transcript;
};

// The configuration for people, one field a line, units given.
std::string configurationText(const std::string &printer, const Configuration &configuration);

struct ReadOptions {
    std::string printer;
    bool raw = false;
    std::string save; // a file, or a folder ending in "/" for one file per printer
};
int runRead(Session &session, const ReadOptions &options);

struct DiffOptions {
    std::string left;
    std::string right;
};
int runDiff(Session &session, const DiffOptions &options);

struct ApplyOptions {
    std::string file;
    std::string printer;
    bool noBackup = false;
    bool dryRun = false;
    std::vector<std::string> only;
    std::string backupFolder = ".";
};
int runApply(Session &session, const ApplyOptions &options);

struct SendOptions {
    std::string file;
    std::string printer;
};
int runSend(Session &session, const SendOptions &options);

struct QueryOptions {
    std::string command; // a command text or a preset's name as the terminal lists it
    std::string printer;
    bool hex = false;
};
int runQuery(Session &session, const QueryOptions &options);

struct PurgeOptions {
    std::string queue; // empty: every queue of the maker's
};
int runPurge(Session &session, const PurgeOptions &options);
