// read, apply and diff of the built program against printers on loopback: a configuration saved
// from one printer goes onto another and reads back equal; the printer's own configuration is
// kept first; a dry run shows the bytes and sends none; a printer that keeps nothing fails.
#include "FixedReplyPrinter.h"
#include "Replies.h"
#include "TarnwickProgram.h"
#include "TestIo.h"
#include "VPrinterProcess.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

using namespace cli_test;
using pelcom_test::VPrinterProcess;

// Text that does not parse as a JSON object gives an empty object, not an error, and so does a
// missing setup in setupOf. Two such results compare equal, so the tests first check that the run
// which writes the file succeeded.
QJsonObject jsonOf(const std::string &path) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(fileBytes(path))).object();
}

QJsonObject setupOf(const std::string &path) {
    return jsonOf(path)["setup"].toObject();
}

// Every field away from the factory's, each a value the printer holds exactly.
void changeEveryField(QJsonObject &setup) {
    // These are all fifteen fields of the setup. The diff test counts its rows by them and the
    // dry-run test its commands, so a field added here changes both numbers.
    setup["paperType"] = "mark";
    setup["printMethod"] = "thermal-transfer";
    setup["labelHeightMm"] = 40.5;
    setup["labelWidthMm"] = 80;
    setup["gapMm"] = 3.5;
    setup["extraMm"] = -1.0;
    setup["darkness"] = 15;
    setup["speed"] = 6;
    setup["pageCount"] = 2;
    setup["copyCount"] = 3;
    // The offsets are whole dots at 12 dots per millimetre: 1.0 mm is 12 dots and -0.5 mm is -6. A
    // value between two dots would read back different and break the comparisons for equality.
    setup["horizontalOffsetMm"] = 1.0;
    setup["verticalOffsetMm"] = -0.5;
    setup["rightOffsetMm"] = 2.5;
    setup["startOffsetMm"] = -1.5;
    setup["stopPositionMm"] = -3;
}

// Each test gets a fixture object and so a folder of its own. The program runs with that folder as
// its current one, so "wanted.json" among the arguments and path("wanted.json") in the test name
// the same file. Printers are locals of the test bodies and are destroyed before the folder that
// holds their logs.
class ApplyProgramTest : public ::testing::Test {
  protected:
    QTemporaryDir folder;

    std::string path(const std::string &name) const {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }
    // A virtual printer logging into the folder as LOG.log (its serial unless named).
    std::unique_ptr<VPrinterProcess> startPrinter(const std::string &serial,
                                                  std::vector<std::string> more = {},
                                                  const std::string &log = "") const {
        // Port 0 leaves the choice of a free port to the system; the tests take the real one from
        // port(). Two printers of one serial need a log name each, or both would write to the same
        // file.
        std::vector<std::string> arguments{"--port",   "0",
                                           "--serial", serial,
                                           "--log",    path((log.empty() ? serial : log) + ".log")};
        arguments.insert(arguments.end(), more.begin(), more.end());
        auto printer = std::make_unique<VPrinterProcess>(arguments);
        // An ASSERT cannot stand in a function that returns a value, so a printer that did not
        // start is reported here and the test goes on with an empty port.
        EXPECT_FALSE(printer->port().empty()) << printer->announcement();
        return printer;
    }
    static std::string nameOf(const std::string &port) { return "127.0.0.1:" + port; }

