// tarnwick on a fleet of virtual printers: a scan finds exactly them, a fleet is read, compared
// and set against one file, a silent or resetting printer fails its own line and no other, the
// number of jobs changes no result, a failed canary leaves the rest alone, the counts say what
// happened, Ctrl-C reports what finished, and bad fleets are refused.
#include "TarnwickProgram.h"
#include "VPrinterFleet.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <set>
#include <thread>
#include <unistd.h>

namespace cli_test {
namespace {

using pelcom_test::Fleet;
using pelcom_test::fleetOnFreeBlock;

// Two of these printers are faulty, which leaves 14 healthy ones. The summary line for people is
// checked as literal text with 16 and 14 in it, so it has to change along with this number.
constexpr int kFleetSize = 16;

// Limits under which a silent printer costs a few seconds, and a healthy one still answers in
// time on a loaded machine.
constexpr Timing kBrisk{2000, 200, 5000, 4000};

// A line that is not JSON gives an empty object and no error, so it shows up later as a missing
// printer or a missing value.
QJsonObject objectOf(const std::string &line) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

// Each printer's JSON object, by the printer it names.
std::map<std::string, QJsonObject> objectsByPrinter(const std::string &out) {
    // The summary line has "printers" but no "printer" key and is passed over. A printer reported
    // twice keeps its last object, so the size of the map counts distinct printers, not lines.
    std::map<std::string, QJsonObject> objects;
    for (const std::string &line : lines(out)) {
        const QJsonObject object = objectOf(line);
        if (object.contains("printer"))
            objects[object["printer"].toString().toStdString()] = object;
    }
    return objects;
}

// The summary, which is the last line.
QJsonObject summaryOf(const std::string &out) {
    const std::vector<std::string> all = lines(out);
    // A run that printed nothing gives an empty object here, because back() on an empty vector is
    // undefined. The expectations then fail on their values.
    return all.empty() ? QJsonObject() : objectOf(all.back())["summary"].toObject();
}

// The counts as they stand in the JSON summary, in the order the tests fill them in. For a scan
// the first is the number of addresses tried, so the others need not add up to it; for a fleet
// named printer by printer they do, as in 16 = 0 + 14 + 2 + 0.
struct Summary {
    int printers, done, differing, failed, leftAlone;
};

// A key that is missing reads as 0 through toInt(), so an expected 0 does not prove that the key
// is there. "stopped" is compared as a JSON value instead: it has to be present and false.
void expectSummary(const std::string &out, const Summary &wanted) {
    const QJsonObject summary = summaryOf(out);
    EXPECT_EQ(summary["printers"].toInt(), wanted.printers) << out;
    EXPECT_EQ(summary["done"].toInt(), wanted.done) << out;
    EXPECT_EQ(summary["differing"].toInt(), wanted.differing) << out;
    EXPECT_EQ(summary["failed"].toInt(), wanted.failed) << out;
    EXPECT_EQ(summary["leftAlone"].toInt(), wanted.leftAlone) << out;
    EXPECT_EQ(summary["stopped"], QJsonValue(false)) << out;
}

// Every test gets a fleet and a folder of its own, so a setup applied in one test is not seen by
// the next. Faults are numbered from 1 and the names from 0: the silent printer 3 is names[2], the
// resetting printer 5 is names[4].
class FleetProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fleet = fleetOnFreeBlock({"--fleet", QString::number(kFleetSize), "--fault", "silent@3",
                                  "--fault", "reset-after:10@5"},
                                 block);
        // A failed ASSERT in SetUp() keeps the test body from running, so the tests can use the
        // fleet and its names without looking again.
        ASSERT_TRUE(fleet) << "port 9100 taken on every block tried";
        ASSERT_EQ(fleet->printers.size(), static_cast<std::size_t>(kFleetSize));
        for (const auto &printer : fleet->printers)
            names.push_back(printer.address);
    }
    // The block is an address without its last number but with the dot, so the whole /24 holds 254
    // usable addresses, far more than there are printers.
    std::string range() const { return block.toStdString() + "0/24"; }
    // Puts the whole fleet, faulty printers included, after the given arguments. The order of the
    // names is kept, which the indices used in the tests rely on.
    std::vector<std::string> with(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), names.begin(), names.end());
        return arguments;
    }

    QTemporaryDir folder;
    QString block;
    std::unique_ptr<Fleet> fleet;
    std::vector<std::string> names;
};

