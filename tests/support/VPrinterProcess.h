// Runs the vprinter program for one test and stops it again.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace pelcom_test {

class VPrinterProcess {
  public:
    // Starts the program with the arguments and waits (bounded) for its announcement.
    explicit VPrinterProcess(const std::vector<std::string> &arguments);
    ~VPrinterProcess();
    VPrinterProcess(const VPrinterProcess &) = delete;
    VPrinterProcess &operator=(const VPrinterProcess &) = delete;

    // The first line it printed, and the port taken from it; empty when it did not announce.
    const std::string &announcement() const { return announcement_; }
    const std::string &port() const { return port_; }

    // The path of the next label picture it announces ("label: <path>", printed once the file is
    // complete); empty when none is announced within timeoutMs.
    std::string nextLabel(int timeoutMs = 30000);

    // Stops the program and returns everything it wrote to standard error.
    std::string stopAndTakeErrors();

  private:
    void stop();

    pid_t pid_ = -1;
    int output_ = -1;
    int errors_ = -1; // an unnamed file that takes its standard error
    std::string announcement_;
    std::string port_;
};

} // namespace pelcom_test