    Finished run(const std::vector<std::string> &arguments, const Timing &timing = kPatient) const {
        // Only the end of the program is checked here. Tests that expect a failure, a difference
        // or a warning call this directly and judge the status and output themselves.
        const Finished finished = runTarnwick(arguments, folder.path().toStdString(), timing);
        EXPECT_TRUE(finished.ended) << "tarnwick did not end";
        return finished;
    }
    // Runs and expects exit 0 with nothing on standard error.
    Finished succeed(const std::vector<std::string> &arguments) const {
        const Finished finished = run(arguments);
        EXPECT_EQ(finished.status, 0) << finished.err;
        // A warning on standard error fails this check even when the status is 0, so a run that is
        // expected to warn has to go through run instead.
        EXPECT_EQ(finished.err, "");
        return finished;
    }
    // The file saved from the printer with every field changed, as a person edits it.
    std::string editedCopy(const std::string &saved, const std::string &name) const {
        QJsonObject json = jsonOf(saved);
        // toObject() returns a copy, so the changed setup has to be put back into json before
        // writing. Everything outside the setup, such as the printer's serial, stays as it was
        // saved.
        QJsonObject setup = json["setup"].toObject();
        changeEveryField(setup);
        json["setup"] = setup;
        writeFile(path(name), QJsonDocument(json).toJson().toStdString());
        return path(name);
    }
    std::vector<std::string> backups(const std::string &in = ".") const {
        QDir where(folder.filePath(QString::fromStdString(in)));
        std::vector<std::string> found;
        // A folder that does not exist lists as empty, so a check for no backups holds whether or
        // not the program made the folder.
        for (const QString &name : where.entryList({"backup-*.json"}, QDir::Files))
            found.push_back(where.filePath(name).toStdString());
        return found;
    }
};

TEST_F(ApplyProgramTest, ASavedConfigurationGoesOntoAnotherPrinterAndReadsBackEqual) {
    const auto first = startPrinter("TWA0000001");
    const auto second = startPrinter("TWB0000002");
    const std::string firstName = nameOf(first->port());
    const std::string secondName = nameOf(second->port());

    EXPECT_NE(succeed({"read", firstName, "--save", "first.json"}).out.find("saved to first.json"),
              std::string::npos);
    const std::string wanted = editedCopy(path("first.json"), "wanted.json");

    const Finished applied = succeed({"apply", wanted, secondName});
    EXPECT_NE(applied.out.find(secondName + ": applied and read back"), std::string::npos)
        << applied.out;

    succeed({"read", secondName, "--save", "second.json"});
    // The second printer's setup is compared with the edited file, not with the first printer's,
    // as all fields were changed in between. The serial below is still the second printer's own:
    // apply carries over the setup only.
    EXPECT_EQ(setupOf(path("second.json")), setupOf(wanted));
    EXPECT_EQ(jsonOf(path("second.json"))["printer"].toObject()["serial"], "TWB0000002");

    // diff ends with 0 and prints nothing when file and printer agree, and with 1 when they
    // differ. The second call below therefore cannot go through succeed.
    const Finished same = run({"diff", wanted, secondName});
    EXPECT_EQ(same.status, 0) << same.out << same.err;
    EXPECT_EQ(same.out, "");

    // The first printer kept the factory's setup.
    const Finished different = run({"diff", path("first.json"), secondName});
    EXPECT_EQ(different.status, 1) << different.err;
    const std::vector<std::string> rows = lines(different.out);
    // One heading and fifteen fields make 16 rows, which shows that changeEveryField left no field
    // at the factory's value.
    ASSERT_EQ(rows.size(), 16u) << different.out << "a heading and every field";
    // The two spaces after the label keep a label from matching a row whose longer label merely
    // begins with it. A label without a row gives an empty string, which the loop below reports.
    const auto rowOf = [&rows](const std::string &label) {
        for (const std::string &row : rows)
            if (row.starts_with(label + "  "))
                return row;
        return std::string();
    };
    // The values stand in the order of the columns: the file's first, then the printer's. For
    // darkness that is 8 from first.json and 15 from the second printer.
    const std::pair<const char *, std::vector<std::string>> expected[] = {
        {"darkness", {"8", "15"}},
        {"label width", {"60 mm", "80 mm"}},
        {"paper type", {"gap", "mark"}},
        {"vertical offset", {"-0.3 mm", "-0.5 mm"}},
    };
    for (const auto &[label, values] : expected) {
        const std::string row = rowOf(label);
        EXPECT_NE(row, "") << label << " is not named:\n" << different.out;
        std::size_t at = 0;
        for (const std::string &value : values) {
            // Each search starts past the previous match, so the values must appear in this order:
            // for darkness "8" is found first and "15" only to the right of it.
            at = row.find(value, at + 1);
            EXPECT_NE(at, std::string::npos) << row;
        }
    }
}