TEST_F(FleetProgramTest, AScanFindsExactlyThePrintersWithTheirSerials) {
    // The scan is given the range alone, not the addresses, so whatever it reports it has found by
    // itself.
    const Finished scan = runTarnwick({"scan", range(), "--json"}, folder.path().toStdString());
    ASSERT_TRUE(scan.ended);
    const auto found = objectsByPrinter(scan.out);
    std::set<std::string> answered;
    for (const auto &[printer, object] : found)
        if (object["answers"].toBool())
            answered.insert(printer);
    // The silent printer takes the connection but never answers; the resetting one cuts it.
    for (int k = 1; k <= kFleetSize; ++k) {
        const auto &printer = fleet->printers[static_cast<std::size_t>(k - 1)];
        SCOPED_TRACE(printer.address);
        // A scan names a printer with its port, while read, diff and apply name it by the bare
        // address they were given. That is why the lookups here add ":9100" and those in the other
        // tests do not.
        const std::string name = printer.address + ":9100";
        if (k == 3 || k == 5) {
            // A faulty printer still has to be listed, as failed: something took the connection
            // there, unlike at an address where nobody listens. The ASSERT comes first because
            // at() throws on a missing key.
            ASSERT_TRUE(found.count(name));
            EXPECT_FALSE(found.at(name)["ok"].toBool());
            continue;
        }
        ASSERT_TRUE(answered.count(name));
        EXPECT_EQ(found.at(name)["serial"].toString().toStdString(), printer.serial);
    }
    EXPECT_EQ(answered.size(), static_cast<std::size_t>(kFleetSize - 2));
    // The other 238 of the 254 addresses must leave no line at all.
    EXPECT_EQ(found.size(), static_cast<std::size_t>(kFleetSize))
        << "an empty address says nothing";
    EXPECT_EQ(found.at(fleet->printers[2].address + ":9100")["errorKind"], "no-answer");
    EXPECT_EQ(scan.status, 1) << "two printers failed";
    // The addresses tried, the printers found among them, and what came of those.
    expectSummary(scan.out, {254, kFleetSize - 2, 0, 2, 0});
    // Found and done differ on purpose: all 16 printers were found, but only 14 of them answered.
    EXPECT_EQ(summaryOf(scan.out)["found"].toInt(), kFleetSize);

    // The same scan once more in its form for people, with the shorter limits, as it has to wait
    // for the silent printer again.
    const Finished forPeople = runTarnwick({"scan", range()}, folder.path().toStdString(), kBrisk);
    EXPECT_NE(forPeople.out.find("254 addresses: 16 printers found, 14 done, 2 failed\n"),
              std::string::npos)
        << forPeople.out;
    EXPECT_EQ(forPeople.err.find('\r'), std::string::npos) << "no progress line off a terminal";
}

TEST_F(FleetProgramTest, AFleetIsReadComparedAndSetAgainstOneFileAndOneSlowPrinterFailsAlone) {
    const std::string dir = folder.path().toStdString();
    // The first printer's setup, with one field changed, is the known good one.
    const Finished first = runTarnwick({"read", names[0], "--save", "good.json"}, dir);
    ASSERT_EQ(first.status, 0) << first.err;
    std::string good = fileBytes(dir + "/good.json");
    // The value is changed as text: everything from the key up to the next comma is replaced and
    // the comma stays. This needs another member to follow the darkness in the saved file.
    const std::size_t darkness = good.find("\"darkness\": ");
    ASSERT_NE(darkness, std::string::npos);
    good.replace(darkness, good.find(',', darkness) - darkness, "\"darkness\": 21");
    writeFile(dir + "/good.json", good);

    // Printers that differ and one that cannot be read: trouble, as diff(1) has it, and named.
    const Finished before = runTarnwick(with({"diff", "good.json", "--json"}), dir);
    // diff answers 2 when a printer could not be read, even though others differ, while apply
    // below answers 1 for the same two failures. A script has to tell the commands apart.
    EXPECT_EQ(before.status, 2);
    const QJsonObject silent = objectsByPrinter(before.out)[names[2]];
    EXPECT_EQ(silent["errorKind"], "no-answer");
    EXPECT_TRUE(silent["error"].toString().contains("gave no configuration")) << before.out;
    // The 14 healthy printers all differ from the file, the first one included, since its saved
    // darkness was changed after the read. Without this the equality after the apply would prove
    // nothing.
    for (const auto &[printer, object] : objectsByPrinter(before.out)) {
        const bool faulty = printer == names[2] || printer == names[4];
        EXPECT_TRUE(faulty || !object["equal"].toBool()) << printer;
    }
    // A printer that was read but differs counts as differing, not as done, so done is 0 although
    // 14 were read.
    expectSummary(before.out, {kFleetSize, 0, kFleetSize - 2, 2, 0});

    const Finished apply =
        runTarnwick(with({"apply", "good.json", "--backup-dir", "backups", "--json"}), dir);
    EXPECT_EQ(apply.status, 1) << "the silent and the resetting printer fail";
    const auto applied = objectsByPrinter(apply.out);
    // Checked by index, so that a failure that falls on the wrong printer is caught even when the
    // total is right.
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_TRUE(applied.count(names[i]));
        EXPECT_EQ(applied.at(names[i])["ok"].toBool(), i != 2 && i != 4);
    }
    // One backup for each healthy printer: the two faulty ones leave no file behind.
    EXPECT_EQ(QDir(folder.filePath("backups")).entryList(QDir::Files).size(),
              static_cast<qsizetype>(kFleetSize - 2));

    // Read back: every printer that took the setup now equals the file.
    const Finished after = runTarnwick(with({"diff", "good.json", "--json", "--jobs", "1"}), dir);
    // The second comparison runs with as many jobs as there are printers, the first with one.
    // Neither changes a printer, so both have to report the same.
    const Finished afterConcurrent =
        runTarnwick(with({"diff", "good.json", "--json", "--jobs", "16"}), dir);
    const auto one = objectsByPrinter(after.out);
    const auto many = objectsByPrinter(afterConcurrent.out);
    ASSERT_EQ(one.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // A printer that cannot be read has no true "equal", and toBool() then gives false. The
        // faulty two are therefore expected as not equal here, though nothing was compared.
        const bool healthy = i != 2 && i != 4;
        EXPECT_EQ(one.at(names[i])["equal"].toBool(), healthy);
        EXPECT_EQ(one.at(names[i])["equal"], many.at(names[i])["equal"]);
        EXPECT_EQ(one.at(names[i])["differences"], many.at(names[i])["differences"]);
    }
}

