#include "fleet/Session.h"

#include "ConfigReply.h"

#include <QDateTime>
#include <QJsonDocument>

#include <algorithm>
#include <iostream>

Session::Session(const CommonOptions &options) : m_options(options) {
    if (!options.transcriptPath.empty())
        m_transcript.emplace(options.transcriptPath);
}

void Session::print(const std::string &text) {
    std::lock_guard lock(m_output);
    std::cout << text << std::flush;
}

void Session::printJson(const QJsonObject &object) {
    std::lock_guard lock(m_output);
    std::cout << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() << "\n"
              << std::flush;
}

// Every line its own complaint.
void Session::complain(const std::string &text) {
    std::lock_guard lock(m_output);
    std::string lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines += m_options.program + ": " + text.substr(start, end - start) + "\n";
        start = end + 1;
    }
    std::cerr << lines << std::flush;
}

std::optional<PrinterName> Session::printerNamed(const std::string &text) {
    std::string error;
    std::optional<PrinterName> name = parsePrinterName(text, error);
    if (!name)
        complain(error);
    return name;
}

std::unique_ptr<PrinterLink> Session::open(const PrinterName &name, Problem &problem) {
    problem.kind = ErrorKind::Unreachable;
    return PrinterLink::open(name, transcript(), problem.message);
}

std::optional<Configuration> Session::readConfiguration(PrinterLink &link, const PrinterName &name,
                                                        Problem &problem, std::string *raw) {
    if (!link.sendCommand(kConfigurationQuery)) {
        problem.kind = ErrorKind::WriteFailed;
        problem.message =
            "Cannot send to the printer on " + name.text + ": " + link.failure() + ".";
        return std::nullopt;
    }
    const std::string reply = link.receiveReply();
    if (raw)
        *raw = reply;
    std::string why = "it did not answer";
    std::optional<Configuration> configuration;
    // An answer cut short may still look whole: its lines and items can end where it was cut.
    if (const std::optional<std::string> cut = link.replyCutShort(); cut && !reply.empty())
        why = incompleteAnswer(*cut);
    else if (!reply.empty())
        configuration = configurationFromReply(reply, why);
    if (!configuration) {
        problem.kind = reply.empty() ? ErrorKind::NoAnswer : ErrorKind::IncompleteAnswer;
        problem.message = "The printer on " + name.text + " gave no configuration: " + why + ".";
        return std::nullopt;
    }
    configuration->identity.readAt =
        QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    return configuration;
}

bool Session::claimFile(const std::string &path) {
    std::lock_guard lock(m_claiming);
    return m_claimed.insert(path).second;
}