TEST_F(ApplyProgramTest, ApplyFirstSavesThePrintersConfigurationFromBefore) {
    const auto printer = startPrinter("TWB0000002");
    const std::string name = nameOf(printer->port());
    // The printer is read twice because the two files have different uses: before.json stays
    // untouched for comparison and for the way back, while source.json is the base of the edited
    // copy.
    succeed({"read", name, "--save", "before.json"});
    succeed({"read", name, "--save", "source.json"});
    const std::string wanted = editedCopy(path("source.json"), "wanted.json");

    // Without a folder named, the backup goes to the current one.
    const Finished applied = succeed({"apply", wanted, name});
    const std::vector<std::string> saved = backups();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(
        QFileInfo(QString::fromStdString(saved[0])).fileName().startsWith("backup-TWB0000002-"));
    EXPECT_NE(applied.out.find("configuration before saved to"), std::string::npos);
    EXPECT_EQ(setupOf(saved[0]), setupOf(path("before.json")));
    // A backup taken after the commands had gone out would equal the wanted setup. This line and
    // the one before it pin the order: read, save, then send.
    EXPECT_NE(setupOf(saved[0]), setupOf(wanted));

    // The count stays at 1 because this run was told to make no backup; the one found is still
    // that of the first apply.
    succeed({"apply", "--no-backup", path("before.json"), name});
    EXPECT_EQ(backups().size(), 1u);
}

TEST_F(ApplyProgramTest, ADryRunSendsNothingAndShowsExactlyTheBytesApplySends) {
    const auto printer = startPrinter("TWB0000002");
    const std::string name = nameOf(printer->port());
    const std::string log = path("TWB0000002.log");
    succeed({"read", name, "--save", "source.json"});
    const std::string wanted = editedCopy(path("source.json"), "wanted.json");
    // The read above left its own query in the log. Emptying it makes the log hold the bytes of
    // the next run alone, which the exact comparisons below need.
    writeFile(log, "");

    const Finished dryRun = succeed({"apply", "--dry-run", wanted, name});
    EXPECT_EQ(fileBytes(log), kConfigurationQueryBytes) << "the printer is only read";
    EXPECT_TRUE(backups().empty());
    std::string shown;
    for (const std::string &line : lines(dryRun.out)) {
        ASSERT_TRUE(line.starts_with(name + ": ")) << line;
        // The line is the printer's name, a colon and a space, then the escaped bytes; size() + 2
        // skips the first part. A line of any other form stops the test, as the sum of bytes would
        // mean nothing.
        const std::optional<std::string> bytes = unescaped(line.substr(name.size() + 2));
        ASSERT_TRUE(bytes) << line;
        shown += *bytes;
    }
    // Fifteen fields make twelve commands because paper type, label height, gap and extra travel
    // together in one: 15 - 4 + 1 = 12.
    EXPECT_EQ(lines(dryRun.out).size(), 12u) << dryRun.out;

    writeFile(log, "");
    succeed({"apply", "--no-backup", wanted, name});
    // Even without a backup the printer is queried before the commands and again after them to
    // read back. Between the two queries the bytes must be those of the dry run, in the same
    // order.
    EXPECT_EQ(fileBytes(log), kConfigurationQueryBytes + shown + kConfigurationQueryBytes);
}

