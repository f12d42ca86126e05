// Configuration files: a file written by the program loads back as it was, and every kind of
// malformed file is refused with the file, the field and what is wrong with it.
#include "configuration/ConfigurationFile.h"
#include "Replies.h"
#include "RowName.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

Configuration factoryConfiguration() {
    std::string error;
    std::optional<Configuration> configuration =
        configurationFromReply(cli_test::kFactoryReply, error);
    EXPECT_TRUE(configuration) << error;
    configuration->identity.readAt = "2026-03-01T08:30:00Z";
    return *configuration;
}

class ConfigurationFileTest : public ::testing::Test {
  protected:
    QTemporaryDir folder;

    std::string write(const std::string &bytes) const {
        const std::string path = folder.filePath("printer.json").toStdString();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    std::string write(const QJsonObject &json) const {
        return write(QJsonDocument(json).toJson().toStdString());
    }
};

TEST_F(ConfigurationFileTest, ASavedConfigurationLoadsAsItWasSaved) {
    const Configuration saved = factoryConfiguration();
    const std::string path = folder.filePath("saved.json").toStdString();
    std::string error;
    ASSERT_TRUE(saveConfigurationFile(path, saved, error)) << error;

    const std::optional<Configuration> loaded = loadConfigurationFile(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->values, saved.values);
    EXPECT_EQ(loaded->identity.serial, "TWV0001234");
    EXPECT_EQ(loaded->identity.model, "TW-3412");
    EXPECT_EQ(loaded->identity.resolutionDpi, 300);
    EXPECT_EQ(loaded->identity.readAt, "2026-03-01T08:30:00Z");
}

TEST_F(ConfigurationFileTest, TheSetupIsInThePagesUnitsAndChoicesByName) {
    QJsonObject json = configurationJson(factoryConfiguration());
    const QJsonObject setup = json["setup"].toObject();
    EXPECT_EQ(setup["paperType"], "gap");
    EXPECT_EQ(setup["printMethod"], "direct-thermal");
    EXPECT_EQ(setup["labelHeightMm"], 50.0);
    EXPECT_EQ(setup["labelWidthMm"], 60);
    EXPECT_EQ(setup["horizontalOffsetMm"], 0.5);
    EXPECT_EQ(setup["verticalOffsetMm"], -0.3);

    // Written by hand: decimals that binary cannot hold exactly are still whole tenths.
    QJsonObject edited = setup;
    edited["labelHeightMm"] = 75.3;
    edited["extraMm"] = -0.1;
    edited["paperType"] = "mark";
    edited["darkness"] = 30;
    json["setup"] = edited;
    std::string error;
    const std::optional<Configuration> loaded = loadConfigurationFile(write(json), error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ((*loaded)[Field::LabelHeight], 753);
    EXPECT_EQ((*loaded)[Field::Extra], -1);
    EXPECT_EQ((*loaded)[Field::PaperType], 2);
    EXPECT_EQ((*loaded)[Field::Darkness], 30);
}

// A value the printer did not report is left out of the file; a file that leaves a field out,
// or holds null for it, gives no value for it. A value a printer reported beyond the ranges
// loads again, as the file says it was reported.
TEST_F(ConfigurationFileTest, WhatAPrinterReportedLoadsAgainAndWhatItDidNotStaysOut) {
    Configuration saved = factoryConfiguration();
    saved[Field::PageCount].reset();
    saved[Field::Darkness] = 45;
    saved.identity.address.clear();
    const QJsonObject json = configurationJson(saved);
    EXPECT_FALSE(json["setup"].toObject().contains("pageCount"));
    EXPECT_FALSE(json["printer"].toObject().contains("address"));
    EXPECT_EQ(json["printer"].toObject()["reportedBeyondRanges"].toObject(),
              (QJsonObject{{"darkness", 45}}));
    std::string error;
    std::optional<Configuration> loaded = loadConfigurationFile(write(json), error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->values, saved.values);

    QJsonObject withNull = json;
    QJsonObject setup = withNull["setup"].toObject();
    setup["speed"] = QJsonValue::Null;
    setup.remove("copyCount");
    withNull["setup"] = setup;
    loaded = loadConfigurationFile(write(withNull), error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_FALSE((*loaded)[Field::Speed]);
    EXPECT_FALSE((*loaded)[Field::CopyCount]);
    EXPECT_EQ((*loaded)[Field::Darkness], 45);
}

// A taken name is never written over: the next name is tried, whoever took it.
TEST_F(ConfigurationFileTest, ANewFileNeverReplacesOneThatIsThere) {
    const std::string there = folder.filePath("backup.json").toStdString();
    std::ofstream(there) << "kept";
    const auto names = [](int attempt) {
        return attempt == 0 ? std::string("backup.json")
                            : "backup-" + std::to_string(attempt) + ".json";
    };
    std::string error;
    const std::optional<std::string> first =
        saveNewConfigurationFile(folder.path().toStdString(), names, factoryConfiguration(), error);
    const std::optional<std::string> second =
        saveNewConfigurationFile(folder.path().toStdString(), names, factoryConfiguration(), error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_EQ(*first, folder.filePath("backup-1.json").toStdString());
    EXPECT_EQ(*second, folder.filePath("backup-2.json").toStdString());
    std::ifstream kept(there);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    EXPECT_TRUE(loadConfigurationFile(*second, error)) << error;

    const std::string notAFolder = there + "/inside";
    EXPECT_FALSE(saveNewConfigurationFile(notAFolder, names, factoryConfiguration(), error));
    EXPECT_EQ(error.rfind(notAFolder + "/backup.json: ", 0), 0u) << error;
}

struct Malformed {
    const char *name;
    std::function<void(QJsonObject &json, QJsonObject &setup)> change;
    const char *error; // after "FILE: "
};

const Malformed kMalformed[] = {
    {"WrongFormat", [](QJsonObject &json, QJsonObject &) { json["format"] = "printer-setup"; },
     "\"format\" must be \"tarnwick-printer-configuration\""},
    {"NoFormat", [](QJsonObject &json, QJsonObject &) { json.remove("format"); },
     "\"format\" must be \"tarnwick-printer-configuration\""},
    {"WrongVersion", [](QJsonObject &json, QJsonObject &) { json["version"] = 2; },
     "\"version\" must be 1"},
    {"VersionAsText", [](QJsonObject &json, QJsonObject &) { json["version"] = "1"; },
     "\"version\" must be 1"},
    {"UnknownField", [](QJsonObject &json, QJsonObject &) { json["colour"] = "red"; },
     "unknown field \"colour\""},
    {"UnknownSetupField", [](QJsonObject &, QJsonObject &setup) { setup["cutter"] = 1; },
     "unknown field \"setup.cutter\""},
    {"NoSetup", [](QJsonObject &json, QJsonObject &) { json.remove("setup"); },
     "missing field \"setup\""},
    {"NumberAsText", [](QJsonObject &, QJsonObject &setup) { setup["darkness"] = "8"; },
     "\"setup.darkness\" must be a whole number from 0 to 30"},
    {"EditedBeyondWhatThePrinterReported",
     [](QJsonObject &json, QJsonObject &setup) {
         QJsonObject printer = json["printer"].toObject();
         printer["reportedBeyondRanges"] = QJsonObject{{"darkness", 45}};
         json["printer"] = printer;
         setup["darkness"] = 46;
     },
     "\"setup.darkness\" must be a whole number from 0 to 30"},
    {"UnknownFieldBeyondRanges",
     [](QJsonObject &json, QJsonObject &) {
         QJsonObject printer = json["printer"].toObject();
         printer["reportedBeyondRanges"] = QJsonObject{{"cutter", 1}};
         json["printer"] = printer;
     },
     "unknown field \"printer.reportedBeyondRanges.cutter\""},
    {"ChoiceAsIndex", [](QJsonObject &, QJsonObject &setup) { setup["paperType"] = 1; },
     "\"setup.paperType\" must be one of continuous, gap, mark"},
    {"UnknownChoice", [](QJsonObject &, QJsonObject &setup) { setup["printMethod"] = "laser"; },
     "\"setup.printMethod\" must be one of thermal-transfer, direct-thermal"},
    {"AboveRange", [](QJsonObject &, QJsonObject &setup) { setup["darkness"] = 31; },
     "\"setup.darkness\" must be a whole number from 0 to 30"},
    {"BelowRange", [](QJsonObject &, QJsonObject &setup) { setup["labelHeightMm"] = 0.9; },
     "\"setup.labelHeightMm\" must be a number with at most one decimal from 1.0 to 300.0"},
    {"FarAboveRange", [](QJsonObject &, QJsonObject &setup) { setup["pageCount"] = 1e300; },
     "\"setup.pageCount\" must be a whole number from 1 to 9999"},
    {"TwoDecimals", [](QJsonObject &, QJsonObject &setup) { setup["gapMm"] = 2.05; },
     "\"setup.gapMm\" must be a number with at most one decimal from 0.0 to 100.0"},
    {"DecimalInWholeNumber",
     [](QJsonObject &, QJsonObject &setup) { setup["labelWidthMm"] = 60.5; },
     "\"setup.labelWidthMm\" must be a whole number from 1 to 300"},
};

class MalformedFileTest : public ConfigurationFileTest,
                          public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedFileTest, IsRefusedNamingTheFileTheFieldAndWhatIsWrong) {
    QJsonObject json = configurationJson(factoryConfiguration());
    QJsonObject setup = json["setup"].toObject();
    GetParam().change(json, setup);
    if (json.contains("setup"))
        json["setup"] = setup;
    const std::string path = write(json);
    std::string error;
    EXPECT_FALSE(loadConfigurationFile(path, error));
    EXPECT_EQ(error.rfind(path + ": " + GetParam().error, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedFileTest, ::testing::ValuesIn(kMalformed), RowName());

TEST_F(ConfigurationFileTest, AFileThatIsNoJsonObjectIsRefusedForWhatItIs) {
    const std::string good =
        QJsonDocument(configurationJson(factoryConfiguration())).toJson().toStdString();
    std::string twice = good;
    twice.replace(twice.find("\"darkness\": 8"), 13, "\"darkness\": 8, \"darkness\": 30");
    struct Case {
        const char *name;
        std::string bytes;
        const char *error; // after the file's name
    };
    const Case cases[] = {
        {"empty", "", " is empty"},
        {"blank", " \n\n", " is empty"},
        {"a trailing comma", "{\n    \"format\": \"tarnwick-printer-configuration\",\n}\n",
         ": not JSON at line 3, column 1: syntax error"},
        {"cut short", R"({"format": "tarnwick-printer-configuration", )", ": not JSON at line 1"},
        {"not JSON at all", "darkness = 8\n", ": not JSON at line 1, column 1"},
        {"a key given twice", twice, ": the key \"setup.darkness\" is given twice"},
        {"a key given twice at the top", R"({"setup": {}, "setup": {}})",
         ": the key \"setup\" is given twice"},
        {"an array", "[1, 2]", ": not a configuration: the file holds no JSON object"},
        {"another program's", R"({"name": "tool", "dependencies": {"left-pad": "1.3.0"}})",
         " is no configuration file of this program"},
        {"far too large", std::string(2 * 1024 * 1024, ' ') + "{}",
         ": too large for a configuration file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.bytes);
        std::string error;
        EXPECT_FALSE(loadConfigurationFile(path, error));
        EXPECT_EQ(error.rfind(path + c.error, 0), 0u) << error;
    }

    const std::string missing = folder.filePath("missing.json").toStdString();
    std::string error;
    EXPECT_FALSE(loadConfigurationFile(missing, error));
    EXPECT_EQ(error.rfind(missing + ": ", 0), 0u) << error;
    EXPECT_GT(error.size(), missing.size() + 2) << "the system's reason follows";
}

} // namespace

// The ranges the configuration files' documentation gives, edge to edge.
struct FieldRange {
    const char *name;
    double lowest;
    double highest;
    double step; // the least a value can move: a tenth, or one
};

const FieldRange kDocumentedRanges[] = {
    {"labelHeightMm", 1.0, 300.0, 0.1},
    {"labelWidthMm", 1, 300, 1},
    {"gapMm", 0.0, 100.0, 0.1},
    {"extraMm", -100.0, 100.0, 0.1},
    {"darkness", 0, 30, 1},
    {"speed", 1, 14, 1},
    {"pageCount", 1, 9999, 1},
    {"copyCount", 1, 9999, 1},
    {"horizontalOffsetMm", -100.0, 100.0, 0.1},
    {"verticalOffsetMm", -100.0, 100.0, 0.1},
    {"rightOffsetMm", -100.0, 100.0, 0.1},
    {"startOffsetMm", -100.0, 100.0, 0.1},
    {"stopPositionMm", -100, 100, 1},
};

TEST_F(ConfigurationFileTest, EachFieldTakesItsWholeRangeAndNothingBeyond) {
    for (const FieldRange &range : kDocumentedRanges) {
        SCOPED_TRACE(range.name);
        for (const auto &[value, taken] : {std::pair{range.lowest, true},
                                           {range.highest, true},
                                           {range.lowest - range.step, false},
                                           {range.highest + range.step, false}}) {
            QJsonObject json = configurationJson(factoryConfiguration());
            QJsonObject setup = json["setup"].toObject();
            setup[range.name] = value;
            json["setup"] = setup;
            std::string error;
            EXPECT_EQ(loadConfigurationFile(write(json), error).has_value(), taken)
                << value << ": " << error;
        }
    }
}
