/*
 * Turns the program's arguments into one command and runs it. Each subcommand fills its own
 * options structure while CLI11 parses, and its callback only stores in a shared function object
 * what is to be run. The work starts after parsing has succeeded, when a Session has been made
 * from the common options and its transcript checked. A wrong argument therefore ends the program
 * before any command has begun. The options structures live in the same function as the parser and
 * the stored call, since both refer to them.
 */
#include "CommandLine.h"

#include "Commands.h"
#include "PrinterName.h"

#include <CLI/CLI.hpp>

#include <functional>

namespace {

// Ends in a colon and a space because runCommandLine adds the printer name forms and a full stop.
constexpr const char *kDescription =
    "tarnwick: Tarnwick label printers from a script. Reads a printer's configuration, saves, "
    "compares and puts it back, sends command files and commands. Printers are named as the "
    "window reaches them: ";

// All subcommands write to the same CommonOptions, which works because only one of them can be
// given per run. The options belong to the subcommand, so they are written after its name: "read
// --json", not "--json read".
void addCommon(CLI::App *command, CommonOptions &common) {
    command->add_flag("--json", common.json, "one JSON object per printer, for scripts");
    command
        ->add_option("--transcript", common.transcriptPath,
                     "record every byte sent and received, with its time, in FILE")
        ->type_name("FILE");
}

} // namespace

// Several printers wherever one is taken: repeated, from a file, or as network ranges.
void addPrinters(CLI::App *command, FleetOptions &fleet) {
    // Not marked as required, because the printers may come from --printers alone. Bare words are
    // given to positionals in the order these were added, so a command with a FILE or COMMAND of
    // its own must add that before calling this.
    command->add_option(
        "PRINTER", fleet.printers,
        "printers, or IPv4 ranges such as 10.1.4.0/24; each printer is worked once");
    command
        ->add_option("--printers", fleet.printersFile,
                     "more printers, one a line (# comments, blank lines)")
        ->type_name("FILE");
    // The range is checked while parsing, so 0 jobs is a usage error and never reaches a command.
    command->add_option("--jobs", fleet.jobs, "at most N printers at a time (default 32)")
        ->type_name("N")
        ->check(CLI::Range(1, 1024));
    command->add_flag("--force", fleet.force, "take ranges of more than 4096 addresses in all");
}