// Each printer's own bytes: what --only leaves to the printer and the offsets' dots come from
// the printer the dry run reads, not from the file.
TEST_F(ApplyProgramTest, ADryRunShowsEachPrintersOwnBytes) {
    const auto at300 = startPrinter("TWE0000300");
    const auto at600 = startPrinter("TWE0000600", {"--dpi", "600"});
    const std::string names[] = {nameOf(at300->port()), nameOf(at600->port())};
    succeed({"read", names[0], "--save", "source.json"});
    QJsonObject json = jsonOf(path("source.json"));
    QJsonObject setup = json["setup"].toObject();
    // The paper type is changed in the file but not named in --only, so it must have no effect:
    // the expected "^Q45.5,2.0" still carries the printer's gap of 2.0 and only the height comes
    // from the file.
    setup["paperType"] = "continuous";
    setup["labelHeightMm"] = 45.5;
    setup["horizontalOffsetMm"] = 1.0;
    json["setup"] = setup;
    writeFile(path("wanted.json"), QJsonDocument(json).toJson().toStdString());
    writeFile(path("TWE0000600.log"), "");

    const Finished dryRun =
        succeed({"apply", "--dry-run", "--json", "--only", "labelHeightMm,horizontalOffsetMm",
                 "wanted.json", names[0], names[1]});
    std::map<std::string, QJsonArray> bytes;
    for (const std::string &line : lines(dryRun.out)) {
        const QJsonObject object =
            QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        // Lines that name no printer are passed over; the others are filed by printer, so the
        // checks do not depend on the order in which the two were handled.
        if (object.contains("printer"))
            bytes[object["printer"].toString().toStdString()] = object["bytes"].toArray();
    }
    // The same 1.0 mm becomes 12 dots at 300 dpi and 24 at 600 dpi, while the height goes out in
    // millimetres and is equal for both.
    EXPECT_EQ(bytes[names[0]], (QJsonArray{"^Q45.5,2.0\r\n", "~S,OFFSETX,12\r\n"}));
    EXPECT_EQ(bytes[names[1]], (QJsonArray{"^Q45.5,2.0\r\n", "~S,OFFSETX,24\r\n"}));
    EXPECT_EQ(fileBytes(path("TWE0000600.log")), kConfigurationQueryBytes) << "only read";
}

TEST_F(ApplyProgramTest, APrinterThatKeepsNoSetupFailsApplyNamingWhatItKept) {
    // This printer gives the factory's configuration whatever it was sent. It takes the commands,
    // but the reading after them still shows darkness 8 and width 60 mm.
    FixedReplyPrinter printer(kFactoryReply);
    const std::string name = nameOf(printer.port());
    succeed({"read", name, "--save", "factory.json"});
    QJsonObject json = jsonOf(path("factory.json"));
    QJsonObject setup = json["setup"].toObject();
    setup["darkness"] = 15;
    setup["labelWidthMm"] = 80;
    json["setup"] = setup;
    writeFile(path("wanted.json"), QJsonDocument(json).toJson().toStdString());

    const Finished applied = run({"apply", "--backup-dir", "kept", "wanted.json", name});
    EXPECT_EQ(applied.status, 1);
    EXPECT_NE(applied.err.find(name + ": darkness did not take: wanted 15, read 8"),
              std::string::npos)
        << applied.err;
    EXPECT_NE(applied.err.find(name + ": label width did not take: wanted 80 mm, read 60 mm"),
              std::string::npos)
        << applied.err;
    EXPECT_EQ(lines(applied.err).size(), 2u) << applied.err << "no other field is named";
    // Only darkness and label width were edited, yet another command follows the darkness: apply
    // sends unchanged fields too, not just the differences.
    EXPECT_NE(printer.received().find("^H15\r\n^S4"), std::string::npos)
        << "the commands were sent";

    const std::vector<std::string> saved = backups("kept");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(setupOf(saved[0]), setupOf(path("factory.json")));
    // backups() returns full paths, while the program names the file by the folder as it was
    // given. The name is rebuilt as "kept/" and the last part of the path, so that the hint can be
    // matched as a command to type.
    const std::string backup = "kept/" + saved[0].substr(saved[0].rfind('/') + 1);
    EXPECT_NE(applied.out.find(backup), std::string::npos) << applied.out << "names the backup";
    EXPECT_NE(applied.err.find("to put it back: tarnwick apply " + backup + " " + name),
              std::string::npos)
        << applied.err;

    // --rollback puts the fields sent back at once and reads them back.
    const std::size_t before = printer.received().size();
    const Finished rolledBack =
        run({"apply", "--backup-dir", "kept", "--rollback", "--json", "wanted.json", name});
    // The status stays 1 although the rollback held: putting the old values back does not make the
    // apply a success. It holds here because the fixed reply equals the backup.
    EXPECT_EQ(rolledBack.status, 1);
    const QJsonObject result =
        QJsonDocument::fromJson(QByteArray::fromStdString(lines(rolledBack.out).front())).object();
    EXPECT_NE(result["error"].toString().toStdString().find(name + ": the rollback held"),
              std::string::npos)
        << rolledBack.out;
    EXPECT_EQ(result["rollback"].toObject()["held"], true) << rolledBack.out;
    EXPECT_EQ(result["errorKind"], "refused-field");
    // received() keeps the bytes of all runs, so those from before this one are cut off; otherwise
    // the first apply could satisfy the search for the wanted values.
    const std::string traffic = printer.received().substr(before);
    const std::size_t wantedSent = traffic.find("^W80\r\n^H15\r\n");
    EXPECT_NE(wantedSent, std::string::npos) << traffic;
    // The search starts where the wanted values were found, so the old width and darkness count
    // only if they were sent after them.
    EXPECT_NE(traffic.find("^W60\r\n^H8\r\n", wantedSent), std::string::npos)
        << traffic << "the backup's values go back after";
}

