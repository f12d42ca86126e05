#include "commands/CommandLine.h"

#include "Presets.h"
#include "commands/ClosestName.h"
#include "commands/Commands.h"
#include "fleet/FleetArguments.h"
#include "names/PrinterName.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>
#include <string_view>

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

std::string presetNames() {
    std::string names;
    for (int index = 0; index < PresetCount(); ++index)
        names += (index == 0 ? "" : ", ") + PresetName(index);
    return names;
}

// The command of that name, or nothing after saying which one was likely meant.
const CLI::App *commandNamed(const CLI::App &app, const std::string &name) {
    std::vector<std::string> names;
    for (const CLI::App *command : app.get_subcommands([](const CLI::App *) { return true; })) {
        if (command->get_name() == name)
            return command;
        names.push_back(command->get_name());
    }
    const std::string near = closestName(name, names);
    std::string all;
    for (const std::string &one : names)
        all += (all.empty() ? "" : ", ") + one;
    std::cerr << "tarnwick: no command " << name
              << (near.empty() ? "; the commands are " + all : "; did you mean " + near + "?")
              << "\n";
    return nullptr;
}

} // namespace

int runCommandLine(int argc, char **argv) {
    CLI::App app(std::string(kDescription) + kPrinterNameForms + ".", "tarnwick");
    app.set_version_flag("--version", "tarnwick " TARNWICK_VERSION);
    app.require_subcommand(1);
    CommonOptions common;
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
    diffCommand
        ->add_option("SOURCE", diff.sources,
                     "configuration files (- for standard input) or printers")
        ->required();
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
    applyCommand->add_option("FILE", apply.file, "the configuration file")->required();
    addPrinters(applyCommand, apply.fleet);
    auto *noBackup = applyCommand->add_flag("--no-backup", apply.noBackup,
                                            "do not save the printer's configuration first");
    applyCommand
        ->add_option("--backup-dir", apply.backupFolder,
                     "where the backups go (default: the current folder)")
        ->type_name("DIR");
    applyCommand->add_flag("--dry-run", apply.dryRun,
                           "read each printer and print, escaped, the bytes that would be sent to "
                           "it; write nothing");
    applyCommand
        ->add_flag("--rollback", apply.rollback,
                   "when a field does not take or the connection fails, put the backup back at "
                   "once and read it back")
        ->excludes(noBackup);
    applyCommand->add_option("--only", apply.only, "apply only these fields")
        ->delimiter(',')
        ->allow_extra_args(false)
        ->type_name("FIELD,...");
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
        "query", "send one command (a command text such as ~S,STATUS, or a preset by its name "
                 "or caption) and show the reply");
    queryCommand->add_option("COMMAND", query.command,
                             "a command beginning with ^ or ~, or a preset: " + presetNames());
    addPrinters(queryCommand, query.fleet);
    queryCommand->add_flag("--hex", query.hex, "show the reply as bytes");
    queryCommand->add_flag("--raw", query.raw,
                           "send COMMAND as it is, whatever it begins with, never as a preset");
    queryCommand->add_flag("--list", query.list,
                           "list the presets: name, command and caption; no printer");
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
    purgeCommand->add_option("QUEUE", purge.queue, "one installed print queue");
    purgeCommand->callback([&] { run = [&](Session &s) { return runPurge(s, purge); }; });

    for (CLI::App *command : app.get_subcommands([](CLI::App *) { return true; }))
        addCommon(command, common);

    std::string helpTopic;
    auto *helpCommand = app.add_subcommand("help", "show this help, or a command's");
    helpCommand->add_option("COMMAND", helpTopic, "the command");

    // CLI11 would only say that a command is required.
    if (argc > 1 && !std::string_view(argv[1]).starts_with('-') && !commandNamed(app, argv[1]))
        return kBadUsage;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &error) {
        const int status = app.exit(error);
        return status == 0 ? kSuccess : kBadUsage;
    }
    if (helpCommand->parsed()) {
        const CLI::App *topic = helpTopic.empty() ? &app : commandNamed(app, helpTopic);
        if (!topic)
            return kBadUsage;
        std::cout << app.get_formatter()->make_help(
            topic, topic == &app ? "tarnwick" : "tarnwick " + topic->get_name(),
            CLI::AppFormatMode::Normal);
        return kSuccess;
    }
    Session session(common);
    if (!common.transcriptPath.empty() && !session.transcript()->opened()) {
        session.complain(common.transcriptPath + ": cannot be written");
        return kBadUsage;
    }
    return run(session);
}
