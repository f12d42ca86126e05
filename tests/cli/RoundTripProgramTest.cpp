// Every configuration reply the tests know, read by the built program from a printer that gives
// it, saved, loaded and applied to a virtual printer set up otherwise: the file loads as it was
// read, and the printer then holds every value that was reported and keeps every one that was
// not. An answer that is no whole configuration is refused and nothing is saved.
#include "FixedReplyPrinter.h"
#include "Replies.h"
#include "RowName.h"
#include "TarnwickProgram.h"
#include "TestIo.h"
#include "VPrinterProcess.h"
#include "configuration/ConfigurationFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

namespace {

using namespace cli_test;
using pelcom_test::VPrinterProcess;

struct Source {
    std::string name;
    std::string reply; // empty: the virtual printer's own at vprinterDpi
    int vprinterDpi = 0;
    std::string refusedBecause; // for an answer that is no whole configuration
};

// Seeds of the fuzz corpus that are no whole configuration, and why the read refuses them.
const std::map<std::string, std::string> kRefusedSeeds = {
    {"no-line-end", "its last line has no line end"},
    {"short-paper-item", "the setup record's paper item has 1 of 4 values"},
};

std::string rowName(std::string name) {
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

std::vector<Source> sources() {
    std::vector<Source> found;
    for (const auto *replies : {&kSetupReplies, &kUnusualReplies})
        for (const NamedReply &reply : *replies)
            found.push_back({reply.name, reply.reply, 0, ""});
    const std::filesystem::path corpus =
        std::filesystem::path(TARNWICK_TEST_SOURCE_DIR) / "tests/fuzz/corpus/config_reply";
    for (const auto &entry : std::filesystem::directory_iterator(corpus)) {
        const std::string seed = entry.path().filename().string();
        const auto refused = kRefusedSeeds.find(seed);
        found.push_back({"Seed_" + rowName(seed), fileBytes(entry.path().string()), 0,
                         refused == kRefusedSeeds.end() ? "" : refused->second});
    }
    for (int dpi : {200, 300, 600})
        found.push_back({"VirtualPrinter" + std::to_string(dpi) + "Dpi", "", dpi, ""});
    return found;
}

std::unique_ptr<VPrinterProcess> virtualPrinter(int dpi) {
    auto printer = std::make_unique<VPrinterProcess>(
        std::vector<std::string>{"--port", "0", "--dpi", std::to_string(dpi)});
    EXPECT_FALSE(printer->port().empty()) << printer->announcement();
    return printer;
}

// Bytes straight to a printer, answered once it has taken them all.
std::string exchange(const std::string &port, const std::string &bytes, const std::string &until) {
    const int connection = pelcom_test::connectToLoopback(port);
    EXPECT_GE(connection, 0);
    EXPECT_TRUE(pelcom_test::writeAll(connection, bytes));
    const std::string reply = pelcom_test::readUntilContains(connection, until, 20000);
    ::close(connection);
    return reply;
}

// Every value moved off the one given, as a printer of that resolution takes it.
Configuration setUpOtherwise(const Configuration &given) {
    Configuration other;
    const std::map<Field, int64_t> steps = {
        {Field::LabelHeight, 55},   {Field::LabelWidth, 10}, {Field::Gap, 5},
        {Field::Extra, 5},          {Field::Darkness, 1},    {Field::Speed, 1},
        {Field::PageCount, 1},      {Field::CopyCount, 1},   {Field::HorizontalOffset, 5},
        {Field::VerticalOffset, 5}, {Field::RightOffset, 5}, {Field::StartOffset, 5},
        {Field::StopPosition, 1},
    };
    for (const FieldRule &rule : fieldRules()) {
        const std::optional<int64_t> value = given[rule.field];
        if (!value)
            continue;
        if (rule.field == Field::PaperType)
            other[rule.field] = (*value + 1) % 3;
        else if (rule.field == Field::PrintMethod)
            other[rule.field] = 1 - *value;
        else
            other[rule.field] = *value + steps.at(rule.field);
    }
    other.identity.resolutionDpi = given.identity.resolutionDpi;
    return other;
}

// The printer's configuration with its offsets in dots, as apply reads it back.
Configuration readFrom(const std::string &port) {
    std::string error;
    const std::optional<Configuration> configuration =
        configurationFromReply(exchange(port, "^XGET,CONFIG\r\n", " static\r\n"), error);
    EXPECT_TRUE(configuration) << error;
    return configuration.value_or(Configuration{});
}

class RoundTripProgramTest : public ::testing::TestWithParam<Source> {
  protected:
    QTemporaryDir folder;

    std::string path(const std::string &name) const {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }
    Finished run(const std::vector<std::string> &arguments) const {
        const Finished finished = runTarnwick(arguments, folder.path().toStdString());
        EXPECT_TRUE(finished.ended) << "tarnwick did not end";
        return finished;
    }
    Configuration loaded(const std::string &name) const {
        std::string error;
        const std::optional<Configuration> configuration = loadConfigurationFile(path(name), error);
        EXPECT_TRUE(configuration) << error;
        return configuration.value_or(Configuration{});
    }
};

TEST_P(RoundTripProgramTest, WhatAPrinterReportedComesBackAndNothingElseIsSent) {
    std::string reply = GetParam().reply;
    if (GetParam().vprinterDpi != 0) {
        const auto own = virtualPrinter(GetParam().vprinterDpi);
        reply = exchange(own->port(), "^XGET,CONFIG\r\n", " static\r\n");
    }
    std::string why;
    const std::optional<Configuration> read = configurationFromReply(reply, why);
    FixedReplyPrinter giving(reply);
    const std::string givingName = "127.0.0.1:" + giving.port();
    const Finished saved = run({"read", givingName, "--save", "saved.json"});

    if (!GetParam().refusedBecause.empty()) {
        EXPECT_FALSE(read);
        EXPECT_EQ(saved.status, 1);
        EXPECT_NE(saved.err.find("the printer's answer was incomplete (" +
                                 GetParam().refusedBecause + ")"),
                  std::string::npos)
            << saved.err;
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("saved.json"))));
        return;
    }
    ASSERT_TRUE(read) << why;
    ASSERT_EQ(saved.status, 0) << saved.err;
    const Configuration file = loaded("saved.json");
    EXPECT_EQ(file.values, read->values);
    EXPECT_EQ(file.identity.serial, read->identity.serial);
    EXPECT_EQ(file.identity.model, read->identity.model);
    EXPECT_EQ(file.identity.address, read->identity.address);
    EXPECT_EQ(file.identity.resolutionDpi, read->identity.resolutionDpi);

    const auto printer = virtualPrinter(read->identity.resolutionDpi);
    const std::string name = "127.0.0.1:" + printer->port();
    const Configuration other = setUpOtherwise(*read);
    std::vector<Field> all;
    for (const FieldRule &rule : fieldRules())
        all.push_back(rule.field);
    std::string commands;
    for (const std::string &command : planSetup(other, other, all, other.dotsPerMm()).commands)
        commands += command + "\r\n";
    exchange(printer->port(), commands + "~S,CHECK\r\n", "Ready\r\n");
    const Configuration before = readFrom(printer->port());

    const Finished applied = run({"apply", "--no-backup", "saved.json", name});
    ASSERT_EQ(applied.status, 0) << applied.err;
    const Configuration back = readFrom(printer->port());
    for (const FieldRule &rule : fieldRules()) {
        SCOPED_TRACE(rule.name);
        const std::optional<int64_t> reported = (*read)[rule.field];
        if (!reported) {
            EXPECT_EQ(back[rule.field], before[rule.field]) << "a value not reported is not sent";
            continue;
        }
        EXPECT_EQ(back[rule.field], reported);
    }
    // A tenth may stand for more than one dot: the very dots come back.
    EXPECT_EQ(back.offsetDots, read->offsetDots);
    const Finished same = run({"diff", "saved.json", name});
    EXPECT_EQ(same.status, 0) << same.out << same.err;
}

INSTANTIATE_TEST_SUITE_P(Replies, RoundTripProgramTest, ::testing::ValuesIn(sources()), RowName());

} // namespace
