// The terminal's preset list, by item index: each command's text and its caption (UTF-8), which
// the form's design shows and the command line takes as the command's name.
#pragma once

#include <string>

// "NULL" for an index outside the table, as sent when no item is selected.
std::string PresetCommand(int index);

// 0 <= index < PresetCount().
std::string PresetCaption(int index);

int PresetCount();
