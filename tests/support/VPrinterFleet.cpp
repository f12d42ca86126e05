/*
 * Runs the vprinter program as a child process and turns its announcement lines into a list a test
 * can connect to. The constructor reads standard output through nextLine() until the ready line
 * sets m_ready, or until an empty line ends the attempt. Later nextLine() calls go on from where
 * the constructor stopped. errors() and exitCode() wait for the program to end by itself, while
 * the destructor kills it.
 */
#include "VPrinterFleet.h"

#include <chrono>
#include <random>

namespace pelcom_test {
namespace {

constexpr int kWaitMs = 10000;

} // namespace

Fleet::Fleet(const QStringList &arguments) {
    m_process.start(VPRINTER_PATH, arguments);
    const QString ready = QStringLiteral("vprinter fleet ready ");
    for (std::string line = nextLine(); !line.empty(); line = nextLine()) {
        if (QString::fromStdString(line).startsWith(ready)) {
            m_ready = true;
            return;
        }
        const std::string prefix = "vprinter listening on ";
        const std::size_t colon = line.find(':');
        const std::size_t serial = line.find(" serial ");
        if (!line.starts_with(prefix) || colon == std::string::npos || serial == std::string::npos)
            continue;
        printers.push_back({line.substr(prefix.size(), colon - prefix.size()),
                            line.substr(colon + 1, serial - colon - 1), line.substr(serial + 8)});
    }
}

Fleet::~Fleet() {
    m_process.kill();
    m_process.waitForFinished();
}

std::string Fleet::errors() {
    m_process.waitForFinished(kWaitMs);
    return m_process.readAllStandardError().toStdString();
}

int Fleet::exitCode() {
    m_process.waitForFinished(kWaitMs);
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

std::string Fleet::nextLine() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!m_process.canReadLine()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The wait is only what is left of the one deadline, so output that trickles in without a
        // line end cannot stretch it.
        if (left.count() <= 0 || !m_process.waitForReadyRead(static_cast<int>(left.count())))
            return {};
    }
    return m_process.readLine().trimmed().toStdString();
}

QString randomBlock() {
    std::random_device seed;
    std::uniform_int_distribution<int> second(1, 254), third(0, 255);
    return QStringLiteral("127.%1.%2.").arg(second(seed)).arg(third(seed));
}

std::unique_ptr<Fleet> fleetOnFreeBlock(const QStringList &arguments, QString &block) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        block = randomBlock();
        auto fleet =
            std::make_unique<Fleet>(arguments + QStringList{"--fleet-address", block + "1"});
        if (fleet->ready())
            return fleet;
    }
    return nullptr;
}

} // namespace pelcom_test
