// The real vprinter program, reached through the real library as the window reaches it.
#include "ConfigReply.h"
#include "FPrinter.h"
#include "LibraryFixture.h"
#include "VPrinterProcess.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace pelcom_test {
namespace {

// The label setup the window sends with its design values.
const char *const kWindowSetup[] = {"^Q40.0,3.0",    "^W54",         "^H10", "^S3", "^P1", "^C1",
                                    "~S,OFFSETX,12", "~S,OFFSETY,0", "^R0",  "~Q0", "^E0", "^AT"};

// Adds to the library fixture a log file for the printer to write and a helper that fetches and
// parses its configuration over a connection of its own.
class VPrinterEndToEnd : public LibraryFixture {
  protected:
    void TearDown() override {
        LibraryFixture::TearDown();
        std::filesystem::remove(logPath);
    }

    // Opens and closes its own connection, so no other may be open through the library when it is
    // called. It uses EXPECT because ASSERT can't be used in a function that returns a value.
    ConfigReplyRead query(const VPrinterProcess &printer) {
        EXPECT_GT(OpenNet("127.0.0.1", printer.port().c_str()), 0);
        EXPECT_GT(sendcommand(kConfigurationQuery), 0);
        std::string reply = PrnReceive();
        closeport();
        return ReadConfigReply(reply);
    }

    // The process id keeps test programs that run at the same time from writing to one log.
    std::filesystem::path logPath = std::filesystem::temp_directory_path() /
                                    ("vprinter-e2e-" + std::to_string(::getpid()) + ".log");
};

TEST_F(VPrinterEndToEnd, AnswersThroughTheLibraryRemembersTheSetupAndLogsEveryByte) {
    // Port 0 lets the system pick a free port; the printer announces which one it got.
    VPrinterProcess printer(
        {"--port", "0", "--dpi", "200", "--serial", "E2E-1", "--log", logPath.string()});
    ASSERT_FALSE(printer.port().empty()) << "announcement: " << printer.announcement();

    const ConfigReplyRead before = query(printer);
    ASSERT_EQ(before.items.size(), 17u);
    EXPECT_EQ(before.model, "TW-2408");
    EXPECT_EQ(before.dotsPerMm, 8);
    EXPECT_EQ(before.serial, "E2E-1");
    EXPECT_EQ(before.offsetDots[HorizontalOffset], 4);

    ASSERT_GT(OpenNet("127.0.0.1", printer.port().c_str()), 0);
    // Builds the log expected at the end, beginning with the query already sent above. Its bytes
    // must be appended in the order they go out, over three connections.
    std::string sent = std::string(kConfigurationQuery) + "\r\n";
    for (const char *command : kWindowSetup) {
        EXPECT_GT(sendcommand(command), 0);
        sent += std::string(command) + "\r\n";
    }
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // No line end follows, and the log must show none.
    const std::string raw("%L\x00\xff", 4);
    EXPECT_GT(sendbuf(raw.data(), 3, 4), 0);
    sent += raw;
    closeport();

    const ConfigReplyRead after = query(printer);
    sent += std::string(kConfigurationQuery) + "\r\n";
    ASSERT_EQ(after.items.size(), 17u);
    // The two values of ^Q40.0,3.0 come back as form ^Q2, with 0.0 filled in for the third.
    EXPECT_EQ(after.items[15], "^Q2,40.0,3.0,0.0");
    EXPECT_EQ(after.fieldText(SetupField::Speed), "3");
    EXPECT_EQ(after.fieldText(SetupField::Darkness), "10");
    EXPECT_EQ(after.fieldText(SetupField::LabelWidth), "54");
    EXPECT_EQ(after.fieldText(SetupField::Rewind), "0");
    EXPECT_EQ(after.fieldText(SetupField::LabelHeight), "40.0");
    EXPECT_EQ(after.fieldText(SetupField::GapFeed), "3.0");
    EXPECT_EQ(after.items[14], "^AT");
    // Was 4 before the setup; ~S,OFFSETX,12 changed it, and the value outlived the connection that
    // set it.
    EXPECT_EQ(after.offsetDots[HorizontalOffset], 12);
    EXPECT_EQ(after.offsetDots[StartOffset], 0);

    // The printer has logged all three connections by the time it answered the last query.
    std::ifstream log(logPath, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), sent);
}

} // namespace
} // namespace pelcom_test
