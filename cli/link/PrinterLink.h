// One printer reached through the library's connection objects, with the library's own time
// limits from the environment: what the window does through the library's one current
// connection, for any number of printers at once.
#pragma once

#include "link/Transcript.h"
#include "names/PrinterName.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pelcom {
class Connection;
}

class PrinterLink {
  public:
    // Null, with why in error, when the printer cannot be reached; the library writes the
    // system's reason to standard error.
    // Quiet: the library reports no open that fails, as a scan wants.
    enum class Reports { Library, Quiet };
    static std::unique_ptr<PrinterLink> open(const PrinterName &name, Transcript *transcript,
                                             std::string &error,
                                             Reports reports = Reports::Library);
    ~PrinterLink();
    PrinterLink(const PrinterLink &) = delete;
    PrinterLink &operator=(const PrinterLink &) = delete;

    // A command as the library's sendcommand sends it: its bytes and CR LF.
    bool sendCommand(const std::string &command);
    bool sendBytes(std::string_view bytes);
    // The reply as the window reads it: chunk by chunk until one comes back empty.
    std::string receiveReply();
    // Why the last reply may have been cut short: the printer ended the connection, the reply
    // limit passed, or the chunks ran out before it went quiet. Nothing when it went quiet.
    std::optional<std::string> replyCutShort() const { return m_replyCut; }
    // Lets the printer take everything sent; false when it did not.
    bool close();

    // Why the last send or close failed, in the window's words.
    std::string failure() const;

  private:
    PrinterLink(std::unique_ptr<pelcom::Connection> connection, std::string label,
                Transcript *transcript);

    std::unique_ptr<pelcom::Connection> m_connection;
    std::string m_label;
    Transcript *m_transcript;
    int m_error = 0;
    std::optional<std::string> m_replyCut;
};
