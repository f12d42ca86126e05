// The built exporter against a virtual fleet: a healthy printer, one drifted from the profile in
// one field, a silent one and one that resets the connection.
#include "ConfigReply.h"
#include "ExporterProcess.h"
#include "MetricsText.h"
#include "TarnwickProgram.h"
#include "TestIo.h"
#include "VPrinterFleet.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <thread>

using namespace exporter_test;
using cli_test::fileBytes;
using cli_test::Finished;
using cli_test::Timing;
using cli_test::writeFile;

namespace {

// A silent printer costs its reply timeout in every poll; the rest as patient as ever.
constexpr Timing kWatch{3000, 200, 5000, 20000};

double unixNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::size_t queriesIn(const std::string &log) {
    std::size_t count = 0;
    for (std::size_t at = log.find(kConfigurationQuery); at != std::string::npos;
         at = log.find(kConfigurationQuery, at + 1))
        ++count;
    return count;
}

class ExporterProgramTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_folder = new QTemporaryDir;
        s_fleet = new pelcom_test::Fleet({"--fleet", "4", "--port", "0", "--model", "TW-3412",
                                          "--dpi", "300", "--fault", "silent@3", "--fault",
                                          "reset-after:4@4", "--log", path("printer").c_str()});
        ASSERT_TRUE(s_fleet->ready());
        std::string names;
        for (const pelcom_test::Announced &printer : s_fleet->printers)
            names += printer.address + ":" + printer.port + "\n";
        writeFile(path("printers.txt"), names);
        // The second printer drifts from the first in its darkness alone.
        writeFile(path("width.json"), R"({"format": "tarnwick-printer-configuration",
            "version": 1, "setup": {"labelWidthMm": 60}})");
        ASSERT_EQ(tarnwick({"apply", "--no-backup", path("width.json"), printer(1)}).status, 0);
        ASSERT_EQ(tarnwick({"read", "--save", path("profile.json"), printer(0)}).status, 0);
    }
    static void TearDownTestSuite() {
        delete s_fleet;
        delete s_folder;
    }

    static std::string path(const std::string &name) {
        return QDir(s_folder->path()).filePath(QString::fromStdString(name)).toStdString();
    }
    static std::string printer(std::size_t index) {
        return s_fleet->printers[index].address + ":" + s_fleet->printers[index].port;
    }
    static std::string logOf(std::size_t index) {
        return fileBytes(path("printer") + "." + s_fleet->printers[index].serial);
    }
    static Finished tarnwick(const std::vector<std::string> &arguments) {
        return cli_test::runTarnwick(arguments, s_folder->path().toStdString());
    }

    static QTemporaryDir *s_folder;
    static pelcom_test::Fleet *s_fleet;
};

QTemporaryDir *ExporterProgramTest::s_folder = nullptr;
pelcom_test::Fleet *ExporterProgramTest::s_fleet = nullptr;