// The silent printer among the canaries: the printers after them are not touched, and each is
// named as left alone.
TEST_F(FleetProgramTest, AFailedCanaryLeavesTheOthersAloneAndCountsThem) {
    const std::string dir = folder.path().toStdString();
    ASSERT_EQ(runTarnwick({"read", names[0], "--save", "good.json"}, dir).status, 0);
    // The canaries are the first two printers on the command line, so they have to be added to the
    // arguments before the others. The resetting printer, names[4], is left out on purpose: the
    // silent one is then the single cause of failure.
    const std::vector<std::string> canaries = {names[0], names[2]};
    const std::vector<std::string> others = {names[1], names[3], names[5]};
    std::vector<std::string> apply = {"apply", "good.json", "--canary", "2", "--backup-dir", "b"};
    apply.insert(apply.end(), canaries.begin(), canaries.end());
    apply.insert(apply.end(), others.begin(), others.end());

    std::vector<std::string> asJson = apply;
    asJson.push_back("--json");
    const Finished json = runTarnwick(asJson, dir, kBrisk);
    EXPECT_EQ(json.status, 1);
    const auto objects = objectsByPrinter(json.out);
    EXPECT_TRUE(objects.at(names[0])["ok"].toBool());
    EXPECT_EQ(objects.at(names[2])["errorKind"], "no-answer");
    // A printer left alone is neither a success nor missing from the output: it has its own line
    // with "leftAlone" true and "ok" false.
    for (const std::string &printer : others) {
        SCOPED_TRACE(printer);
        ASSERT_TRUE(objects.count(printer));
        EXPECT_EQ(objects.at(printer)["leftAlone"], QJsonValue(true));
        EXPECT_EQ(objects.at(printer)["ok"], QJsonValue(false));
    }
    // One canary done, one failed and three left alone make up the five printers named.
    expectSummary(json.out, {5, 1, 0, 1, 3});
    // Counted before the second run below, which uses the same backup folder and may add to it.
    EXPECT_EQ(QDir(folder.filePath("b")).entryList(QDir::Files).size(), 1)
        << "only the healthy canary was backed up and written";

    // Run again on the same printers: the healthy canary has the setup by now and must still count
    // as done.
    const Finished forPeople = runTarnwick(apply, dir, kBrisk);
    EXPECT_EQ(forPeople.status, 1);
    EXPECT_NE(forPeople.out.find("5 printers: 1 done, 1 failed, 3 left alone\n"), std::string::npos)
        << forPeople.out;
    EXPECT_NE(forPeople.err.find("a canary failed; the other 3 printers were left as they were"),
              std::string::npos)
        << forPeople.err;
}

