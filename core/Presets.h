// The terminal's preset list, by item index: each command's text, its caption (UTF-8), which the
// form's design shows, and a short ASCII name the command line also takes, since a caption is
// awkward to type in a script.
#pragma once

#include <string>

// "NULL" for an index outside the table, as sent when no item is selected.
std::string PresetCommand(int index);

// 0 <= index < PresetCount().
std::string PresetCaption(int index);
std::string PresetName(int index);

int PresetCount();