TEST_F(ExporterProgramTest, APollShowsEachPrinterAsItIsAndMarksTheDriftedFieldAlone) {
    std::vector<std::size_t> queriesBefore;
    for (std::size_t i = 0; i < 3; ++i)
        queriesBefore.push_back(queriesIn(logOf(i)));
    const double started = unixNow();
    ExporterProcess exporter({"--printers", path("printers.txt"), "--profile", path("profile.json"),
                              "--interval", "3600", "--listen", "127.0.0.1:0"},
                             kWatch);
    ASSERT_FALSE(exporter.address().empty()) << exporter.errors();
    const std::string text = scrapeAfterPolls(exporter, 1);
    const double scraped = unixNow();
    const std::vector<Sample> metrics = parseMetrics(text);
    ASSERT_FALSE(metrics.empty()) << exporter.errors();

    const std::string healthy = printer(0), drifted = printer(1), silent = printer(2),
                      resetting = printer(3);
    for (const auto &[name, up] :
         {std::pair{healthy, 1}, {drifted, 1}, {silent, 0}, {resetting, 0}})
        EXPECT_EQ(valueOf(metrics, "tarnwick_printer_up", {{"printer", name}}), up) << name;
    EXPECT_EQ(valueOf(metrics, "tarnwick_printer_read_failures_total",
                      {{"printer", silent}, {"kind", "no-answer"}}),
              1);
    double resets = 0;
    for (const Sample &failure :
         samplesOf(metrics, "tarnwick_printer_read_failures_total", {{"printer", resetting}}))
        resets += failure.value;
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(valueOf(metrics, "tarnwick_printer_info",
                      {{"printer", healthy},
                       {"serial", s_fleet->printers[0].serial},
                       {"model", "TW-3412"},
                       {"resolution_dpi", "300"}}),
              1);
    for (const char *when : {"tarnwick_printer_last_success_timestamp_seconds",
                             "tarnwick_exporter_last_poll_timestamp_seconds"})
        for (const Sample &at : samplesOf(metrics, when)) {
            EXPECT_GE(at.value, started - 1) << when;
            EXPECT_LE(at.value, scraped + 1) << when;
        }
    EXPECT_TRUE(
        samplesOf(metrics, "tarnwick_printer_last_success_timestamp_seconds", {{"printer", silent}})
            .empty());
    EXPECT_EQ(valueOf(metrics, "tarnwick_printer_darkness", {{"printer", drifted}}), 9);
    EXPECT_DOUBLE_EQ(
        *valueOf(metrics, "tarnwick_printer_label_width_meters", {{"printer", drifted}}), 0.06);
    // A choice is one series per choice, the one the printer is at 1 and the others 0.
    for (const char *paperType : {"continuous", "gap", "mark"})
        EXPECT_EQ(valueOf(metrics, "tarnwick_printer_paper_type",
                          {{"printer", healthy}, {"paper_type", paperType}}),
                  std::string(paperType) == "gap" ? 1 : 0)
            << paperType;
    EXPECT_TRUE(samplesOf(metrics, "tarnwick_printer_darkness", {{"printer", silent}}).empty());

    // Only the darkness of the drifted printer differs; every field the profile gives is shown.
    const std::vector<Sample> fields =
        samplesOf(metrics, "tarnwick_printer_profile_field_differs", {{"printer", drifted}});
    EXPECT_GE(fields.size(), 10u);
    for (const Sample &field : fields)
        EXPECT_EQ(field.value, field.labels.at("field") == "darkness" ? 1 : 0)
            << field.labels.at("field");
    EXPECT_EQ(valueOf(metrics, "tarnwick_printer_profile_differing_fields", {{"printer", drifted}}),
              1);
    EXPECT_EQ(valueOf(metrics, "tarnwick_printer_profile_differing_fields", {{"printer", healthy}}),
              0);
    EXPECT_TRUE(
        samplesOf(metrics, "tarnwick_printer_profile_differing_fields", {{"printer", silent}})
            .empty());
    EXPECT_EQ(valueOf(metrics, "tarnwick_exporter_poll_printers"), 4);
    EXPECT_EQ(valueOf(metrics, "tarnwick_exporter_poll_interval_seconds"), 3600);

    // However often it is scraped, each printer was asked once.
    for (int scrape = 0; scrape < 5; ++scrape)
        EXPECT_FALSE(exporter.get().empty());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(queriesIn(logOf(i)), queriesBefore[i] + 1) << printer(i);

    // Between polls a stop ends it at once.
    EXPECT_EQ(exporter.stop(SIGTERM), 0);
}

TEST_F(ExporterProgramTest, PromtoolFindsNothingToFaultInAScrape) {
    if (std::system("command -v promtool >/dev/null") != 0)
        GTEST_SKIP() << "promtool is not installed";
    ExporterProcess exporter({printer(0), printer(1), "--profile", path("profile.json"),
                              "--interval", "3600", "--listen", "127.0.0.1:0"},
                             kWatch);
    const std::string text = scrapeAfterPolls(exporter, 1);
    ASSERT_FALSE(text.empty()) << exporter.errors();
    writeFile(path("scrape.txt"), text);
    const Finished checked = cli_test::runProgram(
        "/bin/sh", {"-c", "promtool check metrics < " + path("scrape.txt")}, path(""));
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
}

TEST_F(ExporterProgramTest, EachGroupIsComparedWithItsOwnProfile) {
    ASSERT_EQ(tarnwick({"read", "--save", path("drifted.json"), printer(1)}).status, 0);
    writeFile(path("group.txt"), printer(1) + "\n");
    ExporterProcess exporter({"--printers", path("printers.txt"), "--profile", path("profile.json"),
                              "--profile", path("drifted.json") + "=" + path("group.txt"),
                              "--interval", "3600", "--listen", "127.0.0.1:0"},
                             kWatch);
    const std::vector<Sample> metrics = parseMetrics(scrapeAfterPolls(exporter, 1));
    ASSERT_FALSE(metrics.empty()) << exporter.errors();
    EXPECT_EQ(
        valueOf(metrics, "tarnwick_printer_profile_differing_fields", {{"printer", printer(1)}}),
        0);
    EXPECT_EQ(
        valueOf(metrics, "tarnwick_printer_profile_differing_fields", {{"printer", printer(0)}}),
        0);
    EXPECT_EQ(valueOf(metrics, "tarnwick_exporter_poll_printers"), 4);

    // Ctrl-C at a terminal stops it as the service manager's SIGTERM does.
    EXPECT_EQ(exporter.stop(SIGINT), 0);
}

