/*
 * Words the failure lines, one function for each kind of failure, and keeps the per-thread count
 * that silences reports. The functions only return text; writing it out is left to
 * reportOpenFailure, which asks openFailuresQuiet first.
 */
#include "system/OpenFailure.h"

namespace pelcom {
namespace {

constexpr const char *kPrefix = "Pelcom32: ";

// A count rather than a flag, so that when objects nest, the end of the inner one does not switch
// reports back on.
thread_local int t_quietOpenFailures = 0;

} // namespace

QuietOpenFailures::QuietOpenFailures() {
    ++t_quietOpenFailures;
}

QuietOpenFailures::~QuietOpenFailures() {
    --t_quietOpenFailures;
}

bool openFailuresQuiet() {
    return t_quietOpenFailures > 0;
}

std::string deviceFailureLine(const std::string &path, int error, const std::string &accessGroup) {
    // The parentheses make a std::string first; kPrefix and a literal are both plain pointers and
    // could not be added.
    std::string line = kPrefix + ("cannot open " + path) + ": " + systemErrorText(error);
    if (isPermissionError(error) && !accessGroup.empty())
        line += " (the device is for members of the group " + accessGroup + ")";
    return line;
}

std::string serialSetupFailureLine(const std::string &path, int error) {
    return kPrefix + ("cannot set up the serial line " + path) + ": " + systemErrorText(error);
}

std::string addressFailureLine(const std::string &host, const std::string &port,
                               const std::string &reason) {
    // A colon in the host means an IPv6 address: host ::1 and port 9100 are shown as [::1]:9100.
    std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return kPrefix + ("cannot connect to " + shownHost + ":" + port) + ": " + reason;
}

std::string queueFailureLine(const std::string &queue, const std::string &reason) {
    return kPrefix + ("cannot start a job on the print queue " + queue) + ": " + reason;
}

std::string queueJobFailureLine(const std::string &queue, const std::string &reason) {
    return kPrefix + ("the print queue " + queue + " did not take the job") + ": " + reason;
}

std::string portFailureLine(const std::string &port, const std::string &reason) {
    return kPrefix + ("cannot open " + port) + ": " + reason;
}

} // namespace pelcom
