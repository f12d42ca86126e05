// A record of every byte that went to a printer and came back, for bug reports: each chunk
// with its time, its direction and the connection, as text and as hex. Recording never
// changes what is sent.
#pragma once

#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

class Transcript {
  public:
    enum class Direction { Sent, Received };

    // Appended to, so that a transcript of an earlier run is kept; each run begins with a line
    // of its own. Nothing is recorded when the file cannot be written; opened() tells.
    explicit Transcript(const std::string &path);
    bool opened() const { return m_file.is_open(); }

    void record(const std::string &connection, Direction direction, std::string_view bytes);
    void note(const std::string &connection, const std::string &event);

  private:
    std::mutex m_writing; // connections of several printers share one transcript
    std::ofstream m_file;
};

// Printable ASCII as it is, everything else escaped (\r, \n, \t, \xHH).
std::string escapedBytes(std::string_view bytes);
