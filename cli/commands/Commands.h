// The command line's commands. Each checks what it was given before any printer is asked for
// anything, then works every printer named; the exit status is 0 on success, 1 when a printer
// failed (or, for diff, differs), 2 for bad usage or input, 130 when stopped by Ctrl-C.
#pragma once

#include "configuration/Configuration.h"
#include "fleet/Fleet.h"
#include "fleet/Session.h"
#include "link/PrinterLink.h"

#include <string>
#include <vector>

// The configuration for people, one field a line, units given.
std::string configurationText(const std::string &printer, const Configuration &configuration);

PrinterResult failure(ErrorKind kind, const std::string &why);
PrinterResult failure(const Problem &problem);

// A name for the printer's files: its serial, else the name it was given, with anything but
// letters, digits, "-" and "_" made "_", so that no serial can point outside the folder.
std::string printerFileStem(const Configuration &configuration, const PrinterName &name);
// The name of one of the printer's files: prefix, stem, suffix and ".json"; from attempt 1 on,
// for a name that is taken, the printer's address after the stem, from attempt 2 on a number
// after the suffix.
std::string printerFileName(const Configuration &configuration, const PrinterName &name,
                            const std::string &prefix, const std::string &suffix, int attempt);

struct ReadOptions {
    FleetOptions fleet;
    bool raw = false;
    std::string save; // a file, or a folder ending in "/" for one file per printer
};
int runRead(Session &session, const ReadOptions &options);

struct DiffOptions {
    std::vector<std::string> sources; // A B, or a file and printers
    FleetOptions fleet;
};
int runDiff(Session &session, DiffOptions options);

struct ApplyOptions {
    std::string file;
    FleetOptions fleet;
    bool noBackup = false;
    bool dryRun = false;
    std::vector<std::string> only;
    std::string backupFolder = ".";
    bool rollback = false; // put the backup back at once when the apply fails
    int canary = 0;
};
int runApply(Session &session, ApplyOptions options);

struct SendOptions {
    std::string file;
    FleetOptions fleet;
};
int runSend(Session &session, const SendOptions &options);

struct QueryOptions {
    std::string command; // a command text, or a preset's name or caption
    FleetOptions fleet;
    bool hex = false;
    bool raw = false;  // the command as typed, whatever it begins with
    bool list = false; // the presets, and no printer
};
int runQuery(Session &session, const QueryOptions &options);

struct TestLabelOptions {
    FleetOptions fleet;
};
// Through the library's C interface and its one connection, as the window prints, so one
// printer at a time; the transcript does not see these bytes.
int runTestLabel(Session &session, const TestLabelOptions &options);

struct ScanOptions {
    FleetOptions fleet; // the ranges
    std::string port = "9100";
    std::string save;
};
int runScan(Session &session, const ScanOptions &options);

struct PurgeOptions {
    std::string queue; // empty: every queue of the maker's
};
int runPurge(Session &session, const PurgeOptions &options);