// A connection that fails once commands went out leaves the printer half set: the message says
// how to put the backup back, and --rollback tries at once and says how that went.
TEST_F(ApplyProgramTest, AConnectionLostAfterTheFirstCommandsSaysHowToUndoThem) {
    FixedReplyPrinter factory(kFactoryReply);
    succeed({"read", nameOf(factory.port()), "--save", "source.json"});
    const std::string wanted = editedCopy(path("source.json"), "wanted.json");
    // The query, then a few commands.
    const auto printer = startPrinter("TWD0000004", {"--fault", "reset-after:60"});
    const std::string name = nameOf(printer->port());

    const Finished applied = run({"apply", wanted, name, "--backup-dir", "kept", "--rollback"});
    EXPECT_EQ(applied.status, 1);
    // A single backup shows that the query was answered in full before the reset. The connection
    // therefore broke among the commands, which is the case that needs the hint.
    const std::vector<std::string> saved = backups("kept");
    ASSERT_EQ(saved.size(), 1u);
    const std::string backup = "kept/" + saved[0].substr(saved[0].rfind('/') + 1);
    EXPECT_NE(applied.err.find("to put it back: tarnwick apply " + backup + " " + name),
              std::string::npos)
        << applied.err;
    // The printer resets every connection at the same byte, the rollback's too.
    EXPECT_NE(applied.err.find(name + ": the rollback failed: "), std::string::npos) << applied.err;
}

// A printer that ends the connection, or lets the reply limit pass, in the middle of its answer
// gave no configuration: nothing is saved, and apply stops before its backup.
TEST_F(ApplyProgramTest, AnAnswerCutShortIsNoConfigurationAndIsNeverABackup) {
    FixedReplyPrinter factory(kFactoryReply);
    succeed({"read", nameOf(factory.port()), "--save", "wanted.json"});
    // The text in why goes into the expected message word for word, and timing reaches both the
    // read and the apply of the case.
    struct Case {
        const char *fault;
        Timing timing;
        const char *why;
    };
    // The trickling printer never goes quiet for the gap, so the reply limit ends its answer.
    const Case cases[] = {
        {"close-mid-reply", kPatient, "the printer ended the connection in the middle of it"},
        {"trickle:20", {10000, 2000, 5000, 1000}, "the reply limit passed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case starts its own printer, as the fault is fixed on its command line.
        // SCOPED_TRACE adds the fault to any failure below, which would otherwise look the same
        // for both cases.
        const auto printer = startPrinter("TWC0000003", {"--fault", c.fault});
        const std::string name = nameOf(printer->port());
        const std::string said = "The printer on " + name +
                                 " gave no configuration: the printer's answer was incomplete (" +
                                 c.why + ").";
        const Finished read = run({"read", name, "--save", "cut.json", "--json"}, c.timing);
        EXPECT_EQ(read.status, 1);
        const QJsonObject result =
            QJsonDocument::fromJson(QByteArray::fromStdString(lines(read.out).front())).object();
        EXPECT_EQ(result["errorKind"], "incomplete-answer");
        EXPECT_EQ(result["error"].toString().toStdString(), said);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("cut.json"))));

        const Finished applied =
            run({"apply", "wanted.json", name, "--backup-dir", "cutbackups"}, c.timing);
        EXPECT_EQ(applied.status, 1);
        // apply must give the same sentence as read, here with the program's name before it and a
        // line end after it. Comparing the whole text also shows that no hint about a backup was
        // added.
        EXPECT_EQ(applied.err, "tarnwick: " + said + "\n");
        EXPECT_TRUE(backups("cutbackups").empty());
    }
}

