#include "CommandLine.h"

#include "Commands.h"
#include "PrinterName.h"

#include <CLI/CLI.hpp>

#include <functional>

namespace {

constexpr const char *kDescription =
    "tarnwick: Tarnwick label printers from a script. Reads a printer's configuration, saves, "
    "compares and puts it back, sends command files and commands. Printers are named as the "
    "window reaches them: ";

void addCommon(CLI::App *command, CommonOptions &common) {
    command->add_flag("--json", common.json, "one JSON object per printer, for scripts");
    command
        ->add_option("--transcript", common.transcriptPath,
                     "record every byte sent and received, with its time, in FILE")
        ->type_name("FILE");
}

} // namespace

int runCommandLine(int argc, char **argv) {
    CLI::App app(std::string(kDescription) + kPrinterNameForms + ".", "tarnwick");
    app.set_version_flag("--version", "tarnwick " TARNWICK_VERSION);
    app.require_subcommand(1);
    CommonOptions common;
    std::function<int(Session &)> run;
    const char *printerHelp = "the printer";

    ReadOptions read;
    auto *readCommand = app.add_subcommand("read", "show a printer's configuration as the label "
                                                   "page would, or save it to a file");
    readCommand->add_option("PRINTER", read.printer, printerHelp)->required();
    readCommand->add_flag("--raw", read.raw, "add the reply as it came");
    readCommand
        ->add_option("--save", read.save,
                     "write a configuration file; a folder (ending in /) gets one file "
                     "per printer, named by its serial")
        ->type_name("FILE|DIR/");
    readCommand->callback([&] { run = [&](Session &s) { return runRead(s, read); }; });

    DiffOptions diff;
    auto *diffCommand = app.add_subcommand(
        "diff", "compare two configurations, each a file or a printer; exit 1 when they differ");
    diffCommand->add_option("A", diff.left, "a configuration file or a printer")->required();
    diffCommand->add_option("B", diff.right, "a configuration file or a printer")->required();
    diffCommand->callback([&] { run = [&](Session &s) { return runDiff(s, diff); }; });

    ApplyOptions apply;
    auto *applyCommand = app.add_subcommand(
        "apply", "put a configuration file's setup on a printer: back up, write, read back");
    applyCommand->add_option("FILE", apply.file, "the configuration file")->required();
    applyCommand->add_option("PRINTER", apply.printer, printerHelp)->required();
    applyCommand->add_flag("--no-backup", apply.noBackup,
                           "do not save the printer's configuration first");
    applyCommand
        ->add_option("--backup-dir", apply.backupFolder,
                     "where the backup goes (default: the current folder)")
        ->type_name("DIR");
    applyCommand->add_flag("--dry-run", apply.dryRun,
                           "print the bytes that would be sent, escaped; open no connection");
    applyCommand->add_option("--only", apply.only, "apply only these fields")
        ->delimiter(',')
        ->type_name("FIELD,...");
    applyCommand->callback([&] { run = [&](Session &s) { return runApply(s, apply); }; });

    SendOptions send;
    auto *sendCommand = app.add_subcommand(
        "send", "send a command file whole, byte for byte, as the terminal does; show the reply");
    sendCommand->add_option("FILE", send.file, "the command file")->required();
    sendCommand->add_option("PRINTER", send.printer, printerHelp)->required();
    sendCommand->callback([&] { run = [&](Session &s) { return runSend(s, send); }; });

    QueryOptions query;
    auto *queryCommand = app.add_subcommand(
        "query", "send one command (a command text such as ~S,STATUS, or a preset's name as "
                 "the terminal lists it) and show the reply");
    queryCommand->add_option("COMMAND", query.command, "the command or the preset's name")
        ->required();
    queryCommand->add_option("PRINTER", query.printer, printerHelp)->required();
    queryCommand->add_flag("--hex", query.hex, "show the reply as bytes");
    queryCommand->callback([&] { run = [&](Session &s) { return runQuery(s, query); }; });

    PurgeOptions purge;
    auto *purgeCommand = app.add_subcommand(
        "purge", "delete the pending jobs of the maker's print queues, or of QUEUE");
    purgeCommand->add_option("QUEUE", purge.queue, "one installed print queue");
    purgeCommand->callback([&] { run = [&](Session &s) { return runPurge(s, purge); }; });

    for (CLI::App *command : app.get_subcommands([](CLI::App *) { return true; }))
        addCommon(command, common);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &error) {
        const int status = app.exit(error);
        return status == 0 ? kSuccess : kBadUsage;
    }
    Session session(common);
    if (!common.transcriptPath.empty() && !session.transcript()->opened()) {
        session.complain(common.transcriptPath + ": cannot be written");
        return kBadUsage;
    }
    return run(session);
}
