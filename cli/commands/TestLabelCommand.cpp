// test-label: the window's test label, printed through the library's own interface as the
// window prints it, after the configuration read the window does first.
#include "commands/Commands.h"

#include "AnsiCodePage.h"
#include "ConfigReply.h"
#include "FPrinter.h"
#include "PlatformServices.h"
#include "SendFailure.h"
#include "StartupRuntimeFolder.h"
#include "TestLabel.h"

#include <QDateTime>
#include <QGuiApplication>

#include <cerrno>
#include <cstdlib>

namespace {

constexpr int32_t kUsbPort = 6;
constexpr int32_t kFirstParallelPort = 0;
constexpr int32_t kSecondParallelPort = 5;

// The library's connection as the port page opens it.
int32_t openAsTheWindowDoes(const PrinterName &name) {
    using Kind = PrinterName::Kind;
    switch (name.kind) {
    case Kind::Usb:
        // A device named on the command line stands in for USB, as its environment variable
        // lets it.
        if (!name.device.empty())
            qputenv("PELCOM32_USB", QByteArray::fromStdString(name.device));
        return PrnOpenPort(kUsbPort);
    case Kind::Serial: {
        const int32_t result = PrnOpenUSB(name.comName);
        PrnSetBaudRate(name.baudRate);
        return result;
    }
    case Kind::Parallel:
        return PrnOpenPort(name.portKey == "LPT1" ? kFirstParallelPort : kSecondParallelPort);
    case Kind::Queue:
        return PrnOpenDriver(name.queue);
    case Kind::Network:
        return PrnOpenNet(name.host, name.port);
    }
    return 0;
}

// One printer's label over the library's one connection.
PrinterResult testLabelOne(const PrinterName &name) {
    if (openAsTheWindowDoes(name) <= 0)
        return failure(ErrorKind::Unreachable, "Cannot reach the printer on " + name.text +
                                                   ": the connection could not be opened.");
    bool failed = false;
    const auto sent = [&failed](int32_t result) {
        if (result <= 0 && !failed) {
            failed = true;
            errno = errno == 0 ? EIO : errno;
        }
    };
    errno = 0;
    sent(PrnSendCommand(kConfigurationQuery));
    std::string error;
    const std::optional<Configuration> configuration =
        failed ? std::nullopt : configurationFromReply(PrnReceive(), error);
    if (!configuration) {
        const int reason = errno;
        PrnClosePort();
        return failure(failed ? ErrorKind::WriteFailed : ErrorKind::IncompleteAnswer,
                       "The printer on " + name.text + " gave no configuration" +
                           (failed ? ": " + sendFailureReason(reason) : ": " + error) + ".");
    }
    // The window sends its label page's setup first; after a read that is the printer's own.
    const int32_t dotsPerMm = configuration->identity.resolutionDpi / 25;
    std::vector<Field> all;
    for (const FieldRule &rule : fieldRules())
        all.push_back(rule.field);
    for (const std::string &command :
         planSetup(*configuration, *configuration, all, dotsPerMm).commands)
        sent(PrnSendCommand(command));
    sent(PrnLabelStart());
    const QString printedAt = statusTimeStamp(QDateTime::currentDateTime());
    PrnTestLabelElements(
        {configuration->identity.description, configuration->identity.serial, dotsPerMm},
        toAnsi(QStringLiteral("打印测试 : ") + printedAt),
        toAnsi(WebEndpoints::builtIn().lookupBase), sent);
    sent(PrnLabelEnd());
    const int reason = errno;
    if (PrnClosePort() <= 0 && !failed) {
        failed = true;
        errno = errno == 0 ? EIO : errno;
    }
    if (failed)
        return failure(ErrorKind::WriteFailed, "Cannot send to the printer on " + name.text + ": " +
                                                   sendFailureReason(errno != 0 ? errno : reason) +
                                                   ".");
    return {
        true,
        false,
        name.text + ": test label printed (" + configuration->identity.model + ", serial " +
            configuration->identity.serial + ")\n",
        {{"printed", true}, {"serial", QString::fromStdString(configuration->identity.serial)}}};
}

} // namespace

int runTestLabel(Session &session, const TestLabelOptions &options) {
    const std::optional<PrinterList> printers = printersNamed(session, options.fleet);
    if (!printers)
        return kBadUsage;
    // The library draws the label's text with this program's Qt, which needs its application
    // object; no window opens.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char program[] = "tarnwick";
    char *argv[] = {program, nullptr};
    auto runtime = std::make_unique<StartupRuntimeFolder>();
    QGuiApplication application(argc, argv);
    runtime.reset();
    // The library's one connection: one printer at a time.
    return runFleet(session, *printers, 1, testLabelOne);
}
