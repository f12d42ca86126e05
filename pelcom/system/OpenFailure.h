// Why an open failed, or a print queue lost a job, as one line on standard error: the window
// keeps quiet about it, and a program started from the desktop's menu has its standard error in
// the user's journal.
#pragma once

#include <string>

namespace pelcom {

// An error number of the system (errno on Linux; GetLastError or WSAGetLastError on Windows)
// in the system's own words.
std::string systemErrorText(int error);
bool isPermissionError(int error);

// "Pelcom32: cannot open PATH: REASON", and for a permission error the group that may use the
// device when one is given.
std::string deviceFailureLine(const std::string &path, int error, const std::string &accessGroup);

std::string serialSetupFailureLine(const std::string &path, int error);

// host:port, an IPv6 address in brackets.
std::string addressFailureLine(const std::string &host, const std::string &port,
                               const std::string &reason);

std::string queueFailureLine(const std::string &queue, const std::string &reason);

// A job whose end the queue did not take: what was sent is lost.
std::string queueJobFailureLine(const std::string &queue, const std::string &reason);

// A port that leads nowhere on this machine: no such port, no device, a malformed override.
std::string portFailureLine(const std::string &port, const std::string &reason);

// For a permission error on a character device (printer, serial line), the name of the group
// its mode lets read and write it; empty otherwise, and always on Windows.
std::string deviceAccessGroup(const std::string &path, int error);

// While one lives on a thread, the open failures of that thread are not reported: a scan of a
// network expects most addresses to refuse.
class QuietOpenFailures {
  public:
    QuietOpenFailures();
    ~QuietOpenFailures();
    QuietOpenFailures(const QuietOpenFailures &) = delete;
    QuietOpenFailures &operator=(const QuietOpenFailures &) = delete;
};
bool openFailuresQuiet();

// Writes the line and a newline in one piece, so lines of two threads never interleave; on
// Windows also to %LOCALAPPDATA%\Tarnwick\Pelcom32.log, where a program started from the
// Start menu keeps it.
void reportOpenFailure(const std::string &line);

} // namespace pelcom
