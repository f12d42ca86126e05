// The text a box of the window shows of outside bytes (a command file, a reply, a web page):
// the shown pieces in the code page, each cut line marked with its size.
#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

QString BoxText(std::string_view start, std::uint64_t totalSize);
