/*
 * Gives the commands what they share: output that several threads can write, links to printers,
 * and a configuration read over such a link. One mutex covers standard output and standard error,
 * so messages from concurrent workers do not mix. Opening and reading fill a Problem instead of
 * printing, which a caller can turn into a PrinterResult with failure while other printers go on.
 */
#include "Commands.h"

#include "ConfigReply.h"

#include <QDateTime>
#include <QJsonDocument>

#include <algorithm>
#include <cctype>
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
    // The <= lets empty text still give one line, and std::min turns npos into the size, so the
    // next start ends the loop. Text that ends in a line break gets one more, empty, complaint.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines += "tarnwick: " + text.substr(start, end - start) + "\n";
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
    // Set first because PrinterLink::open is given only the message to fill; it stays set on
    // success, so problem counts only when no link comes back.
    problem.kind = ErrorKind::Unreachable;
    return PrinterLink::open(name, transcript(), problem.message);
}

// The link is left open on each way out, so a caller can send more commands over it, as apply
// does; closing it is the caller's part.
std::optional<Configuration> Session::readConfiguration(PrinterLink &link, const PrinterName &name,
                                                        Problem &problem, std::string *raw) {
    if (!link.sendCommand(kConfigurationQuery)) {
        problem.kind = ErrorKind::WriteFailed;
        problem.message =
            "Cannot send to the printer on " + name.text + ": " + link.failure() + ".";
        return std::nullopt;
    }
    const std::string reply = link.receiveReply();
    // Handed over before parsing, so a caller has the reply even when it holds no configuration.
    if (raw)
        *raw = reply;
    std::string why;
    std::optional<Configuration> configuration = configurationFromReply(reply, why);
    if (!configuration) {
        problem.kind = reply.empty() ? ErrorKind::NoAnswer : ErrorKind::IncompleteAnswer;
        problem.message = "The printer on " + name.text +
                          " gave no configuration: " + (reply.empty() ? "it did not answer" : why) +
                          ".";
        return std::nullopt;
    }
    configuration->identity.readAt =
        QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    return configuration;
}

std::string configurationText(const std::string &printer, const Configuration &configuration) {
    const ReportedIdentity &identity = configuration.identity;
    std::string text = printer + ": " + identity.description + "\n";
    // Values line up 26 characters after the indent: "model" gets 21 blanks. A label of 26 or more
    // gets one, since 26 minus its size would be zero or wrap round.
    auto line = [&text](const std::string &label, const std::string &value) {
        text += "  " + label + std::string(label.size() < 26 ? 26 - label.size() : 1, ' ') + value +
                "\n";
    };
    line("model", identity.model);
    line("serial", identity.serial);
    line("resolution", std::to_string(identity.resolutionDpi) + " dpi");
    line("address", identity.address);
    for (const FieldRule &rule : fieldRules())
        line(rule.label, shownValue(rule.field, configuration[rule.field]));
    return text;
}

std::string printerFileStem(const Configuration &configuration, const PrinterName &name) {
    std::string stem =
        configuration.identity.serial.empty() ? name.text : configuration.identity.serial;
    for (char &c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            c = '_';
    return stem;
}

PrinterResult failure(ErrorKind kind, const std::string &why) {
    // Filled by position, so this relies on the order of PrinterResult's members: ok, differs,
    // text, json, errorKind.
    return {false, false, why, {}, kind};
}

PrinterResult failure(const Problem &problem) {
    return failure(problem.kind, problem.message);
}
