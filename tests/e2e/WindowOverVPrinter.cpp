#include "WindowOverVPrinter.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

// Every answer in these tests comes at once; the time-out only bounds a test that goes wrong.
constexpr const char *kReplyTimeoutMs = "3000";
// The virtual printer sends a reply in one write, so a short quiet gap cannot cut it.
constexpr const char *kQuietMs = "100";
// Drawing a label takes milliseconds; this only bounds a test that goes wrong, so it allows for
// a sanitized build on a loaded machine.
constexpr int kLabelWaitMs = 30000;
const char *const kLibraryVariables[] = {"PELCOM32_USB", "PELCOM32_REPLY_TIMEOUT_MS",
                                         "PELCOM32_QUIET_MS"};

} // namespace

WindowOverVPrinter::WindowOverVPrinter()
    : logPath(std::filesystem::temp_directory_path() /
              ("vprinter-window-" + std::to_string(::getpid()) + ".log")) {}

void WindowOverVPrinter::SetUp() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::filesystem::remove(logPath);
    ::setenv("PELCOM32_REPLY_TIMEOUT_MS", kReplyTimeoutMs, 1);
    ::setenv("PELCOM32_QUIET_MS", kQuietMs, 1);
    // Keeps a printer on this machine out of the start-up read unless a test routes it.
    ::setenv("PELCOM32_USB", "/nonexistent/usb-printer", 1);
}

void WindowOverVPrinter::TearDown() {
    form.reset();
    printer.reset();
    for (const char *name : kLibraryVariables)
        ::unsetenv(name);
    std::filesystem::remove(logPath);
    QLocale::setDefault(QLocale::system());
}

void WindowOverVPrinter::startPrinter(const std::vector<std::string> &arguments) {
    std::vector<std::string> all{"--port", "0", "--log", logPath.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    printer = std::make_unique<pelcom_test::VPrinterProcess>(all);
    ASSERT_FALSE(printer->port().empty()) << "announcement: " << printer->announcement();
}

void WindowOverVPrinter::routeUsbToPrinter() {
    ::setenv("PELCOM32_USB", ("tcp://127.0.0.1:" + printer->port()).c_str(), 1);
}

TFrmSample &WindowOverVPrinter::createForm() {
    form = std::make_unique<TFrmSample>(platform.services());
    return *form;
}

void WindowOverVPrinter::chooseNetworkToPrinter() {
    find<QRadioButton>("RBtn_NET")->setChecked(true);
    setText("Ed_IP", "127.0.0.1");
    setText("Ed_NetPort", QString::fromStdString(printer->port()));
}

void WindowOverVPrinter::startWindowOnDrawingPrinter(int dpi, const std::string &serial) {
    ASSERT_TRUE(work.isValid());
    ASSERT_NO_FATAL_FAILURE(startPrinter({"--dpi", std::to_string(dpi), "--serial", serial,
                                          "--labels", work.filePath("labels").toStdString()}));
    routeUsbToPrinter();
    createForm();
    ASSERT_EQ(form->identity().PrinterSerial, serial) << "the start-up read failed";
}

std::vector<QImage> WindowOverVPrinter::printedBy(const char *buttonName, std::size_t labels) {
    click(buttonName);
    std::vector<QImage> pictures;
    while (pictures.size() < labels) {
        // The button returns once the library has closed; the printer draws after that.
        const std::string path = printer->nextLabel(kLabelWaitMs);
        if (path.empty()) {
            ADD_FAILURE() << buttonName << ": " << pictures.size() << " of " << labels
                          << " label pictures announced";
            break;
        }
        pictures.emplace_back(QString::fromStdString(path));
        EXPECT_FALSE(pictures.back().isNull()) << path;
    }
    return pictures;
}

QString WindowOverVPrinter::text(const char *lineEdit) const {
    return find<QLineEdit>(lineEdit)->text();
}

void WindowOverVPrinter::setText(const char *lineEdit, const QString &text) const {
    find<QLineEdit>(lineEdit)->setText(text);
}

void WindowOverVPrinter::click(const char *buttonName) const {
    find<QAbstractButton>(buttonName)->click();
}

QString WindowOverVPrinter::status() const {
    return find<QLabel>("Mesinfo")->text();
}

QString WindowOverVPrinter::stamp() const {
    return statusTimeStamp(platform.clock->when);
}

std::string WindowOverVPrinter::printerLog(std::size_t from) const {
    std::ifstream log(logPath, std::ios::binary | std::ios::ate);
    const std::streamoff size = log ? static_cast<std::streamoff>(log.tellg()) : 0;
    if (size <= static_cast<std::streamoff>(from))
        return {};
    std::string bytes(static_cast<std::size_t>(size) - from, '\0');
    log.seekg(static_cast<std::streamoff>(from));
    log.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(log.gcount()));
    return bytes;
}
