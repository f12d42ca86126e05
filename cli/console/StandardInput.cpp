#include "console/StandardInput.h"

#include "console/Console.h"

#include <QFile>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<bool> g_standardInputTaken{false};

} // namespace

bool isStandardInput(const std::string &path) {
    return path == "-";
}

std::string inputName(const std::string &path) {
    return isStandardInput(path) ? "standard input" : path;
}

bool takeStandardInput(std::string &error) {
    // What a second reader found would be what the first left: nothing.
    if (g_standardInputTaken.exchange(true)) {
        error = "standard input: already read for another file; \"-\" names one file a run";
        return false;
    }
    readStandardInputAsBytes();
    return true;
}

std::optional<QByteArray> readInput(const std::string &path, std::string &error,
                                    std::optional<qint64> limit) {
    QFile file;
    bool opened = false;
    if (isStandardInput(path)) {
        if (!takeStandardInput(error))
            return std::nullopt;
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(QString::fromStdString(path));
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        error = inputName(path) + ": " + file.errorString().toStdString();
        return std::nullopt;
    }
    QByteArray bytes = limit ? file.read(*limit + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = inputName(path) + ": " + file.errorString().toStdString();
        return std::nullopt;
    }
    return bytes;
}