TEST_F(ApplyProgramTest, ABackupThatCannotBeWrittenStopsApplyBeforeAnythingIsSent) {
    const auto printer = startPrinter("TWB0000002");
    const std::string name = nameOf(printer->port());
    succeed({"read", name, "--save", "source.json"});
    const std::string wanted = editedCopy(path("source.json"), "wanted.json");
    // From here the log shows only what the failing apply sends. One query is expected in it: the
    // configuration is read for the backup, and no command may follow once the backup fails.
    writeFile(path("TWB0000002.log"), "");
    // Not even root can make a folder inside a file.
    writeFile(path("afile"), "");

    const Finished applied = run({"apply", wanted, name, "--backup-dir", "afile/backups"});
    EXPECT_EQ(applied.status, 1);
    EXPECT_NE(applied.err.find("(the backup; nothing was applied)"), std::string::npos)
        << applied.err;
    EXPECT_EQ(fileBytes(path("TWB0000002.log")), kConfigurationQueryBytes);
}

// Two printers of one serial: neither's saved configuration or backup replaces the other's,
// and backups of an earlier run stay.
TEST_F(ApplyProgramTest, PrintersOfOneSerialKeepEveryFileOfTheirOwn) {
    const auto first = startPrinter("SAME01", {}, "first");
    const auto second = startPrinter("SAME01", {}, "second");
    const std::string names[] = {nameOf(first->port()), nameOf(second->port())};
    const int connection = pelcom_test::connectToLoopback(second->port());
    ASSERT_GE(connection, 0);
    // The second printer gets darkness 20 while the first keeps the factory's 8, so the files can
    // be told apart by content though the serials are equal. The check command comes last, and its
    // "Ready" shows that the printer got through the darkness command before the connection is
    // closed.
    ASSERT_TRUE(pelcom_test::writeAll(connection, "^H20\r\n~S,CHECK\r\n"));
    EXPECT_NE(pelcom_test::readUntilContains(connection, "Ready\r\n", 10000).find("Ready"),
              std::string::npos);
    ::close(connection);
    // A multiset ignores the order of the files but counts equal values, so one printer saved
    // twice gives {8, 8} and not the expected {8, 20}.
    const auto darknessIn = [this](const std::vector<std::string> &files) {
        std::multiset<int> found;
        for (const std::string &file : files)
            found.insert(setupOf(file)["darkness"].toInt());
        return found;
    };

    succeed({"read", names[0], names[1], "--save", "same/"});
    // Either printer may get the plain name, or both the longer one with address and port. The
    // test asks only that two of the three exist and hold different printers' values.
    const std::vector<std::string> saved = {
        path("same/SAME01.json"), path("same/SAME01-127_0_0_1_" + first->port() + ".json"),
        path("same/SAME01-127_0_0_1_" + second->port() + ".json")};
    std::vector<std::string> present;
    for (const std::string &file : saved)
        if (QFileInfo::exists(QString::fromStdString(file)))
            present.push_back(file);
    EXPECT_EQ(present.size(), 2u);
    EXPECT_EQ(darknessIn(present), (std::multiset<int>{8, 20}));

    succeed({"read", names[0], "--save", "wanted.json"});
    for (int run = 1; run <= 2; ++run) {
        const Finished applied = succeed(
            {"apply", "wanted.json", names[0], names[1], "--backup-dir", "samebk", "--jobs", "2"});
        // Each run adds one backup per printer and removes none: 2 after the first, 4 after the
        // second.
        EXPECT_EQ(backups("samebk").size(), 2u * static_cast<std::size_t>(run)) << applied.out;
    }
    const std::vector<std::string> kept = backups("samebk");
    // The first run backs up 8 and 20 and then sets both printers to the 8 of wanted.json. The
    // second run therefore finds 8 twice, which makes three 8s and one 20.
    EXPECT_EQ(darknessIn(kept), (std::multiset<int>{8, 8, 8, 20}));
}

