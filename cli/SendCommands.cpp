// send and query: a command file or one command sent as the terminal sends them, and the reply
// shown.
#include "Commands.h"

#include "AnsiCodePage.h"
#include "CommandFile.h"
#include "Presets.h"

#include <stdexcept>

namespace {

// The terminal's message for a command file that did not go out whole.
constexpr const char *kFileSendFailed = "传送文件出错 (Error 1011)";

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

// A preset by its caption, else the text as typed; the terminal's own line ends.
std::string commandNamed(const std::string &text) {
    for (int index = 0; index < PresetCount(); ++index)
        if (text == PresetCaption(index))
            return PresetCommand(index);
    return toAnsi(QString::fromStdString(text));
}

} // namespace

int runSend(Session &session, const SendOptions &options) {
    const std::optional<PrinterList> printers = printersNamed(session, options.fleet);
    if (!printers)
        return kBadUsage;
    // A file that cannot go out is found before any printer is asked for anything.
    try {
        CommandFileSend check(QString::fromStdString(options.file));
    } catch (const std::exception &error) {
        session.complain(std::string(kFileSendFailed) + ": " + options.file + ": " + error.what());
        return kBadUsage;
    }
    return runFleet(session, *printers, options.fleet.jobs, [&](const PrinterName &name) {
        Problem problem;
        try {
            CommandFileSend file(QString::fromStdString(options.file));
            std::unique_ptr<PrinterLink> link = session.open(name, problem);
            if (!link)
                return failure(problem.kind, problem.message + "\n" + kFileSendFailed);
            file.sendAll([&link](std::string_view block) { return link->sendBytes(block); });
            const std::string reply = link->receiveReply();
            if (!link->close())
                return failure(ErrorKind::WriteFailed,
                               std::string(kFileSendFailed) + ": " + link->failure());
            return replyResult(reply, false);
        } catch (const std::exception &why) {
            return failure(ErrorKind::WriteFailed,
                           std::string(kFileSendFailed) + ": " + why.what());
        }
    });
}

int runQuery(Session &session, const QueryOptions &options) {
    const std::optional<PrinterList> printers = printersNamed(session, options.fleet);
    if (!printers)
        return kBadUsage;
    const std::string command = commandNamed(options.command);
    return runFleet(session, *printers, options.fleet.jobs, [&](const PrinterName &name) {
        Problem problem;
        std::unique_ptr<PrinterLink> link = session.open(name, problem);
        if (!link)
            return failure(problem);
        if (!link->sendCommand(command))
            return failure(ErrorKind::WriteFailed, "Cannot send to the printer on " + name.text +
                                                       ": " + link->failure() + ".");
        const std::string reply = link->receiveReply();
        if (!link->close())
            return failure(ErrorKind::WriteFailed, "Cannot send to the printer on " + name.text +
                                                       ": " + link->failure() + ".");
        return replyResult(reply, options.hex);
    });
}