// A printer that takes the query and does not answer until the test lets it go.
TEST_F(ExporterProgramTest, AScrapeDuringAPollIsAnsweredAndReachesNoPrinter) {
    pelcom_test::LoopbackServer held;
    ExporterProcess exporter(
        {"127.0.0.1:" + held.port(), "--interval", "3600", "--listen", "127.0.0.1:0"},
        Timing{60000, 200, 5000, 120000});
    ASSERT_TRUE(held.accept(30000)) << exporter.errors();
    ASSERT_NE(pelcom_test::readUntilContains(held.connection(), "^XGET,CONFIG", 30000), "");
    for (int scrape = 0; scrape < 3; ++scrape) {
        const std::vector<Sample> metrics = parseMetrics(exporter.get());
        EXPECT_EQ(valueOf(metrics, "tarnwick_exporter_polls_total"), 0);
        EXPECT_TRUE(samplesOf(metrics, "tarnwick_printer_up").empty());
    }
    EXPECT_FALSE(held.accept(200)) << "a scrape reached the printer";

    // A stop waits for the read under way, and starts no other.
    exporter.signal(SIGTERM);
    held.hangUp();
    EXPECT_EQ(exporter.waitForEnd(), 0) << exporter.errors();
    EXPECT_FALSE(held.accept(200));
}

// Prometheus's HTTP API for an instant query: each series' printer label and value.
std::map<std::string, double> queried(const std::string &prometheus, const std::string &query) {
    const int connection =
        pelcom_test::connectToLoopback(prometheus.substr(prometheus.rfind(':') + 1));
    if (connection < 0)
        return {};
    pelcom_test::writeAll(connection, "GET /api/v1/query?query=" + query +
                                          " HTTP/1.0\r\nHost: " + prometheus + "\r\n\r\n");
    const std::string response = pelcom_test::readUntilClosed(connection, 30000);
    ::close(connection);
    const QJsonObject answer =
        QJsonDocument::fromJson(
            QByteArray::fromStdString(response.substr(response.find("\r\n\r\n") + 4)))
            .object();
    std::map<std::string, double> values;
    for (const QJsonValue &series : answer["data"].toObject()["result"].toArray())
        values[series["metric"]["printer"].toString().toStdString()] =
            series["value"][1].toString().toDouble();
    return values;
}

TEST_F(ExporterProgramTest, PrometheusScrapesTheFleetAsItIs) {
    if (std::system("command -v prometheus >/dev/null") != 0)
        GTEST_SKIP() << "prometheus is not installed";
    ExporterProcess exporter({"--printers", path("printers.txt"), "--profile", path("profile.json"),
                              "--interval", "1", "--listen", "127.0.0.1:0"},
                             kWatch);
    ASSERT_FALSE(exporter.address().empty()) << exporter.errors();
    writeFile(path("prometheus.yml"), "global:\n  scrape_interval: 1s\nscrape_configs:\n"
                                      "  - job_name: tarnwick\n    static_configs:\n"
                                      "      - targets: ['" +
                                          exporter.address() + "']\n");
    QProcess prometheus;
    prometheus.setProcessChannelMode(QProcess::MergedChannels);
    prometheus.start("prometheus",
                     {"--config.file=" + QString::fromStdString(path("prometheus.yml")),
                      "--storage.tsdb.path=" + QString::fromStdString(path("tsdb")),
                      "--web.listen-address=127.0.0.1:0"});
    // It names the port it took once it listens.
    std::string address, said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (address.empty() && std::chrono::steady_clock::now() < deadline &&
           (prometheus.canReadLine() || prometheus.waitForReadyRead(1000))) {
        const std::string line = prometheus.readLine().toStdString();
        said += line;
        const std::string marker = "msg=\"Listening on\" address=";
        if (const std::size_t at = line.find(marker); at != std::string::npos)
            address =
                line.substr(at + marker.size(),
                            line.find_first_of(" \n", at + marker.size()) - at - marker.size());
    }
    ASSERT_FALSE(address.empty()) << said;

    std::map<std::string, double> up, drift;
    while (std::chrono::steady_clock::now() < deadline && (up.size() < 4 || drift.size() < 2)) {
        up = queried(address, "tarnwick_printer_up");
        drift = queried(address, "tarnwick_printer_profile_differing_fields");
        // Prometheus scrapes on its own interval; there is no word of a scrape done.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(up, (std::map<std::string, double>{
                      {printer(0), 1}, {printer(1), 1}, {printer(2), 0}, {printer(3), 0}}));
    EXPECT_EQ(drift, (std::map<std::string, double>{{printer(0), 0}, {printer(1), 1}}));
    prometheus.terminate();
    prometheus.waitForFinished(30000);
}

