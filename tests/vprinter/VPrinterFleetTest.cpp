// The vprinter program playing a fleet: every printer on its own address with its own serial,
// setup, fault, log and pictures; one slow printer holds up no other; bad fleet options refused.
#include "VPrinterFleet.h"
#include "ConfigReply.h"
#include "StreamText.h"
#include "TestIo.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

namespace vprinter_test {
namespace {

using pelcom_test::Announced;
using pelcom_test::Fleet;
using pelcom_test::fleetOnFreeBlock;
using pelcom_test::randomBlock;
using pelcom_test::readExactly;
using pelcom_test::readUntilContains;
using pelcom_test::writeAll;

constexpr int kWaitMs = 10000;
// The line end belongs to the query: the printer does not answer before it.
const std::string kQuery = std::string(kConfigurationQuery) + "\r\n";
// ask() reads until this text appears, and the fault test tells a whole reply from a cut one by
// it.
const std::string kReplyEnd = "static\r\n";

// Returns a connected socket that the caller must close, or -1. A failed socket() skips the
// connect and returns its own negative value.
int connectTo(const Announced &printer) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(std::stoi(printer.port)));
    ::inet_pton(AF_INET, printer.address.c_str(), &address.sin_addr);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What the printer answers to the bytes on a connection of its own.
std::string ask(const Announced &printer, const std::string &bytes) {
    int fd = connectTo(printer);
    // A refused connection looks like an empty reply, so the caller's own expectations report it.
    if (fd < 0)
        return {};
    writeAll(fd, bytes);
    std::string reply = readUntilContains(fd, kReplyEnd, kWaitMs);
    ::close(fd);
    return reply;
}

TEST(VPrinterFleet, SixteenPrintersAnswerOnSixteenAddressesWithTheirOwnSerials) {
    QString block;
    std::unique_ptr<Fleet> fleet = fleetOnFreeBlock({"--fleet", "16"}, block);
    ASSERT_TRUE(fleet) << "port 9100 taken on every block tried";
    // The loop below indexes the list by printer number, so a short list must end the test here.
    ASSERT_EQ(fleet->printers.size(), 16u);

    std::set<std::string> serials;
    for (int k = 1; k <= 16; ++k) {
        // Printers are numbered from 1 and the list from 0: printer 16 is element 15, at the
        // block's address ending in 16.
        const Announced &printer = fleet->printers[static_cast<std::size_t>(k - 1)];
        SCOPED_TRACE(printer.address);
        EXPECT_EQ(printer.address, (block + QString::number(k)).toStdString());
        EXPECT_EQ(printer.port, "9100");
        const ConfigReplyRead read = ReadConfigReply(ask(printer, kQuery));
        ASSERT_EQ(read.items.size(), 17u);
        EXPECT_EQ(read.serial, printer.serial);
        EXPECT_EQ(read.address, printer.address);
        ASSERT_TRUE(read.list) << read.model;
        serials.insert(read.serial);
    }
    // A set drops duplicates, so 16 entries mean that no two printers gave the same serial.
    EXPECT_EQ(serials.size(), 16u);
}

TEST(VPrinterFleet, AFaultOnSomeIndexesAffectsExactlyThoseAndHoldsUpNoOther) {
    // Port 0 gives the printers free ports, so no block has to be searched for. The first fault
    // names printers 2, 5 and 6, the second only printer 8.
    Fleet fleet({"--fleet", "8", "--port", "0", "--fault", "close-mid-reply@2,5-6", "--fault",
                 "trickle:600000@8"});
    ASSERT_TRUE(fleet.ready());
    ASSERT_EQ(fleet.printers.size(), 8u);
    // Printer 8 takes ten minutes for each byte; the others answer meanwhile.
    int trickling = connectTo(fleet.printers[7]);
    ASSERT_GE(trickling, 0);
    // The slow printer gets its query before the others are asked, so its reply is pending during
    // the whole loop.
    ASSERT_TRUE(writeAll(trickling, kQuery));
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const std::string reply = ask(fleet.printers[static_cast<std::size_t>(k - 1)], kQuery);
        const bool cut = k == 2 || k == 5 || k == 6;
        // A cut reply still has its beginning. Checking the start for the faulty printers too
        // tells a reply broken off midway from no reply at all.
        EXPECT_TRUE(reply.starts_with("^S4;")) << reply;
        EXPECT_EQ(reply.ends_with(kReplyEnd), !cut) << reply;
    }
    // Not one byte has come from printer 8 by now, so the seven replies above did not wait for it.
    EXPECT_EQ(readExactly(trickling, 1, 0), "");
    ::close(trickling);
}

