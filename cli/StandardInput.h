// "-" is standard input wherever the command line reads a file: configurations and printer
// lists. It can be read once, so two files named "-" in one run is bad usage.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>

bool isStandardInput(const std::string &path);
// The file's name for messages: "standard input" for "-".
std::string inputName(const std::string &path);

// The file's bytes, or nothing with why in error, which starts with its name. With a limit, no
// more than limit + 1 bytes are read, so that a caller can tell a file that is too large.
std::optional<QByteArray> readInput(const std::string &path, std::string &error,
                                    std::optional<qint64> limit = std::nullopt);
