// Runs the virtual printer as a fleet for a test: every printer's address, port and serial as it
// announced them, and the program stopped again at the end.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace pelcom_test {

struct Announced {
    std::string address;
    std::string port;
    std::string serial;
};

class Fleet {
  public:
    // Starts the program with the arguments and reads its announcements, bounded.
    explicit Fleet(const QStringList &arguments);
    ~Fleet();
    Fleet(const Fleet &) = delete;
    Fleet &operator=(const Fleet &) = delete;

    bool ready() const { return m_ready; }
    // Standard error and the exit status of a program that has ended.
    std::string errors();
    int exitCode();
    // The next line of standard output, without its end; empty when none comes in time.
    std::string nextLine();

    std::vector<Announced> printers;

  private:
    QProcess m_process;
    bool m_ready = false;
};

// "127.A.B.": a /24 of loopback addresses that this run alone is likely to use; 127.0.x is left
// to others.
QString randomBlock();

// A fleet at port 9100 on a block of its own (block gets "127.A.B."): another run of the suite
// may hold the port on the same block, so another block is tried. Null when none was free.
std::unique_ptr<Fleet> fleetOnFreeBlock(const QStringList &arguments, QString &block);

} // namespace pelcom_test