// Files hold offsets in tenths of a millimetre: 4 dots at 300 dpi (0.33 mm) are saved as 0.3,
// and put back on the printer they came from they must stay 4 dots, not become 3.
TEST_F(ApplyProgramTest, OffsetsOfNoWholeTenthSurviveSaveAndApply) {
    const auto printer = startPrinter("TWB0000002");
    const std::string name = nameOf(printer->port());
    const int connection = pelcom_test::connectToLoopback(printer->port());
    ASSERT_GE(connection, 0);
    ASSERT_TRUE(pelcom_test::writeAll(connection, "~S,OFFSETX,4\r\n~S,CHECK\r\n"));
    EXPECT_NE(pelcom_test::readUntilContains(connection, "Ready\r\n", 10000).find("Ready"),
              std::string::npos);
    ::close(connection);

    succeed({"read", name, "--save", "saved.json"});
    succeed({"apply", "--no-backup", "saved.json", name});
    // The raw output shows line ends as escapes, so the search is for a backslash and a letter,
    // not for the control characters. They also end the number: a value such as 40 would not
    // match.
    EXPECT_NE(succeed({"read", "--raw", name}).out.find("Horizontal Offset  4\\r\\n"),
              std::string::npos);

    QJsonObject json = jsonOf(path("saved.json"));
    QJsonObject setup = json["setup"].toObject();
    // At 12 dots per millimetre 0.4 mm is 4.8 dots, which goes out as 4; 4 / 12 is 0.33 mm, shown
    // as 0.3. The file's value is thus one that the printer cannot hold exactly.
    setup["horizontalOffsetMm"] = 0.4;
    json["setup"] = setup;
    writeFile(path("wanted.json"), QJsonDocument(json).toJson().toStdString());
    writeFile(path("TWB0000002.log"), "");
    // 0.4 mm is sent as 4 dots, which the printer shows as 0.3 mm: apply and diff agree that it
    // holds the file's value, and apply says what it holds.
    const Finished applied = run({"apply", "--no-backup", "--json", "wanted.json", name});
    // The value held differs from the one asked only by the dots' size, so the run succeeds with a
    // warning. That warning is on standard error, which is why succeed is not used.
    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_NE(fileBytes(path("TWB0000002.log")).find("~S,OFFSETX,4\r\n"), std::string::npos);
    const std::string warning = "the printer holds 0.3 mm for the 0.4 mm asked (horizontal offset)";
    EXPECT_EQ(applied.err, "tarnwick: " + name + ": " + warning + "\n");
    const QJsonObject result =
        QJsonDocument::fromJson(QByteArray::fromStdString(lines(applied.out).front())).object();
    EXPECT_EQ(result["warnings"].toArray().first().toString().toStdString(), warning);
    // diff must judge by the same rule as apply: were 0.3 against 0.4 a difference here, a
    // configuration just applied would be reported as not matching its own file.
    const Finished same = run({"diff", "wanted.json", name});
    EXPECT_EQ(same.status, 0) << same.out;
}

} // namespace
