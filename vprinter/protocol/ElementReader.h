// Reads the label element commands into elements, and the commands that store a graphic and
// place a stored one.
#pragma once

#include "label/Label.h"
#include "protocol/CommandStream.h"

#include <optional>
#include <string>

namespace vprinter {

// Numbers beyond this are taken as malformed: no label is that many dots across.
constexpr int kMaxNumber = 100000;
// Printer fonts magnify at most this many times each way.
constexpr int kMaxMagnification = 10;

// True for the commands that are label elements (text, symbols, graphics, shapes, "Y").
bool isElementCommand(std::string_view head);

// The element, or nullopt with the reason in error. "Y" is read by readPlacement: what it places
// is found in the printer's store.
std::optional<Element> readElement(const Command &command, std::string &error);

// A "Y" command: where a stored graphic goes, and its name, which is the rest of the command,
// commas and all.
struct GraphicPlacement {
    int x = 0, y = 0;
    std::string name;
};

// nullopt when the command is malformed.
std::optional<GraphicPlacement> readPlacement(std::string_view head);

// A GS command: the name and the bitmap, or nullopt with the reason in error.
std::optional<std::pair<std::string, Bitmap>> readStoredGraphic(const Command &command,
                                                                std::string &error);

} // namespace vprinter