struct BadInput {
    const char *what;
    std::vector<std::string> arguments; // {printer} stands for a printer of the fleet
    int status;
    std::string said;
};

TEST_F(ExporterProgramTest, BadInputEndsBeforeThePollWithOneLine) {
    writeFile(path("broken.json"), "{\"format\": ");
    const std::string taken = s_fleet->printers[0].port;
    const std::vector<BadInput> cases{
        {"no printer", {}, 2, "no printer named"},
        {"a printers file that is not there", {"--printers", path("none.txt")}, 2, "none.txt"},
        {"a profile that is not there",
         {"{printer}", "--profile", path("none.json")},
         2,
         "none.json"},
        {"a profile that is no configuration",
         {"{printer}", "--profile", path("broken.json")},
         2,
         "broken.json"},
        {"a group's printers file that is not there",
         {"--profile", path("profile.json") + "=" + path("none.txt")},
         2,
         "none.txt"},
        {"a bad printer name", {"usb:"}, 2, "usb:"},
        {"a printer in two groups of different profiles",
         {"--profile", path("profile.json") + "=" + path("printers.txt"), "--profile",
          path("width.json") + "=" + path("printers.txt")},
         2,
         "is in the groups of both"},
        {"a listen address without a port", {"{printer}", "--listen", "127.0.0.1"}, 2, "--listen"},
        {"a listen address by name", {"{printer}", "--listen", "localhost:9"}, 2, "--listen"},
        {"an interval with a unit", {"{printer}", "--interval", "1m"}, 2, "--interval"},
        {"an interval of nothing", {"{printer}", "--interval", "0"}, 2, "--interval"},
        {"a port that is taken",
         {"{printer}", "--listen", "127.0.0.1:" + taken},
         1,
         "cannot listen on 127.0.0.1:" + taken},
    };
    const std::size_t queriesBefore = queriesIn(logOf(0));
    for (const BadInput &bad : cases) {
        std::vector<std::string> arguments;
        for (const std::string &argument : bad.arguments)
            arguments.push_back(argument == "{printer}" ? printer(0) : argument);
        const Finished run = cli_test::runProgram(EXPORTER_PATH, arguments, path(""), kWatch);
        EXPECT_TRUE(run.ended) << bad.what;
        EXPECT_EQ(run.status, bad.status) << bad.what << ": " << run.err;
        const std::vector<std::string> said = cli_test::lines(run.err);
        ASSERT_FALSE(said.empty()) << bad.what;
        EXPECT_NE(said.front().find(bad.said), std::string::npos) << bad.what << ": " << run.err;
        // CLI11 adds where to find help to its own complaints.
        EXPECT_LE(said.size(), 2u) << bad.what << ": " << run.err;
    }
    EXPECT_EQ(queriesIn(logOf(0)), queriesBefore) << "a printer was polled";
}

TEST_F(ExporterProgramTest, HelpAndVersionAnswerAndPollNothing) {
    const std::size_t queriesBefore = queriesIn(logOf(0));
    const Finished version =
        cli_test::runProgram(EXPORTER_PATH, {printer(0), "--version"}, path(""), kWatch);
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_TRUE(version.out.starts_with("tarnwick-exporter ")) << version.out;
    const Finished help =
        cli_test::runProgram(EXPORTER_PATH, {printer(0), "--help"}, path(""), kWatch);
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_NE(help.out.find("--listen"), std::string::npos) << help.out;
    EXPECT_EQ(queriesIn(logOf(0)), queriesBefore) << "a printer was polled";
}

} // namespace
