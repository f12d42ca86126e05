/*
 * Appends a time-stamped line to a log file, first moving aside a file that the line would
 * overfill. One lock covers the time stamp, the size check, the rename and the write.
 */
#include "system/FailureLog.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <mutex>
#include <sstream>

namespace pelcom {
namespace {

std::string localTimeNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::ostringstream text;
    text << std::put_time(std::localtime(&now), "%Y-%m-%d %H:%M:%S");
    return text.str();
}

} // namespace

void appendToLog(const std::filesystem::path &file, const std::string &line,
                 std::uintmax_t maxBytes) {
    // Connections of several threads may fail at once; std::localtime shares its result too.
    static std::mutex writing;
    std::lock_guard lock(writing);
    const std::string entry = localTimeNow() + " " + line + "\n";
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A missing file sets error and skips the rename. With a limit of 65536, a file of 65500 bytes
    // and an entry of 50 is renamed.
    if (!error && size + entry.size() > maxBytes) {
        std::filesystem::path older = file;
        older += ".1";
        std::filesystem::rename(file, older, error);
    }
    // Creates the file after a rename; if the rename failed, the old file keeps growing.
    std::ofstream(file, std::ios::binary | std::ios::app) << entry;
}

} // namespace pelcom
