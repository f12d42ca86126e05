// Command texts of the terminal's preset list, by item index. The captions live in the form.
#pragma once

#include <string>

// "NULL" for an index outside the table, as sent when no item is selected.
std::string PresetCommand(int index);

int PresetCount();
