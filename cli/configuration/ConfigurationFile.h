// Configuration files: JSON that people can read and compare, with a format version, the setup
// in the label page's units and the printer's identity and time of reading as information.
#pragma once

#include "configuration/Configuration.h"

#include <QJsonObject>

#include <functional>
#include <optional>
#include <string>

inline constexpr const char *kConfigurationFormat = "tarnwick-printer-configuration";
inline constexpr int kConfigurationVersion = 1;

QJsonObject configurationJson(const Configuration &configuration);

// A field the file does not give, or gives as null, is left out. Refuses unknown, malformed and
// out-of-range fields, but takes a value beyond its range that the file says its printer
// reported; error names the field and what is wrong with it.
std::optional<Configuration> configurationFromJson(const QJsonObject &json, std::string &error);

// The file's bytes, indented, ending in a line end.
std::string configurationFileText(const Configuration &configuration);

// Nothing when the file cannot be read or is no configuration; error then starts with the
// file's name. "-" reads standard input.
std::optional<Configuration> loadConfigurationFile(const std::string &path, std::string &error);
// False, with error, when the file cannot be written; a file in its place is replaced whole.
bool saveConfigurationFile(const std::string &path, const Configuration &configuration,
                           std::string &error);
// Saves under the first name that no file in the folder has yet, never replacing one: the name
// of each attempt, counted from 0, comes from nameFor. The path taken, or nothing with error.
std::optional<std::string>
saveNewConfigurationFile(const std::string &folder,
                         const std::function<std::string(int attempt)> &nameFor,
                         const Configuration &configuration, std::string &error);
