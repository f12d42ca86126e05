// A virtual printer on a free port that logs every byte it receives, and a folder of the test's
// own, for tests of the built program's traffic.
#pragma once

#include "TarnwickProgram.h"
#include "VPrinterProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cli_test {

// The virtual printer's answer to ~S,CHECK.
inline constexpr const char *kStatusCheckReply = "Status  00 Ready\r\n";

class LoggedPrinterTest : public ::testing::Test {
  protected:
    QTemporaryDir folder;
    const std::string log = path("printer.log");
    pelcom_test::VPrinterProcess printer{{"--port", "0", "--log", log}};
    const std::string name = "127.0.0.1:" + printer.port();

    void SetUp() override { ASSERT_FALSE(printer.port().empty()) << printer.announcement(); }

    std::string path(const std::string &file) const {
        return folder.filePath(QString::fromStdString(file)).toStdString();
    }
    // The program in the test's folder, standard input read from the file input.
    Finished run(const std::vector<std::string> &arguments, const std::string &input = "/dev/null",
                 const Timing &timing = kPatient) const {
        const Finished finished =
            runTarnwick(arguments, folder.path().toStdString(), timing, input);
        EXPECT_TRUE(finished.ended) << "tarnwick did not end";
        return finished;
    }
    // A send of bytes went through whole: the printer's status answer printed, and its log
    // holding the very bytes (compared whole, so a failure does not print megabytes).
    void expectSentWhole(const Finished &sent, const std::string &bytes) const {
        EXPECT_EQ(sent.status, 0) << sent.err;
        EXPECT_EQ(sent.out, kStatusCheckReply);
        const std::string logged = fileBytes(log);
        EXPECT_EQ(logged.size(), bytes.size());
        EXPECT_TRUE(logged == bytes) << "the printer's log differs from what was sent";
    }
};

} // namespace cli_test
