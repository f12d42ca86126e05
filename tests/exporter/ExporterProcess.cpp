#include "ExporterProcess.h"

#include "MetricsText.h"
#include "TestIo.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace exporter_test {
namespace {

constexpr int kStartMs = 30000;
// A poll waits at most the library's limits for each printer; a loaded machine is slower still.
constexpr int kEndMs = cli_test::kHeadroom * cli_test::libraryWaitMs(cli_test::kPatient);

} // namespace

ExporterProcess::ExporterProcess(const std::vector<std::string> &arguments,
                                 const cli_test::Timing &timing) {
    QStringList environment;
    for (const std::string &entry : cli_test::libraryEnvironment(timing))
        environment.append(QString::fromStdString(entry));
    m_process.setEnvironment(environment);
    QStringList list;
    for (const std::string &argument : arguments)
        list.append(QString::fromStdString(argument));
    m_process.setReadChannel(QProcess::StandardError);
    m_process.start(EXPORTER_PATH, list);
    const std::string marker = "metrics at http://";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    while (m_address.empty() && std::chrono::steady_clock::now() < deadline) {
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(100)) {
            if (m_process.state() == QProcess::NotRunning)
                break;
            continue;
        }
        const std::string line = m_process.readLine().toStdString();
        m_errors += line;
        if (const std::size_t at = line.find(marker); at != std::string::npos)
            m_address = line.substr(at + marker.size(), line.find("/metrics") - at - marker.size());
    }
}

ExporterProcess::~ExporterProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

std::string ExporterProcess::get(const std::string &path) const {
    const int connection =
        pelcom_test::connectToLoopback(m_address.substr(m_address.rfind(':') + 1));
    if (connection < 0)
        return {};
    pelcom_test::writeAll(connection,
                          "GET " + path + " HTTP/1.0\r\nHost: " + m_address + "\r\n\r\n");
    const std::string response = pelcom_test::readUntilClosed(connection, kStartMs);
    ::close(connection);
    const std::size_t body = response.find("\r\n\r\n");
    return body == std::string::npos ? std::string() : response.substr(body + 4);
}

void ExporterProcess::signal(int number) {
    ::kill(static_cast<pid_t>(m_process.processId()), number);
}

int ExporterProcess::waitForEnd() {
    if (!m_process.waitForFinished(kEndMs))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

std::string ExporterProcess::errors() {
    return m_errors + m_process.readAllStandardError().toStdString();
}

std::string scrapeAfterPolls(const ExporterProcess &exporter, int polls) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndMs);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string text = exporter.get();
        const std::optional<double> done =
            valueOf(parseMetrics(text), "tarnwick_exporter_polls_total");
        if (done && *done >= polls)
            return text;
        // The poll ends when its slowest printer does; there is no sooner word of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

} // namespace exporter_test
