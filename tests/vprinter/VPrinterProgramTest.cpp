// The vprinter program: label files announced in order and numbered on across restarts, warnings
// on standard error, and many connections served at once.
#include "BarcodeReader.h"
#include "StreamText.h"
#include "TestIo.h"
#include "VPrinterProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace vprinter_test {
namespace {

using pelcom_test::connectToLoopback;
using pelcom_test::readUntilContains;
using pelcom_test::VPrinterProcess;
using pelcom_test::writeAll;

constexpr int kWaitMs = 10000;

TEST(VPrinterProgram, WritesEachPrintedLabelInOrderAndAnnouncesItWhenComplete) {
    QTemporaryDir directory;
    // This subdirectory does not exist yet, so the printer has to create it.
    const QString labels = directory.path() + "/labels";
    VPrinterProcess printer({"--port", "0", "--dpi", "200", "--labels", labels.toStdString()});
    ASSERT_FALSE(printer.port().empty());

    int fd = connectToLoopback(printer.port());
    ASSERT_GE(fd, 0);
    // ^C2 asks for two copies, so FIRST is printed twice. The unknown HELLO between the labels
    // must not disturb what follows, and ^C1 brings SECOND back to one copy: three files in all.
    ASSERT_TRUE(writeAll(fd, line("^W20") + line("^Q10.0,2.0") + line("^C2") +
                                 label(withData("BB8,8,Q,2,4,40,0,0,", "FIRST")) + line("HELLO") +
                                 line("^C1") + label(withData("BB8,8,Q,2,4,40,0,0,", "SECOND"))));
    ::close(fd);

    const char *expected[][2] = {
        {"label-0001.png", "FIRST"}, {"label-0002.png", "FIRST"}, {"label-0003.png", "SECOND"}};
    for (const auto &[file, data] : expected) {
        const QString path = labels + "/" + file;
        // The path is announced once the file is complete, so the picture can be loaded straight
        // away without waiting again.
        ASSERT_EQ(printer.nextLabel(kWaitMs), path.toStdString());
        QImage picture(path);
        ASSERT_FALSE(picture.isNull()) << path.toStdString();
        EXPECT_EQ(picture.depth(), 1);
        EXPECT_EQ(textsOf(readCodes(picture), "Code128"), std::vector<std::string>{data});
    }
    // Nothing else may remain in the directory, such as a partly written file.
    EXPECT_EQ(QDir(labels).entryList(QDir::Files).size(), 3);

    // The warning went to standard error.
    const std::string errors = printer.stopAndTakeErrors();
    EXPECT_NE(errors.find("vprinter: warning: unknown command ignored: HELLO"), std::string::npos)
        << errors;
}

TEST(VPrinterProgram, ARestartedPrinterKeepsEarlierLabelsAndNumbersOn) {
    QTemporaryDir directory;
    const QString labels = directory.path();
    // Names that only look like label pictures do not count.
    for (const char *stray :
         {"label-0090.png.bak", "label-90.png", "label-009x.png", "Label-0090.png"}) {
        // If one of these names counted, numbering would go on from 90 or so instead of beginning
        // at label-0001.png.
        QFile file(labels + "/" + stray);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Runs one printer for one label. The printer object is local, so the second call starts a new
    // process on the same directory and must find its next number from the files there.
    auto printOnce = [&labels](const std::string &data) {
        VPrinterProcess printer({"--port", "0", "--dpi", "200", "--labels", labels.toStdString()});
        int fd = connectToLoopback(printer.port());
        EXPECT_GE(fd, 0);
        EXPECT_TRUE(writeAll(fd, line("^W20") + line("^Q10.0,2.0") +
                                     label(withData("BB8,8,Q,2,4,40,0,0,", data))));
        ::close(fd);
        return printer.nextLabel(kWaitMs);
    };
    const std::string first = (labels + "/label-0001.png").toStdString();
    EXPECT_EQ(printOnce("FIRST"), first);
    EXPECT_EQ(printOnce("SECOND"), (labels + "/label-0002.png").toStdString());
    // Reads the first file again after the second run: it must still hold FIRST, not have been
    // overwritten.
    EXPECT_EQ(textsOf(readCodes(QImage(QString::fromStdString(first))), "Code128"),
              std::vector<std::string>{"FIRST"});
}

TEST(VPrinterProgram, ServesABurstOfConnectionsAtOnce) {
    VPrinterProcess printer({"--port", "0"});
    ASSERT_FALSE(printer.port().empty());
    // Every connection stays open and waits for its answer; one served after the other would
    // leave all but the first unanswered.
    std::vector<int> connections;
    // Sends the query on all 20 connections before reading any reply.
    for (int i = 0; i < 20; ++i) {
        int fd = connectToLoopback(printer.port());
        ASSERT_GE(fd, 0) << "connection " << i;
        connections.push_back(fd);
        ASSERT_TRUE(writeAll(fd, line("^XGET,CONFIG")));
    }
    // Reads the newest connection first, while the older ones are still open. A printer that
    // finished one connection before taking the next would never answer here, and the wait would
    // run out.
    for (auto it = connections.rbegin(); it != connections.rend(); ++it) {
        EXPECT_NE(readUntilContains(*it, "static\r\n", kWaitMs).find("IP  127.0.0.1 static\r\n"),
                  std::string::npos);
        ::close(*it);
    }
}

} // namespace
} // namespace vprinter_test
