#include "commands/StandardInputSend.h"

#include "CommandFile.h"
#include "console/StandardInput.h"

#include <cstdio>
#include <stdexcept>

StandardInputSend::StandardInputSend() {
    std::string taken;
    if (!takeStandardInput(taken))
        throw std::runtime_error(taken);
    if (!m_input.open(stdin, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw std::runtime_error("standard input cannot be read: " +
                                 m_input.errorString().toStdString());
    readNext();
}

void StandardInputSend::readNext() {
    m_block.resize(kSendBlockSize);
    const qint64 count = m_input.read(m_block.data(), kSendBlockSize);
    if (count < 0)
        throw std::runtime_error("standard input cannot be read: " +
                                 m_input.errorString().toStdString());
    m_block.resize(count);
}

void StandardInputSend::sendAll(const std::function<bool(std::string_view)> &send) {
    while (!m_block.isEmpty()) {
        if (!send(viewOf(m_block)))
            throw std::runtime_error("the printer did not take it");
        readNext();
    }
}
