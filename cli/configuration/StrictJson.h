// The JSON checks Qt's reader leaves out: it keeps the last of a key given twice without a
// word, and says where a text stops being JSON only as a byte offset.
#pragma once

#include <optional>
#include <string>

// Nothing when text is JSON that gives no key twice in one object; else what is wrong: where it
// stops being JSON, by line and column, or the key given twice with the keys around it
// ("setup.darkness").
std::optional<std::string> strictJsonProblem(const std::string &text);
