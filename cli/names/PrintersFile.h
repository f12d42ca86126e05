// A printers file: one printer or range a line, "#" to the end of a line a comment, blank lines
// and the blanks around a name left out; "-" is standard input. A UTF-8 byte-order mark at its
// start, as some editors write, is skipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ListedPrinter {
    std::string text;
    int line = 0;
};

// Nothing, with why in error, when the file cannot be read.
std::optional<std::vector<ListedPrinter>> readPrinterList(const std::string &path,
                                                          std::string &error);
