// Printer names as the built program takes them against a virtual printer: one printer under
// three names is worked once, "-" is standard input for configurations and printer lists, a
// printers file may begin with a byte-order mark, and tcp://HOST:PORT is HOST:PORT.
#include "TarnwickProgram.h"
#include "VPrinterProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace cli_test;
using pelcom_test::VPrinterProcess;

// The objects that name a printer, one a line.
std::vector<QJsonObject> printerObjects(const std::string &out) {
    std::vector<QJsonObject> objects;
    for (const std::string &line : lines(out)) {
        const QJsonObject object =
            QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        if (object.contains("printer"))
            objects.push_back(object);
    }
    return objects;
}

std::size_t linesStartingWith(const std::string &text, const std::string &start) {
    std::size_t count = 0;
    for (const std::string &line : lines(text))
        count += line.starts_with(start) ? 1 : 0;
    return count;
}

class NamesProgramTest : public ::testing::Test {
  protected:
    QTemporaryDir folder;
    std::unique_ptr<VPrinterProcess> printer;
    std::string port;
    std::string name; // 127.0.0.1:PORT

    void SetUp() override {
        printer = std::make_unique<VPrinterProcess>(std::vector<std::string>{
            "--port", "0", "--serial", "TWN0000001", "--log", path("printer.log")});
        port = printer->port();
        ASSERT_FALSE(port.empty()) << printer->announcement();
        name = "127.0.0.1:" + port;
        const Finished saved = run({"read", name, "--save", "good.json"});
        ASSERT_EQ(saved.status, 0) << saved.err;
    }
    std::string path(const std::string &file) const {
        return folder.filePath(QString::fromStdString(file)).toStdString();
    }
    Finished run(const std::vector<std::string> &arguments, const std::string &input = {}) const {
        const Finished finished =
            runTarnwickWithInput(arguments, folder.path().toStdString(), input);
        EXPECT_TRUE(finished.ended) << "tarnwick did not end";
        return finished;
    }
};

TEST_F(NamesProgramTest, OnePrinterUnderThreeNamesIsAppliedOnce) {
    const std::string mapped = "[::ffff:127.0.0.1]:" + port;
    const Finished applied =
        run({"apply", "--json", "--no-backup", "good.json", "localhost:" + port, name, mapped});
    ASSERT_EQ(applied.status, 0) << applied.err;
    const std::vector<QJsonObject> objects = printerObjects(applied.out);
    ASSERT_EQ(objects.size(), 1u) << applied.out;
    EXPECT_EQ(objects[0]["printer"], QString::fromStdString("localhost:" + port));
    EXPECT_EQ(objects[0]["alsoNamed"],
              QJsonArray({QString::fromStdString(name), QString::fromStdString(mapped)}));
    EXPECT_EQ(linesStartingWith(applied.err, "tarnwick: " + name + " and localhost:" + port +
                                                 " are one printer"),
              1u)
        << applied.err;
    EXPECT_EQ(linesStartingWith(applied.err, "tarnwick: " + mapped + " and localhost:" + port +
                                                 " are one printer"),
              1u)
        << applied.err;
    // The label width is part of every setup the printer gets.
    EXPECT_EQ(linesStartingWith(fileBytes(path("printer.log")), "^W"), 1u);
}

TEST_F(NamesProgramTest, StandardInputIsAFileWhereverOneIsTaken) {
    const std::string good = fileBytes(path("good.json"));
    const Finished same = run({"diff", "-", name}, good);
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");

    std::string darker = good;
    darker.replace(darker.find("\"darkness\": 8"), 13, "\"darkness\": 12");
    const Finished different = run({"diff", name, "-"}, darker);
    EXPECT_EQ(different.status, 1) << different.err;
    EXPECT_EQ(linesStartingWith(different.out, "darkness "), 1u) << different.out;

    const Finished listed =
        run({"read", "--json", "--printers", "-"}, "\xEF\xBB\xBF" + name + "\n");
    EXPECT_EQ(listed.status, 0) << listed.err;
    ASSERT_EQ(printerObjects(listed.out).size(), 1u) << listed.out;
    EXPECT_EQ(printerObjects(listed.out)[0]["printer"], QString::fromStdString(name));

    // A second reader would find standard input used up.
    const Finished twice = run({"apply", "-", "--printers", "-"}, good);
    EXPECT_EQ(twice.status, 2);
    EXPECT_NE(twice.err.find("standard input: already read for another file"), std::string::npos)
        << twice.err;
    EXPECT_EQ(linesStartingWith(fileBytes(path("printer.log")), "^W"), 0u);
}

TEST_F(NamesProgramTest, APrintersFileThatBeginsWithAByteOrderMarkKeepsItsFirstPrinter) {
    writeFile(path("printers.txt"), "\xEF\xBB\xBF" + name + "\n# the test bench\n");
    const Finished read = run({"read", "--json", "--printers", "printers.txt"});
    EXPECT_EQ(read.status, 0) << read.err;
    const std::vector<QJsonObject> objects = printerObjects(read.out);
    ASSERT_EQ(objects.size(), 1u) << read.out;
    EXPECT_EQ(objects[0]["printer"], QString::fromStdString(name));
    EXPECT_EQ(objects[0]["ok"], true);
}

TEST_F(NamesProgramTest, TheFormOfAPortReplacementNamesTheSamePrinter) {
    const Finished read = run({"read", "--json", "tcp://" + name});
    EXPECT_EQ(read.status, 0) << read.err;
    const std::vector<QJsonObject> objects = printerObjects(read.out);
    ASSERT_EQ(objects.size(), 1u) << read.out;
    EXPECT_EQ(objects[0]["configuration"].toObject()["printer"].toObject()["serial"], "TWN0000001");
}

} // namespace
