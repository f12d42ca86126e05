// send and query: a command file or one command sent as the terminal sends them, and the reply
// shown.
#include "commands/Commands.h"

#include "AnsiCodePage.h"
#include "CommandFile.h"
#include "Presets.h"
#include "commands/ClosestName.h"
#include "commands/StandardInputSend.h"

#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace {

std::string hexOf(const std::string &bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
        hex += ' ';
    }
    if (!hex.empty())
        hex.back() = '\n';
    return hex;
}

// The reply as the terminal shows it: text in the ANSI code page, up to its first zero byte.
std::string replyText(const std::string &reply) {
    return fromAnsi(reply.substr(0, reply.find('\0'))).toStdString();
}

PrinterResult replyResult(const std::string &reply, bool hex) {
    PrinterResult result{true, false, "", {}};
    result.json = {{"reply", QString::fromStdString(replyText(reply))},
                   {"replyHex", QString::fromStdString(hexOf(reply)).trimmed()}};
    const std::string shown = hex ? hexOf(reply) : replyText(reply);
    result.text = reply.empty() ? "" : shown + (shown.ends_with('\n') ? "" : "\n");
    return result;
}

// A preset by its name or caption; else the text as typed when it is a command (the printer's
// commands begin with ^ or ~) or --raw sends it anyway; else nothing, after complaining, since
// a word typed wrongly would otherwise reach every printer as a line of text.
std::optional<std::string> commandToSend(Session &session, const QueryOptions &options) {
    const std::string &typed = options.command;
    if (typed.empty()) {
        session.complain("query: no command given (query --list shows the presets)");
        return std::nullopt;
    }
    const std::string asTyped = toAnsi(QString::fromStdString(typed));
    if (options.raw)
        return asTyped;
    std::vector<std::string> names;
    for (int index = 0; index < PresetCount(); ++index) {
        if (typed == PresetName(index) || typed == PresetCaption(index))
            return PresetCommand(index);
        names.push_back(PresetName(index));
    }
    if (typed.starts_with('^') || typed.starts_with('~'))
        return asTyped;
    const std::string near = closestName(typed, names);
    session.complain(near.empty()
                         ? "query: \"" + typed +
                               "\" is neither a preset nor a command beginning with ^ "
                               "or ~ (query --list shows the presets; --raw sends any "
                               "text as it is)"
                         : "query: no preset \"" + typed + "\"; did you mean " + near + "?");
    return std::nullopt;
}

int listPresets(Session &session, const QueryOptions &options) {
    if (!options.command.empty() || !options.fleet.printers.empty() ||
        !options.fleet.printersFile.empty()) {
        session.complain("query --list takes no command and no printer");
        return kBadUsage;
    }
    std::size_t nameWidth = 0;
    std::size_t commandWidth = 0;
    for (int index = 0; index < PresetCount(); ++index) {
        nameWidth = std::max(nameWidth, PresetName(index).size());
        commandWidth = std::max(commandWidth, PresetCommand(index).size());
    }
    std::string text;
    for (int index = 0; index < PresetCount(); ++index) {
        const std::string name = PresetName(index);
        const std::string command = PresetCommand(index);
        const std::string caption = PresetCaption(index);
        if (session.json())
            session.printJson({{"name", QString::fromStdString(name)},
                               {"command", QString::fromStdString(command)},
                               {"caption", QString::fromStdString(caption)}});
        text += name + std::string(nameWidth + 3 - name.size(), ' ') + command +
                std::string(commandWidth + 3 - command.size(), ' ') + caption + "\n";
    }
    if (!session.json())
        session.print(text);
    return kSuccess;
}

// A file to send is found before any printer is asked for anything: missing, no regular file
// (a pipe or device could block; standard input is "-"), unreadable or too large.
bool commandFileSendable(Session &session, const std::string &path) {
    const QFileInfo info(QString::fromStdString(path));
    std::string why;
    if (!info.exists())
        why = "no such file";
    else if (info.isDir())
        why = "a folder, not a command file";
    else if (!info.isFile())
        why = "not a regular file (send - reads standard input)";
    else
        try {
            CommandFileSend check(info.filePath());
        } catch (const std::exception &error) {
            why = error.what();
        }
    if (!why.empty())
        session.complain(path + ": " + why);
    return why.empty();
}

} // namespace

int runSend(Session &session, const SendOptions &options) {
    const bool fromInput = options.file == "-";
    if (!fromInput && !commandFileSendable(session, options.file))
        return kBadUsage;
    const std::optional<PrinterList> printers = printersNamed(session, options.fleet);
    if (!printers)
        return kBadUsage;
    if (fromInput && printers->size() > 1) {
        session.complain("send -: standard input can be read only once, so it goes to one "
                         "printer; save it to a file to send it to several");
        return kBadUsage;
    }
    const std::string what = fromInput ? "standard input" : "the command file " + options.file;
    return runFleet(session, *printers, options.fleet.jobs, [&](const PrinterName &name) {
        std::unique_ptr<PrinterLink> link;
        bool printerRefused = false;
        try {
            std::optional<StandardInputSend> input;
            std::optional<CommandFileSend> file;
            if (fromInput)
                input.emplace();
            else
                file.emplace(QString::fromStdString(options.file));
            Problem problem;
            link = session.open(name, problem);
            if (!link)
                return failure(problem);
            const auto send = [&](std::string_view block) {
                printerRefused = !link->sendBytes(block);
                return !printerRefused;
            };
            if (input)
                input->sendAll(send);
            else
                file->sendAll(send);
            const std::string reply = link->receiveReply();
            if (!link->close())
                return failure(ErrorKind::WriteFailed,
                               what + " could not be sent whole: " + link->failure());
            return replyResult(reply, false);
        } catch (const std::exception &why) {
            return printerRefused ? failure(ErrorKind::WriteFailed,
                                            what + " could not be sent whole to the printer on " +
                                                name.text + ": " + link->failure())
                                  : failure(ErrorKind::FileFailed,
                                            what + " could not be sent whole: " + why.what());
        }
    });
}

int runQuery(Session &session, const QueryOptions &options) {
    if (options.list)
        return listPresets(session, options);
    const std::optional<std::string> command = commandToSend(session, options);
    if (!command)
        return kBadUsage;
    const std::optional<PrinterList> printers = printersNamed(session, options.fleet);
    if (!printers)
        return kBadUsage;
    return runFleet(session, *printers, options.fleet.jobs, [&](const PrinterName &name) {
        Problem problem;
        std::unique_ptr<PrinterLink> link = session.open(name, problem);
        if (!link)
            return failure(problem);
        if (!link->sendCommand(*command))
            return failure(ErrorKind::WriteFailed, "Cannot send to the printer on " + name.text +
                                                       ": " + link->failure() + ".");
        const std::string reply = link->receiveReply();
        if (!link->close())
            return failure(ErrorKind::WriteFailed, "Cannot send to the printer on " + name.text +
                                                       ": " + link->failure() + ".");
        return replyResult(reply, options.hex);
    });
}
