// Bad input to the built program: a malformed file, a bad printer name or a bad option ends in
// exit 2 and one line on standard error before any printer is reached; an unreachable printer in
// exit 1 within the library's limits; help is always there.
#include "Replies.h"
#include "RowName.h"
#include "TarnwickProgram.h"
#include "TestIo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace cli_test;

// A configuration file as the program writes it; rows break it one way each.
const std::string kGoodFile = R"({
    "format": "tarnwick-printer-configuration",
    "version": 1,
    "printer": {"serial": "TWV0001234", "resolutionDpi": 300},
    "setup": {
        "paperType": "gap", "printMethod": "direct-thermal", "labelHeightMm": 50.0,
        "labelWidthMm": 60, "gapMm": 2.0, "extraMm": 0.0, "darkness": 8, "speed": 4,
        "pageCount": 1, "copyCount": 1, "horizontalOffsetMm": 0.5, "verticalOffsetMm": -0.3,
        "rightOffsetMm": 0.0, "startOffsetMm": 1.0, "stopPositionMm": 2
    }
})";

std::string replaced(std::string text, const std::string &from, const std::string &to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

struct BadRun {
    const char *name;
    std::vector<std::string> arguments; // FILE is the file below, PRINTER the listening server
    std::string file;
    const char *complaint; // found in the one line on standard error
};

const BadRun kBadRuns[] = {
    {"ApplyNotJson", {"apply", "FILE", "PRINTER"}, "{\"format\": ", "FILE: not JSON"},
    {"ApplyNoObject", {"apply", "FILE", "PRINTER"}, "[]", "FILE: not a configuration"},
    {"ApplyWrongFormat",
     {"apply", "FILE", "PRINTER"},
     replaced(kGoodFile, "tarnwick-printer-configuration", "label-setup"),
     "FILE: \"format\" must be"},
    {"ApplyWrongVersion",
     {"apply", "FILE", "PRINTER"},
     replaced(kGoodFile, "\"version\": 1", "\"version\": 7"),
     "FILE: \"version\" must be 1"},
    {"ApplyUnknownField",
     {"apply", "FILE", "PRINTER"},
     replaced(kGoodFile, "\"speed\": 4", "\"speed\": 4, \"cutter\": true"),
     "FILE: unknown field \"setup.cutter\""},
    {"ApplyKeyGivenTwice",
     {"apply", "FILE", "PRINTER"},
     replaced(kGoodFile, "\"speed\": 4", "\"speed\": 4, \"speed\": 14"),
     "FILE: the key \"setup.speed\" is given twice"},
    {"ApplyWrongType",
     {"apply", "FILE", "PRINTER"},
     replaced(kGoodFile, "\"darkness\": 8", "\"darkness\": \"8\""),
     "FILE: \"setup.darkness\" must be a whole number"},
    {"ApplyOutOfRange",
     {"apply", "FILE", "PRINTER"},
     replaced(kGoodFile, "\"labelWidthMm\": 60", "\"labelWidthMm\": 301"),
     "FILE: \"setup.labelWidthMm\" must be a whole number from 1 to 300"},
    {"ApplyTwoDecimals",
     {"apply", "FILE", "PRINTER"},
     replaced(kGoodFile, "\"labelHeightMm\": 50.0", "\"labelHeightMm\": 50.25"),
     "FILE: \"setup.labelHeightMm\" must be a number with at most one decimal"},
    {"ApplyMissingFile", {"apply", "gone.json", "PRINTER"}, "", "gone.json: "},
    {"ApplyDryRunOfAMalformedFile",
     {"apply", "--dry-run", "FILE", "PRINTER"},
     "[]",
     "FILE: not a configuration"},
    {"ApplyUnknownOnlyField",
     {"apply", "--only", "darkness,colour", "FILE", "PRINTER"},
     kGoodFile,
     "--only: no field \"colour\""},
    {"ApplyBadPrinterName", {"apply", "FILE", "[::1"}, kGoodFile, "bad printer name \"[::1\""},
    {"MistypedCommand", {"reed", "PRINTER"}, "", "tarnwick: no command reed; did you mean read?"},
    {"HelpOfNoCommand",
     {"help", "frob"},
     "",
     "no command frob; the commands are read, scan, diff, apply, send, query, test-label, purge"},
    {"ReadBadPrinterName", {"read", "com3@1234"}, "", "bad printer name \"com3@1234\""},
    {"ReadBadPort", {"read", "127.0.0.1:0"}, "", "bad printer name \"127.0.0.1:0\""},
    {"ApplyShortIpv4",
     {"apply", "FILE", "127.3"},
     kGoodFile,
     "bad printer name \"127.3\" (an IPv4 address is four decimal numbers"},
    {"ReadZeroPaddedIpv4", {"read", "127.0.0.010"}, "", "bad printer name \"127.0.0.010\""},
    {"ReadTcpWithoutPort", {"read", "tcp://127.0.0.1"}, "", "(tcp:// takes HOST:PORT"},
    {"ReadPrintersFileNamesTheLine",
     {"read", "--printers", "FILE", "PRINTER"},
     "# the shipping floor\n10.1.4.7\n10.1.4.040\n",
     "FILE:3: bad printer name \"10.1.4.040\""},
    {"ReadPrintersFileMarkInsideALine",
     {"read", "--printers", "FILE", "PRINTER"},
     "10.1.4.7\n\xEF\xBB\xBF"
     "10.1.4.8\n",
     "FILE:2: bad printer name \"\\uFEFF10.1.4.8\""},
    // A file's name is not looked up as a host: the only line is the file's.
    {"DiffMissingSecondFile",
     {"diff", "FILE", "goodd.json"},
     kGoodFile,
     "goodd.json: No such file"},
    {"DiffMissingFirstFile", {"diff", "goodd.json", "PRINTER"}, "", "goodd.json: No such file"},
    {"DiffMissingFileInAFolder",
     {"diff", "PRINTER", "configs/good"},
     "",
     "configs/good: No such file"},
    {"ReadFileName", {"read", "good.json"}, "", "(a file's name, not a printer's)"},
    {"QueryBadPrinterName", {"query", "~S,CHECK", "usb:"}, "", "bad printer name \"usb:\""},
    {"QueryEmpty", {"query", "", "PRINTER"}, "", "query: no command given"},
    {"QueryMistypedPreset",
     {"query", "stauts", "PRINTER"},
     "",
     "query: no preset \"stauts\"; did you mean status?"},
    {"QueryNeitherPresetNorCommand",
     {"query", "hello", "PRINTER"},
     "",
     "\"hello\" is neither a preset nor a command beginning with ^ or ~"},
    {"QueryListWithAPrinter",
     {"query", "--list", "PRINTER"},
     "",
     "takes no command and no printer"},
    {"SendBadPrinterName", {"send", "FILE", "queue:"}, "~S,CHECK\r\n", "bad printer name"},
    {"SendMissingFile", {"send", "gone.prn", "PRINTER"}, "", "gone.prn: no such file"},
    {"SendFolder", {"send", ".", "PRINTER"}, "", ".: a folder, not a command file"},
    {"SendStandardInputToTwoPrinters",
     {"send", "-", "PRINTER", "127.0.0.2:9100"},
     "",
     "standard input can be read only once, so it goes to one printer"},
    {"DiffMalformedFileFirst", {"diff", "FILE", "PRINTER"}, "[]", "FILE: not a configuration"},
    {"DiffBadPrinterName", {"diff", "FILE", "host:99999"}, kGoodFile, "bad printer name"},
    {"TranscriptCannotBeWritten",
     {"read", "--transcript", "no/such/folder/t.txt", "PRINTER"},
     "",
     "no/such/folder/t.txt: cannot be written"},
};

class BadInputProgramTest : public ::testing::Test {
  protected:
    QTemporaryDir folder;
    pelcom_test::LoopbackServer server;

    std::vector<std::string> resolved(const std::vector<std::string> &arguments,
                                      const std::string &file) const {
        std::vector<std::string> result;
        for (const std::string &argument : arguments)
            result.push_back(argument == "FILE"      ? file
                             : argument == "PRINTER" ? "127.0.0.1:" + server.port()
                                                     : argument);
        return result;
    }
};

class BadRunTest : public BadInputProgramTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(BadRunTest, EndsInExit2WithOneLineAndReachesNoPrinter) {
    const BadRun &row = GetParam();
    const std::string file = folder.filePath("given.json").toStdString();
    writeFile(file, row.file);
    const Finished finished =
        runTarnwick(resolved(row.arguments, file), folder.path().toStdString());
    ASSERT_TRUE(finished.ended);
    EXPECT_EQ(finished.status, 2);
    EXPECT_EQ(finished.out, "");
    EXPECT_EQ(lines(finished.err).size(), 1u) << finished.err;
    EXPECT_TRUE(finished.err.starts_with("tarnwick: ")) << finished.err;
    EXPECT_TRUE(finished.err.ends_with("\n")) << finished.err;
    std::string complaint = row.complaint;
    if (complaint.starts_with("FILE"))
        complaint.replace(0, 4, file);
    EXPECT_NE(finished.err.find(complaint), std::string::npos) << finished.err;
    // The program has ended: a connection it made would be waiting here.
    EXPECT_FALSE(server.accept(0)) << "a connection reached the printer";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadRunTest, ::testing::ValuesIn(kBadRuns), RowName());

TEST_F(BadInputProgramTest, AnUnreachablePrinterEndsInExit1WithinTheLibrarysLimits) {
    const std::string closed = "127.0.0.1:" + pelcom_test::closedLoopbackPort();
    const std::string file = folder.filePath("given.json").toStdString();
    writeFile(file, kGoodFile);
    const std::vector<std::vector<std::string>> runs = {
        {"read", closed},       {"apply", file, closed},
        {"send", file, closed}, {"query", "~S,CHECK", closed},
        {"diff", file, closed},
    };
    const std::chrono::milliseconds bound(kHeadroom * libraryWaitMs(kShort));
    for (const std::vector<std::string> &arguments : runs) {
        SCOPED_TRACE(arguments[0]);
        const Finished finished = runTarnwick(arguments, folder.path().toStdString(), kShort);
        ASSERT_TRUE(finished.ended);
        // diff, as diff(1) has it: a side that cannot be read is trouble, not a difference.
        EXPECT_EQ(finished.status, arguments[0] == "diff" ? 2 : 1) << finished.err;
        EXPECT_LT(finished.took, bound);
        EXPECT_NE(finished.err.find("tarnwick: Cannot reach the printer on " + closed),
                  std::string::npos)
            << finished.err;
        EXPECT_EQ(finished.out, "");
    }
}

TEST_F(BadInputProgramTest, HelpIsThereForEveryCommandAndAnUnknownCommandIsBadUsage) {
    const std::vector<std::vector<std::string>> helps = {
        {"--help"},         {"read", "--help"},  {"diff", "--help"},  {"apply", "--help"},
        {"send", "--help"}, {"query", "--help"}, {"purge", "--help"}, {"read", "-h"},
    };
    for (const std::vector<std::string> &arguments : helps) {
        SCOPED_TRACE(arguments[0]);
        const Finished finished = runTarnwick(arguments, folder.path().toStdString());
        ASSERT_TRUE(finished.ended);
        EXPECT_EQ(finished.status, 0) << finished.err;
        EXPECT_NE(finished.out.find("tarnwick"), std::string::npos) << finished.out;
        EXPECT_NE(finished.out.find(arguments[0] == "--help" ? "apply" : "--json"),
                  std::string::npos)
            << finished.out;
    }
    for (const std::vector<std::string> &arguments :
         std::vector<std::vector<std::string>>{{"print", "usb"},
                                               {},
                                               {"read"},
                                               {"read", "--bogus", "usb"},
                                               {"read", "--jobs", "1025", "usb"}}) {
        SCOPED_TRACE(arguments.empty() ? "no command" : arguments[0]);
        const Finished finished = runTarnwick(arguments, folder.path().toStdString());
        ASSERT_TRUE(finished.ended);
        EXPECT_EQ(finished.status, 2);
        EXPECT_NE(finished.err, "");
    }
}

// diff checks both of its sides before it reads either: a printer named first must not hide,
// by its own failure, the malformed file named second.
TEST_F(BadInputProgramTest, DiffChecksBothSidesBeforeReachingAPrinter) {
    const std::string file = folder.filePath("given.json").toStdString();
    writeFile(file, "[]");
    const Finished finished = runTarnwick({"diff", "127.0.0.1:" + server.port(), file},
                                          folder.path().toStdString(), kShort);
    ASSERT_TRUE(finished.ended);
    EXPECT_EQ(finished.status, 2) << finished.err;
    EXPECT_NE(finished.err.find(file + ": not a configuration"), std::string::npos) << finished.err;
    EXPECT_FALSE(server.accept(0)) << "a connection reached the printer";
}

// In a script sending many files, the complaint names the one that is missing.
TEST_F(BadInputProgramTest, AMissingCommandFileIsNamed) {
    const Finished finished = runTarnwick({"send", "gone.prn", "127.0.0.1:" + server.port()},
                                          folder.path().toStdString());
    ASSERT_TRUE(finished.ended);
    EXPECT_EQ(finished.status, 2);
    EXPECT_NE(finished.err.find("gone.prn"), std::string::npos) << finished.err;
}

// More than the library's one call can carry: found before any printer is reached. The file is
// sparse, so it takes no disk.
TEST_F(BadInputProgramTest, ACommandFileTooLargeToSendReachesNoPrinter) {
    const QString file = folder.filePath("huge.prn");
    QFile huge(file);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64{2} << 30));
    huge.close();
    const Finished finished = runTarnwick(
        {"send", file.toStdString(), "127.0.0.1:" + server.port()}, folder.path().toStdString());
    ASSERT_TRUE(finished.ended);
    EXPECT_EQ(finished.status, 2) << finished.err;
    EXPECT_NE(finished.err.find("huge.prn: "), std::string::npos) << finished.err;
    EXPECT_FALSE(server.accept(0)) << "a connection reached the printer";
}

} // namespace
