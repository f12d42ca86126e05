// The vprinter program: label files announced in order, warnings on standard error, and many
// connections served at once.
#include "BarcodeReader.h"
#include "StreamText.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vprinter_test {
namespace {

constexpr int kWaitMs = 10000;

class Program {
  public:
    explicit Program(const QStringList &arguments) {
        process.start(QStringLiteral(VPRINTER_PATH), arguments);
        QString announcement = readLine();
        port = announcement.section(':', -1).trimmed().toInt();
    }
    ~Program() {
        process.kill();
        process.waitForFinished(kWaitMs);
    }

    QString readLine() {
        while (!process.canReadLine())
            if (!process.waitForReadyRead(kWaitMs))
                return {};
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    QProcess process;
    int port = 0;
};

int connectTo(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void sendAll(int fd, const std::string &bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        ASSERT_GT(n, 0);
        sent += static_cast<std::size_t>(n);
    }
}

// Reads until the text holds the wanted part or the wait runs out.
std::string readUntil(int fd, const std::string &wanted) {
    std::string received;
    while (received.find(wanted) == std::string::npos) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, kWaitMs) <= 0)
            break;
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
}

TEST(VPrinterProgram, WritesEachPrintedLabelInOrderAndAnnouncesItWhenComplete) {
    QTemporaryDir directory;
    const QString labels = directory.path() + "/labels";
    Program printer({"--port", "0", "--dpi", "200", "--labels", labels});
    ASSERT_GT(printer.port, 0);

    int fd = connectTo(printer.port);
    ASSERT_GE(fd, 0);
    sendAll(fd, line("^W20") + line("^Q10.0,2.0") + line("^C2") +
                    label(withData("BB8,8,Q,2,4,40,0,0,", "FIRST")) + line("HELLO") + line("^C1") +
                    label(withData("BB8,8,Q,2,4,40,0,0,", "SECOND")));
    ::close(fd);

    const char *expected[][2] = {
        {"label-0001.png", "FIRST"}, {"label-0002.png", "FIRST"}, {"label-0003.png", "SECOND"}};
    for (const auto &[file, data] : expected) {
        QString announced = printer.readLine();
        const QString path = labels + "/" + file;
        ASSERT_EQ(announced, "label: " + path);
        QImage picture(path);
        ASSERT_FALSE(picture.isNull()) << path.toStdString();
        EXPECT_EQ(picture.depth(), 1);
        EXPECT_EQ(textsOf(readCodes(picture), "Code128"), std::vector<std::string>{data});
    }
    EXPECT_EQ(QDir(labels).entryList(QDir::Files).size(), 3);

    // Only the warning went to standard error.
    printer.process.kill();
    printer.process.waitForFinished(kWaitMs);
    const QString errors = QString::fromUtf8(printer.process.readAllStandardError());
    EXPECT_TRUE(errors.contains("vprinter: warning: unknown command ignored: HELLO"))
        << errors.toStdString();
}

TEST(VPrinterProgram, ServesABurstOfConnectionsAtOnce) {
    Program printer({"--port", "0"});
    ASSERT_GT(printer.port, 0);
    // Every connection stays open and waits for its answer; one served after the other would
    // leave all but the first unanswered.
    std::vector<int> connections;
    for (int i = 0; i < 20; ++i) {
        int fd = connectTo(printer.port);
        ASSERT_GE(fd, 0) << "connection " << i;
        connections.push_back(fd);
        sendAll(fd, line("^XGET,CONFIG"));
    }
    for (auto it = connections.rbegin(); it != connections.rend(); ++it) {
        EXPECT_NE(readUntil(*it, "static\r\n").find("IP  127.0.0.1 static\r\n"), std::string::npos);
        ::close(*it);
    }
}

} // namespace
} // namespace vprinter_test