TEST_F(FleetProgramTest, BadFleetsAreRefusedBeforeAnyConnection) {
    const std::string dir = folder.path().toStdString();
    // One file has a comment and a blank line and so names nobody; the other names one printer
    // twice, the second time with a comment behind the address, which must not make it another
    // name.
    writeFile(dir + "/empty.txt", "# nothing here\n\n");
    writeFile(dir + "/twice.txt", names[0] + "\n" + names[0] + "  # again\n");
    struct Case {
        const char *what;
        std::vector<std::string> arguments;
        const char *says;
    };
    // The two /20 ranges adjoin and together span the same 8192 addresses as the /19 before them,
    // so they must be refused like it: splitting a range is no way round the limit. 70000 is
    // beyond 65535, the last TCP port, and 33 is more bits than an IPv4 address has.
    const Case cases[] = {
        {"an empty printers file", {"read", "--printers", "empty.txt"}, "names no printer"},
        {"a malformed range", {"read", "10.1.4.0/33"}, "bad network range"},
        {"a range too large", {"read", "10.0.0.0/19"}, "--force"},
        {"ranges too large only together", {"read", "10.0.0.0/20", "10.0.16.0/20"}, "--force"},
        {"a scan of no range", {"scan", "10.1.4.7"}, "bad network range"},
        {"a port beyond the last", {"scan", range(), "--port", "70000"}, "--port"},
        {"a port of letters", {"scan", range(), "--port", "abc"}, "--port"},
        {"a negative port", {"scan", range(), "--port", "-1"}, "--port"},
        {"port 0", {"scan", range(), "--port", "0"}, "--port"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Finished run = runTarnwick(c.arguments, dir);
        // A refusal is exit status 2 with the reason on standard error and nothing on standard
        // output, so a program that reads the output never takes it for a result.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    // Twice in the file and once as an argument: the names are brought together across both
    // sources before the printers are counted, so the summary says 1 as well.
    const Finished once = runTarnwick({"read", "--printers", "twice.txt", names[0], "--json"}, dir);
    EXPECT_EQ(once.status, 0) << once.err;
    EXPECT_EQ(objectsByPrinter(once.out).size(), 1u) << "a printer named three times is read once";
    expectSummary(once.out, {1, 1, 0, 0, 0});
}

// Ctrl-C while silent printers hold every slot: no new printer is started, the open ones end
// within the library's limits, and what finished is reported.
TEST(FleetProgramStop, ASignalStopsTheFleetAndReportsWhatFinished) {
    QString block;
    // Printers 1 and 2 are healthy and the ten after them silent. With two jobs the healthy ones
    // are served first, and from then on both slots are held by silent printers.
    const auto fleet = fleetOnFreeBlock({"--fleet", "12", "--fault", "silent@3-12"}, block);
    ASSERT_TRUE(fleet) << "port 9100 taken on every block tried";
    QStringList arguments{"read", "--jobs", "2"};
    for (const auto &printer : fleet->printers)
        arguments << QString::fromStdString(printer.address);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Bounds how long an open silent printer can hold up the end of the program after the signal.
    environment.insert("PELCOM32_REPLY_TIMEOUT_MS", "3000");
    program.setProcessEnvironment(environment);
    program.start(TARNWICK_PATH, arguments);
    ASSERT_TRUE(program.waitForStarted());
    // The two healthy printers come first; then both slots wait on silent ones.
    std::string out;
    // Counts the serial lines in the output so far; each printer that was read adds one. The
    // output is captured by reference, so every call sees what the loop below has added.
    auto healthyRead = [&out] {
        std::size_t serials = 0;
        for (std::size_t at = out.find("  serial "); at != std::string::npos;
             at = out.find("  serial ", at + 1))
            ++serials;
        return serials >= 2;
    };
    // The signal may go out only after both healthy printers have been reported, or "2 done" would
    // depend on timing. waitForReadyRead() gives false when the program ends or 30 seconds pass
    // without output, so the loop cannot hang.
    while (!healthyRead() && program.waitForReadyRead(30000))
        out += program.readAllStandardOutput().toStdString();
    ::kill(static_cast<pid_t>(program.processId()), SIGINT);
    ASSERT_TRUE(program.waitForFinished(60000));
    // Picks up what was written between the last read and the exit, the summary among it.
    out += program.readAllStandardOutput().toStdString();
    // 130 is 128 plus 2, the number of SIGINT, as a shell reports a program ended by Ctrl-C.
    EXPECT_EQ(program.exitCode(), 130) << out;
    EXPECT_NE(out.find("12 printers: 2 done"), std::string::npos) << out;
    EXPECT_NE(out.find("not started (stopped)"), std::string::npos) << out;
}

} // namespace
} // namespace cli_test
