// The failure log stays small whatever fails how often, and keeps the latest lines.
#include "FailureLogTest.h"

#include "system/FailureLog.h"

#include <chrono>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

} // namespace

// A folder of the test's own, also beside a second run of the whole suite.
fs::path FailureLogTest::uniqueFolder() {
    return fs::temp_directory_path() /
           ("failure-log-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
}

namespace {

using FailureLog = FailureLogTest;

TEST_F(FailureLog, LinesGetATimeAndTheFolderIsMade) {
    pelcom::appendToLog(log, "Pelcom32: cannot open USB: no printer", 1024);
    pelcom::appendToLog(log, "second", 1024);
    const std::string stamp = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d )";
    EXPECT_TRUE(std::regex_match(
        contentsOf(log),
        std::regex(stamp + "Pelcom32: cannot open USB: no printer\n" + stamp + "second\n")))
        << contentsOf(log);
}

TEST_F(FailureLog, AFullLogMovesAsideSoTwoFilesHoldTheLatestLines) {
    const std::string line(70, 'x');
    for (int i = 0; i < 100; ++i)
        pelcom::appendToLog(log, line + std::to_string(i), 1000);
    fs::path older = log;
    older += ".1";
    EXPECT_LE(fs::file_size(log), 1000u);
    EXPECT_LE(fs::file_size(older), 1000u);
    EXPECT_TRUE(contentsOf(log).ends_with(line + "99\n"));
    EXPECT_FALSE(fs::exists(folder / "Tarnwick" / "Pelcom32.log.1.1"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Tarnwick"), fs::directory_iterator()),
              2);
}

} // namespace
