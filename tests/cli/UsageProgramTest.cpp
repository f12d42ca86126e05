// How the built program is used: help, the presets by their names, a query sent as typed,
// standard input as the command file, and purge where no print scheduler answers.
#include "LoggedPrinterTest.h"
#include "Presets.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace cli_test;

class UsageProgramTest : public LoggedPrinterTest {};

TEST_F(UsageProgramTest, HelpShowsTheProgramOrOneCommand) {
    const Finished program = run({"help"});
    EXPECT_EQ(program.status, 0) << program.err;
    EXPECT_NE(program.out.find("Usage: tarnwick"), std::string::npos) << program.out;
    EXPECT_NE(program.out.find("test-label"), std::string::npos) << program.out;

    const Finished query = run({"help", "query"});
    EXPECT_EQ(query.status, 0) << query.err;
    EXPECT_NE(query.out.find("Usage: tarnwick query"), std::string::npos) << query.out;
    EXPECT_NE(query.out.find("--list"), std::string::npos) << query.out;
    EXPECT_NE(query.out.find("factory-reset"), std::string::npos) << query.out;
}

TEST_F(UsageProgramTest, APresetByItsNameSendsItsCommandAndRawSendsTheTextAsTyped) {
    struct Case {
        std::vector<std::string> arguments;
        const char *sent;
        const char *reply;
        Timing timing;
    };
    const Case cases[] = {
        {{"query", "check", name}, "~S,CHECK\r\n", kStatusCheckReply, kPatient},
        // A word the printer does not know goes out only when asked for, and never as a preset;
        // no answer comes, so a short wait serves.
        {{"query", "--raw", "status", name}, "status\r\n", "", kShort},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        writeFile(log, "");
        const Finished queried = run(c.arguments, "/dev/null", c.timing);
        EXPECT_EQ(queried.status, 0) << queried.err;
        EXPECT_EQ(queried.out, c.reply);
        EXPECT_EQ(fileBytes(log), c.sent);
    }
}

TEST_F(UsageProgramTest, TheListGivesEveryPresetsNameCommandAndCaption) {
    const Finished listed = run({"query", "--list"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    const std::vector<std::string> shown = lines(listed.out);
    const Finished json = run({"query", "--list", "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    const std::vector<std::string> objects = lines(json.out);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(PresetCount())) << listed.out;
    ASSERT_EQ(objects.size(), shown.size()) << json.out;
    for (int index = 0; index < PresetCount(); ++index) {
        SCOPED_TRACE(PresetName(index));
        const std::string &line = shown[static_cast<std::size_t>(index)];
        EXPECT_TRUE(line.starts_with(PresetName(index) + " ")) << line;
        EXPECT_NE(line.find(" " + PresetCommand(index) + " "), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with(" " + PresetCaption(index))) << line;
        const QJsonObject object =
            QJsonDocument::fromJson(QByteArray::fromStdString(objects[index])).object();
        EXPECT_EQ(object["name"].toString().toStdString(), PresetName(index));
        EXPECT_EQ(object["command"].toString().toStdString(), PresetCommand(index));
        EXPECT_EQ(object["caption"].toString().toStdString(), PresetCaption(index));
    }
}

// A pipe has no size to check: everything it carries goes out, over more than one block, and
// the printer's answer to the last command shows it had all of it.
TEST_F(UsageProgramTest, StandardInputFromAPipeArrivesByteForByte) {
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < 1536 * 1024; ++i)
        bytes += static_cast<char>(i % 253);
    for (std::size_t at; (at = bytes.find("\r\n")) != std::string::npos;)
        bytes[at] = 'x';
    bytes += "\r\n~S,CHECK\r\n";

    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    // The program opens the read end by its name; the write end stays the test's alone, so the
    // program sees the end of the input when the writer closes it.
    ASSERT_EQ(::fcntl(ends[0], F_SETFD, 0), 0);
    std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = ::write(ends[1], bytes.data() + at, bytes.size() - at);
            if (n <= 0)
                break;
            at += static_cast<std::size_t>(n);
        }
        ::close(ends[1]);
    });
    const Finished sent = run({"send", "-", name}, "/proc/self/fd/" + std::to_string(ends[0]));
    writer.join();
    ::close(ends[0]);
    expectSentWhole(sent, bytes);
}

TEST_F(UsageProgramTest, PurgeWhereNoPrintSchedulerAnswersSaysSoInOneLineOrOneObject) {
    const char *const before = std::getenv("CUPS_SERVER");
    const std::string kept = before ? before : "";
    ::setenv("CUPS_SERVER", path("no-scheduler.sock").c_str(), 1);
    const Finished text = run({"purge"});
    const Finished json = run({"purge", "--json"});
    if (before)
        ::setenv("CUPS_SERVER", kept.c_str(), 1);
    else
        ::unsetenv("CUPS_SERVER");

    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(lines(text.err).size(), 1u) << text.err;
    EXPECT_NE(text.err.find("tarnwick: the print scheduler cannot be reached"), std::string::npos)
        << text.err;

    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.err, "");
    ASSERT_EQ(lines(json.out).size(), 1u) << json.out;
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(object["ok"], false) << json.out;
    EXPECT_EQ(object["errorKind"], "unreachable") << json.out;
    EXPECT_TRUE(object["error"].toString().startsWith("the print scheduler cannot be reached"))
        << json.out;
}

} // namespace