int runCommandLine(int argc, char **argv) {
    CLI::App app(std::string(kDescription) + kPrinterNameForms + ".", "tarnwick");
    // The two strings are joined by the preprocessor's rules for neighbouring literals, so
    // TARNWICK_VERSION must be defined as a quoted string.
    app.set_version_flag("--version", "tarnwick " TARNWICK_VERSION);
    // Exactly one subcommand: none, or two at once, is a parse error.
    app.require_subcommand(1);
    CommonOptions common;
    // Empty until a subcommand's callback sets it. Since a successful parse has run exactly one
    // callback, it can be called at the end without a test; a new subcommand without a callback
    // would break that.
    std::function<int(Session &)> run;

    ReadOptions read;
    auto *readCommand = app.add_subcommand("read", "show printers' configurations as the label "
                                                   "page would, or save them to files");
    addPrinters(readCommand, read.fleet);
    readCommand->add_flag("--raw", read.raw, "add the reply as it came");
    readCommand
        ->add_option("--save", read.save,
                     "write a configuration file; a folder (ending in /) gets one file "
                     "per printer, named by its serial")
        ->type_name("FILE|DIR/");
    // The outer function runs during parsing and the inner one afterwards, when there is a Session
    // to give it. Both hold references to the options, so the inner one sees the values as parsed.
    readCommand->callback([&] { run = [&](Session &s) { return runRead(s, read); }; });

    ScanOptions scan;
    auto *scanCommand = app.add_subcommand(
        "scan", "find the printers of IPv4 ranges: a connect to each address, then the "
                "configuration query where the port is open");
    addPrinters(scanCommand, scan.fleet);
    scanCommand->add_option("--port", scan.port, "the printer port (default 9100)")
        ->type_name("PORT")
        ->check(CLI::Validator(
            [](std::string &port) {
                // For CLI11 an empty string means the value is accepted, and other text is the
                // error to show.
                return validPort(port) ? std::string() : "expected a port from 1 to 65535";
            },
            "PORT"));
    scanCommand->add_option("--save", scan.save, "save every configuration found in DIR/")
        ->type_name("DIR/");
    scanCommand->callback([&] { run = [&](Session &s) { return runScan(s, scan); }; });

    DiffOptions diff;
    auto *diffCommand = app.add_subcommand(
        "diff", "compare two configurations, each a file or a printer, or a file with many "
                "printers; exit 1 when they differ, 2 when one cannot be read");
    // addPrinters is not used here because a bare word may be a file as well as a printer. The
    // printer options that still apply are therefore declared again below, and a change to them in
    // addPrinters has to be repeated here.
    diffCommand->add_option("SOURCE", diff.sources, "configuration files or printers")->required();
    diffCommand
        ->add_option("--printers", diff.fleet.printersFile,
                     "more printers to compare with the file, one a line")
        ->type_name("FILE");
    diffCommand->add_option("--jobs", diff.fleet.jobs, "at most N printers at a time")
        ->type_name("N")
        ->check(CLI::Range(1, 1024));
    diffCommand->add_flag("--force", diff.fleet.force,
                          "take ranges of more than 4096 addresses in all");
    diffCommand->callback([&] { run = [&](Session &s) { return runDiff(s, diff); }; });

    ApplyOptions apply;
    auto *applyCommand = app.add_subcommand(
        "apply", "put a configuration file's setup on printers: back up, write, read back");
    // Added before the printers so that the first bare word is the file and the rest are printers.
    applyCommand->add_option("FILE", apply.file, "the configuration file")->required();
    addPrinters(applyCommand, apply.fleet);
    applyCommand->add_flag("--no-backup", apply.noBackup,
                           "do not save the printer's configuration first");
    applyCommand
        ->add_option("--backup-dir", apply.backupFolder,
                     "where the backups go (default: the current folder)")
        ->type_name("DIR");
    applyCommand->add_flag("--dry-run", apply.dryRun,
                           "print the bytes that would be sent, escaped; open no connection");
    // One value is split at its commas, and no further words are taken. Without
    // allow_extra_args(false), "--only a,b PRINTER" would take the printer's name as a third
    // field.
    applyCommand->add_option("--only", apply.only, "apply only these fields")
        ->delimiter(',')
        ->allow_extra_args(false)
        ->type_name("FIELD,...");
    // A negative count is refused while parsing; 0 is allowed.
    applyCommand
        ->add_option("--canary", apply.canary,
                     "apply to the first N printers first, and stop if one fails")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    applyCommand->callback([&] { run = [&](Session &s) { return runApply(s, apply); }; });

    SendOptions send;
    auto *sendCommand = app.add_subcommand(
        "send", "send a command file whole, byte for byte, as the terminal does; show the reply");
    sendCommand->add_option("FILE", send.file, "the command file")->required();
    addPrinters(sendCommand, send.fleet);
    sendCommand->callback([&] { run = [&](Session &s) { return runSend(s, send); }; });

    QueryOptions query;
    auto *queryCommand = app.add_subcommand(
        "query", "send one command (a command text such as ~S,STATUS, or a preset's name as "
                 "the terminal lists it) and show the reply");
    // Takes a single word, so a command text with spaces has to be quoted in the shell; otherwise
    // its second word would be read as a printer.
    queryCommand->add_option("COMMAND", query.command, "the command or the preset's name")
        ->required();
    addPrinters(queryCommand, query.fleet);
    queryCommand->add_flag("--hex", query.hex, "show the reply as bytes");
    queryCommand->callback([&] { run = [&](Session &s) { return runQuery(s, query); }; });

    TestLabelOptions testLabel;
    auto *testLabelCommand = app.add_subcommand(
        "test-label", "print the window's test label, after reading the configuration as the "
                      "window does, one printer at a time (its bytes are not in the transcript)");
    addPrinters(testLabelCommand, testLabel.fleet);
    testLabelCommand->callback(
        [&] { run = [&](Session &s) { return runTestLabel(s, testLabel); }; });

    PurgeOptions purge;
    auto *purgeCommand = app.add_subcommand(
        "purge", "delete the pending jobs of the maker's print queues, or of QUEUE");
    // Left out, the name stays empty, which stands for all of the maker's queues. The command
    // works on installed queues, so it takes no printers.
    purgeCommand->add_option("QUEUE", purge.queue, "one installed print queue");
    purgeCommand->callback([&] { run = [&](Session &s) { return runPurge(s, purge); }; });

    // The filter that accepts everything is needed: without one, CLI11 returns only the
    // subcommands found by parsing, and nothing has been parsed yet. This must stay below the last
    // add_subcommand, or later ones would lack the common options.
    for (CLI::App *command : app.get_subcommands([](CLI::App *) { return true; }))
        addCommon(command, common);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &error) {
        // Help and version also arrive here as exceptions, with status 0; exit prints their text
        // or the error. CLI11's own codes, such as 106 for a missing required option, are reduced
        // to kBadUsage so that scripts see only the documented statuses.
        const int status = app.exit(error);
        return status == 0 ? kSuccess : kBadUsage;
    }
    Session session(common);
    // Checked before the command runs, so that no printer is spoken to without the record the user
    // asked for.
    if (!common.transcriptPath.empty() && !session.transcript()->opened()) {
        session.complain(common.transcriptPath + ": cannot be written");
        return kBadUsage;
    }
    return run(session);
}
