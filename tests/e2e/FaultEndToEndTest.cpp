// The window's printer actions against a printer that misbehaves on purpose, through the real
// library: every action ends within the library's limits, says what went wrong or delivered
// every byte, and leaves no connection open.
#include "WindowOverVPrinter.h"

#include <QDir>
#include <QImage>
#include <QPlainTextEdit>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

namespace {

// Short library limits keep the test fast; the bound below follows from them.
constexpr int kReplyTimeoutMs = 300;
constexpr int kQuietMs = 50;
constexpr int kWriteTimeoutMs = 500;
constexpr int kReplyLimitMs = 600;
// Fixed in the library; loopback connects at once, but the bound does not count on it.
constexpr int kConnectTimeoutMs = 3000;
// The most the library may wait in one action: the connect, one send that the printer stops
// taking, the whole reply, and a close that first waits for the printer to take the rest, then
// for its last word.
constexpr int kLibraryWaitMs =
    kConnectTimeoutMs + kWriteTimeoutMs + kReplyLimitMs + kWriteTimeoutMs + kReplyTimeoutMs;
// An action that waits without a bound never ends; one that keeps to its limits ends well inside
// this, however slowly a loaded machine or a sanitized build runs the work around the waits.
constexpr int kHeadroom = 4;
constexpr int kBoundMs = kHeadroom * kLibraryWaitMs;

const char *const kTimingVariables[] = {"PELCOM32_REPLY_TIMEOUT_MS", "PELCOM32_QUIET_MS",
                                        "PELCOM32_WRITE_TIMEOUT_MS", "PELCOM32_REPLY_LIMIT_MS"};

struct Action {
    const char *button;
    bool sendsMuch = false; // more than the buffers between window and printer hold
};

const Action kActions[] = {
    {"Btn_Read"},       {"Btn_Execute"},          {"Btn_Setup"}, {"Btn_Test"}, {"Btn_Cancel"},
    {"Btn_PrintShape"}, {"Btn_PrintImage", true},
};

enum class Expect {
    DeliveredOrSaid, // no error, every byte on the printer's log; or an error box
    Error,           // every action ends with the error box
    ErrorWhenMuch,   // actions that send much end with the error box, the rest deliver
};

struct Mode {
    const char *fault;
    Expect expect;
    const char *reason = nullptr; // what the error box says after the port, when one is due
};

// "trickle:40" becomes "trickle_40", a name the test report can show.
std::string caseName(const testing::TestParamInfo<Mode> &info) {
    std::string name = info.param.fault;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// A reset, during a send or during the close, throws away what the printer had not read: the
// user must not be told it merely took nothing, as a printer that stopped reading does.
const Mode kModes[] = {
    {"close-at-accept", Expect::Error, "the connection was reset."},
    {"close-mid-reply", Expect::DeliveredOrSaid},
    {"trickle:40", Expect::DeliveredOrSaid},
    {"flood", Expect::DeliveredOrSaid},
    {"silent", Expect::DeliveredOrSaid},
    {"reset-after:8", Expect::Error, "the connection was reset."},
    {"stop-reading", Expect::ErrorWhenMuch, "the printer took no data."},
};

int openSockets() {
    int count = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        auto target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target.string().rfind("socket:", 0) == 0)
            ++count;
    }
    return count;
}

struct Outcome {
    std::chrono::milliseconds took;
    std::optional<QString> error;
    std::string sent; // what the printer's log gained
    int socketsLeft;
};

} // namespace

class FaultEndToEndTest : public WindowOverVPrinter, public testing::WithParamInterface<Mode> {
  protected:
    std::filesystem::path imagePath;

