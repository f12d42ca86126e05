// "did you mean ...?" for a command or preset name typed wrongly.
#pragma once

#include <string>
#include <vector>

// The name nearest typed within a slip of the keyboard (a letter wrong, missing, added, or two
// swapped; two such slips in a longer word), else the one name typed begins with; empty when
// none fits or two fit equally well.
std::string closestName(const std::string &typed, const std::vector<std::string> &names);
