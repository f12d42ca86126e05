// Standard input sent as a command file is: whole, byte for byte, a block at a time. A pipe has
// no size or time to check, and can be read only once.
#pragma once

#include <QByteArray>
#include <QFile>

#include <functional>
#include <string_view>

class StandardInputSend {
  public:
    // Reads the first block before any printer is reached, so a producer that has not started
    // writing does not hold a connection open; throws std::runtime_error when it cannot be read.
    StandardInputSend();

    // Hands every block to send in turn, until the input ends; throws when a send fails or the
    // input cannot be read.
    void sendAll(const std::function<bool(std::string_view)> &send);

  private:
    void readNext();

    QFile m_input;
    QByteArray m_block;
};