    void SetUp() override {
        WindowOverVPrinter::SetUp();
        const std::pair<const char *, int> timing[] = {
            {"PELCOM32_REPLY_TIMEOUT_MS", kReplyTimeoutMs},
            {"PELCOM32_QUIET_MS", kQuietMs},
            {"PELCOM32_WRITE_TIMEOUT_MS", kWriteTimeoutMs},
            {"PELCOM32_REPLY_LIMIT_MS", kReplyLimitMs},
        };
        for (const auto &[name, value] : timing)
            ::setenv(name, std::to_string(value).c_str(), 1);
        // 2400 dots square at the printer's own resolution: 720 KB of graphic on the wire.
        imagePath = logPath;
        imagePath.replace_extension(".bmp");
        QImage image(2400, 2400, QImage::Format_Mono);
        image.fill(0);
        image.setDotsPerMeterX(8000);
        image.setDotsPerMeterY(8000);
        ASSERT_TRUE(image.save(QString::fromStdString(imagePath.string()), "BMP"));
    }

    void TearDown() override {
        WindowOverVPrinter::TearDown();
        for (const char *name : kTimingVariables)
            ::unsetenv(name);
        std::filesystem::remove(imagePath);
    }

    Outcome run(const Action &action) {
        // A fresh window each time: a read changes the page from what the printer said, and so
        // what later actions send.
        createForm();
        chooseNetworkToPrinter();
        auto *command = find<QPlainTextEdit>("Rich_Cmd");
        command->setPlainText(QStringLiteral("~S,STATUS"));
        command->setEnabled(true);
        if (std::string(action.button) == "Btn_PrintImage")
            platform.dialogs->files.push_back(QString::fromStdString(imagePath.string()));
        platform.dialogs->shown.clear();
        std::error_code noLogYet;
        const std::size_t logBefore = std::filesystem::file_size(logPath, noLogYet);
        const int socketsBefore = openSockets();
        const auto start = std::chrono::steady_clock::now();
        click(action.button);
        Outcome outcome;
        outcome.took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        if (!platform.dialogs->shown.empty())
            outcome.error = platform.dialogs->shown.back().text;
        outcome.sent = printerLog(noLogYet ? 0 : logBefore);
        outcome.socketsLeft = openSockets() - socketsBefore;
        return outcome;
    }
};

TEST_P(FaultEndToEndTest, EveryActionEndsInTimeSaysWhatFailedAndLeavesNothingOpen) {
    const Mode &mode = GetParam();
    // What each action puts on the wire, from a printer that behaves.
    std::map<std::string, std::string> wire;
    ASSERT_NO_FATAL_FAILURE(startPrinter({}));
    for (const Action &action : kActions) {
        SCOPED_TRACE(action.button);
        const Outcome outcome = run(action);
        ASSERT_FALSE(outcome.error) << outcome.error->toStdString();
        ASSERT_FALSE(outcome.sent.empty());
        wire[action.button] = outcome.sent;
    }

    printer.reset();
    ASSERT_NO_FATAL_FAILURE(startPrinter({"--fault", mode.fault}));
    const QString sendFailure = QStringLiteral("Cannot send to the printer on 127.0.0.1:%1: ")
                                    .arg(QString::fromStdString(printer->port()));
    for (const Action &action : kActions) {
        SCOPED_TRACE(action.button);
        const Outcome outcome = run(action);
        EXPECT_LT(outcome.took.count(), kBoundMs);
        EXPECT_EQ(outcome.socketsLeft, 0);
        const bool errorDue = mode.expect == Expect::Error ||
                              (mode.expect == Expect::ErrorWhenMuch && action.sendsMuch);
        if (errorDue) {
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->toStdString(), (sendFailure + mode.reason).toStdString());
        } else if (!outcome.error) {
            EXPECT_TRUE(outcome.sent == wire[action.button])
                << "reported done, but the printer took " << outcome.sent.size() << " of "
                << wire[action.button].size() << " bytes";
        } else if (mode.expect == Expect::ErrorWhenMuch) {
            ADD_FAILURE() << outcome.error->toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FaultEndToEndTest, testing::ValuesIn(kModes), caseName);