TEST(VPrinterFleet, EachPrinterKeepsItsOwnSetupLogAndPictures) {
    QTemporaryDir directory;
    const QString log = directory.path() + "/bytes";
    const QString labels = directory.path() + "/labels";
    Fleet fleet({"--fleet", "3", "--port", "0", "--log", log, "--labels", labels});
    ASSERT_TRUE(fleet.ready());
    ASSERT_EQ(fleet.printers.size(), 3u);
    // Sends the commands and the query on one connection, so the reply already reflects them. The
    // result is darkness, a space and width, such as "3 77".
    auto setup = [&fleet](int k, const std::string &bytes) {
        const ConfigReplyRead read =
            ReadConfigReply(ask(fleet.printers[static_cast<std::size_t>(k - 1)], bytes + kQuery));
        return read.fieldText(SetupField::Darkness) + " " + read.fieldText(SetupField::LabelWidth);
    };
    // Each left the factory with its own darkness and width.
    EXPECT_EQ(setup(1, ""), "8 60");
    // Printer 2 is changed between two looks at printer 1, whose values must stay at "8 60".
    EXPECT_EQ(setup(2, line("^W77") + line("^H3")), "3 77");
    EXPECT_EQ(setup(1, ""), "8 60");
    EXPECT_EQ(setup(3, ""), "10 80");
    // ^Z brings back the factory values of printer 2 itself, 9 and 70, not those of printer 1.
    EXPECT_EQ(setup(2, line("^Z")), "9 70");

    // The label goes to printer 3 without a query, so nothing is read back here; the announcement
    // on standard output shows that it was printed.
    int fd = connectTo(fleet.printers[2]);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(writeAll(fd, label(line("DF0,0,8,8"))));
    ::close(fd);
    std::string announced = fleet.nextLine();
    // Other output lines are skipped. An empty line means that none came in time and ends the
    // loop, and the comparison below then fails.
    while (!announced.empty() && !announced.starts_with("label: "))
        announced = fleet.nextLine();
    const std::string third = fleet.printers[2].serial;
    EXPECT_EQ(announced, "label: " + (labels + "/").toStdString() + third + "/label-0001.png");

    // The path given to --log is only a stem: each printer's file adds a dot and its serial.
    auto logged = [&log](const std::string &serial) {
        std::ifstream file(log.toStdString() + "." + serial, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // The expected logs repeat the calls above in order, so another setup() call in this test must
    // be added here too. Printer 1 was asked twice and sent no commands.
    EXPECT_EQ(logged(fleet.printers[0].serial), kQuery + kQuery);
    EXPECT_EQ(logged(fleet.printers[1].serial),
              line("^W77") + line("^H3") + kQuery + line("^Z") + kQuery);
    // Printer 3 was asked once before its label came on a second connection; both connections end
    // up in the same file.
    EXPECT_EQ(logged(third), kQuery + label(line("DF0,0,8,8")));
}

TEST(VPrinterFleet, RefusesBadFleetOptionsWithTheirReason) {
    struct Case {
        QStringList arguments;
        // Only a part of the expected message, looked up anywhere in standard error.
        const char *message;
    };
    const Case cases[] = {
        {{"--fleet", "0"}, "--fleet needs a number of printers from 1 to 4096"},
        {{"--fleet", "4097"}, "--fleet needs a number of printers from 1 to 4096"},
        {{"--fleet-address", "127.0.0.5"}, "--fleet-address needs --fleet"},
        {{"--fleet", "2", "--fleet-address", "10.0.0.1"}, "needs a loopback address"},
        {{"--fleet", "3", "--fleet-address", "127.255.255.253"}, "runs past 127.255.255.254"},
        {{"--fault", "silent@1"}, "--fault MODE@INDEXES needs --fleet"},
        {{"--fleet", "3", "--fault", "silent@4"},
         "--fault silent@4: the fleet has printers 1 to 3"},
        {{"--fleet", "3", "--fault", "silent@2-1"}, "INDEXES are printer numbers"},
        {{"--fleet", "3", "--fault", "silent@"}, "INDEXES are printer numbers"},
        {{"--fleet", "3", "--serial", "../x"}, "--serial of a fleet may hold only"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess program;
        program.start(VPRINTER_PATH, c.arguments);
        ASSERT_TRUE(program.waitForFinished(kWaitMs));
        // Refused options end the program with 2; an address it cannot listen on ends it with 1,
        // as the next test expects.
        EXPECT_EQ(program.exitCode(), 2);
        const std::string errors = program.readAllStandardError().toStdString();
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

TEST(VPrinterFleet, AnAddressAlreadyTakenIsNamedAndEndsTheProgram) {
    // The second address of a block, held here on a port the system picks.
    const QString block = randomBlock();
    // The port in the zeroed address is 0, so bind() picks a free one, and getsockname() below
    // reads which.
    int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, (block + "2").toStdString().c_str(), &address.sin_addr);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // The socket must listen before the fleet starts, so that the address and port are really in
    // use.
    ASSERT_EQ(::listen(holder, 1), 0);
    socklen_t size = sizeof address;
    ::getsockname(holder, reinterpret_cast<sockaddr *>(&address), &size);
    const QString port = QString::number(ntohs(address.sin_port));

    // The fleet wants the addresses ending in 1, 2 and 3 on that port. The first is not held here,
    // so the failure comes at the second printer.
    Fleet fleet({"--fleet", "3", "--fleet-address", block + "1", "--port", port});
    EXPECT_FALSE(fleet.ready());
    EXPECT_TRUE(fleet.printers.empty()) << "nothing is announced before all listen";
    // Waits for the program to end, so the whole message has been written before it is searched.
    const std::string errors = fleet.errors();
    EXPECT_EQ(fleet.exitCode(), 1);
    EXPECT_NE(errors.find("cannot listen on " + (block + "2:" + port).toStdString()),
              std::string::npos)
        << errors;
    ::close(holder);
}

} // namespace
} // namespace vprinter_test
