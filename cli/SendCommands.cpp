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

void showReply(Session &session, const PrinterName &name, const std::string &reply, bool hex) {
    if (session.json()) {
        session.printJson({{"printer", QString::fromStdString(name.text)},
                           {"reply", QString::fromStdString(replyText(reply))},
                           {"replyHex", QString::fromStdString(hexOf(reply)).trimmed()}});
        return;
    }
    if (hex)
        session.print(hexOf(reply));
    else if (!reply.empty())
        session.print(replyText(reply) + (reply.ends_with('\n') ? "" : "\n"));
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
    const std::optional<PrinterName> name = session.printerNamed(options.printer);
    if (!name)
        return kBadUsage;
    std::optional<CommandFileSend> file;
    try {
        file.emplace(QString::fromStdString(options.file));
    } catch (const std::exception &error) {
        session.complain(std::string(kFileSendFailed) + ": " + error.what());
        return kBadUsage;
    }
    std::unique_ptr<PrinterLink> link = session.open(*name);
    if (!link) {
        session.complain(kFileSendFailed);
        return kFailed;
    }
    try {
        file->sendAll([&link](std::string_view block) { return link->sendBytes(block); });
    } catch (const std::exception &error) {
        session.complain(std::string(kFileSendFailed) + ": " + error.what() + " (" +
                         link->failure() + ")");
        return kFailed;
    }
    const std::string reply = link->receiveReply();
    if (!link->close()) {
        session.complain(std::string(kFileSendFailed) + ": " + link->failure());
        return kFailed;
    }
    showReply(session, *name, reply, false);
    return kSuccess;
}

int runQuery(Session &session, const QueryOptions &options) {
    const std::optional<PrinterName> name = session.printerNamed(options.printer);
    if (!name)
        return kBadUsage;
    std::unique_ptr<PrinterLink> link = session.open(*name);
    if (!link)
        return kFailed;
    if (!link->sendCommand(commandNamed(options.command))) {
        session.complain("Cannot send to the printer on " + name->text + ": " + link->failure() +
                         ".");
        return kFailed;
    }
    const std::string reply = link->receiveReply();
    if (!link->close()) {
        session.complain("Cannot send to the printer on " + name->text + ": " + link->failure() +
                         ".");
        return kFailed;
    }
    showReply(session, *name, reply, options.hex);
    return kSuccess;
}
