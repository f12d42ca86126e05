// "-" is standard input wherever the command line reads a file: configurations and printer
// lists. It can be read once, so two files named "-" in one run is bad usage.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>

bool isStandardInput(const std::string &path);
// The file's name for messages: "standard input" for "-".
std::string inputName(const std::string &path);

// Standard input claimed for one file of the run, read byte for byte from now on; false, with
// why in error, when another file already took it.
bool takeStandardInput(std::string &error);

// The file's bytes, or nothing with why in error, which starts with its name. With a limit, no
// more than limit + 1 bytes are read, so that a caller can tell a file that is too large.
std::optional<QByteArray> readInput(const std::string &path, std::string &error,
                                    std::optional<qint64> limit = std::nullopt);
