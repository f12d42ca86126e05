// Runs the built tarnwick-exporter for a test: started, scraped over loopback, and stopped.
#pragma once

#include "TarnwickProgram.h"

#include <QProcess>

#include <string>
#include <vector>

namespace exporter_test {

class ExporterProcess {
  public:
    // Starts it and waits (bounded) for the line that names where it serves.
    ExporterProcess(const std::vector<std::string> &arguments, const cli_test::Timing &timing);
    ~ExporterProcess();
    ExporterProcess(const ExporterProcess &) = delete;
    ExporterProcess &operator=(const ExporterProcess &) = delete;

    // "127.0.0.1:PORT"; empty when it did not say where it serves.
    const std::string &address() const { return m_address; }
    // The body of a GET, empty when there was no answer.
    std::string get(const std::string &path = "/metrics") const;
    void signal(int number);
    // Waits, bounded, for the end: its exit status, -1 when it did not end or a signal ended it.
    int waitForEnd();
    int stop(int number) {
        signal(number);
        return waitForEnd();
    }
    std::string errors();

  private:
    QProcess m_process;
    std::string m_address;
    std::string m_errors;
};

// The scrape of the metrics once the poll count has reached polls; empty when it did not in
// time.
std::string scrapeAfterPolls(const ExporterProcess &exporter, int polls);

} // namespace exporter_test
