// send, query and the transcript of the built program against the virtual printer: what the
// printer receives is exactly what was meant, and the transcript holds every byte both ways.
#include "LoggedPrinterTest.h"
#include "Replies.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace cli_test;

class TrafficProgramTest : public LoggedPrinterTest {};

// More than one block of the send, every byte value, lone CR and LF, and a last query whose
// answer shows the printer had everything before it.
TEST_F(TrafficProgramTest, ACommandFileArrivesByteForByte) {
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < 1536 * 1024; ++i)
        bytes += static_cast<char>(i % 253);
    // No CR LF inside, so the printer takes it all as overlong lines to drop.
    for (std::size_t at; (at = bytes.find("\r\n")) != std::string::npos;)
        bytes[at] = 'x';
    bytes += "\r\n~S,CHECK\r\n";
    writeFile(path("commands.prn"), bytes);

    const Finished sent = run({"send", "commands.prn", name});
    expectSentWhole(sent, bytes);
}

TEST_F(TrafficProgramTest, AQueryByCommandOrByPresetCaptionPrintsTheReply) {
    struct Case {
        const char *command;
        const char *sent;
        std::string reply;
    };
    const Case cases[] = {
        {"~S,STATUS", "~S,STATUS\r\n", "Status  00 Ready\r\nJobs  0\r\nPrinted  0\r\n"},
        {"查看机器状态", "~S,CHECK\r\n", kStatusCheckReply},
        {"查看固件信息", "~B\r\n", "TW-3412 V1.06 build 2026\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        writeFile(log, "");
        const Finished queried = run({"query", c.command, name});
        EXPECT_EQ(queried.status, 0) << queried.err;
        EXPECT_EQ(queried.out, c.reply);
        EXPECT_EQ(fileBytes(log), c.sent);
    }
}

TEST_F(TrafficProgramTest, TheTranscriptHoldsEveryByteSentAndReceived) {
    const Finished read = run({"read", "--raw", "--transcript", "read.txt", name});
    ASSERT_EQ(read.status, 0) << read.err;
    const std::string transcript = fileBytes(path("read.txt"));
    EXPECT_EQ(transcriptBytes(transcript, "sent"), fileBytes(log));
    EXPECT_EQ(transcriptBytes(transcript, "sent"), kConfigurationQueryBytes);
    // What came back is the reply the program read, as --raw shows it.
    const std::string received = transcriptBytes(transcript, "received");
    EXPECT_NE(received.find("Resolution  300 dpi\r\n"), std::string::npos) << received;
    const std::vector<std::string> shown = lines(read.out);
    const auto heading = std::find(shown.begin(), shown.end(), "reply as it came:");
    ASSERT_NE(heading, shown.end()) << read.out;
    ASSERT_NE(heading + 1, shown.end()) << read.out;
    EXPECT_EQ(unescaped(heading[1]), received);

    // A whole apply: many sends on one connection, opened once and closed once.
    ASSERT_EQ(run({"read", name, "--save", "now.json"}).status, 0);
    writeFile(log, "");
    const Finished applied =
        run({"apply", "--no-backup", "--transcript", "apply.txt", "now.json", name});
    ASSERT_EQ(applied.status, 0) << applied.err;
    const std::string applyTranscript = fileBytes(path("apply.txt"));
    EXPECT_EQ(transcriptBytes(applyTranscript, "sent"), fileBytes(log));
    const std::vector<std::string> noted = lines(applyTranscript);
    ASSERT_GE(noted.size(), 2u);
    EXPECT_TRUE(noted[0].ends_with(" tarnwick began a new run")) << noted[0];
    EXPECT_TRUE(noted[1].ends_with(" " + name + " opened")) << noted[1];
    EXPECT_TRUE(noted.back().ends_with(" " + name + " closed")) << noted.back();

    // A transcript of an earlier run is kept: the next run goes on after it.
    ASSERT_EQ(run({"read", "--transcript", "apply.txt", name}).status, 0);
    const std::string both = fileBytes(path("apply.txt"));
    EXPECT_TRUE(both.starts_with(applyTranscript));
    EXPECT_EQ(transcriptBytes(both.substr(applyTranscript.size()), "sent"),
              kConfigurationQueryBytes);
}

} // namespace
