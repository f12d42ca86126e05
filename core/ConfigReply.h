// The one reader of the printer's configuration reply: everything the configuration read
// takes from it, in the order the label page receives it. Bytes stay in the ANSI code page.
#pragma once

#include "ModelLists.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The label-page fields the setup record fills, in the order they are written.
enum class SetupField {
    PaperType,   // item of the paper-type box
    PrintMethod, // item of the print-method box
    LabelHeight,
    LabelWidth,
    GapFeed,
    GapOut,
    Speed,
    Darkness,
    Rewind,
};

struct SetupFieldValue {
    SetupField field;
    int item = 0;     // PaperType, PrintMethod
    std::string text; // the others
};

enum OffsetKey { HorizontalOffset, VerticalOffset, RightOffset, StartOffset };

struct ConfigReplyRead {
    // The printer's identity
    std::string description; // the model line
    std::string model;
    std::string serial;
    int32_t dotsPerMm = 0;
    std::optional<ModelList> list; // the model list that matched

    std::array<int32_t, 4> offsetDots{}; // by OffsetKey
    // The texts the offsets are read from; empty where the reply has no such line.
    std::array<std::string, 4> offsetTexts;
    std::string address;

    // The setup record's items; their count is what the status line reports.
    std::vector<std::string> items;
    // What the setup record gives the label page, in writing order; empty unless the record
    // has its 17 items. A paper item of too few elements ends the list where the read stops.
    std::vector<SetupFieldValue> setupFields;
    // "List index out of bounds (n)" when the read stops there, after writing setupFields.
    std::optional<std::string> stopError;

    // The text the read gives a field; empty when it does not reach that field.
    std::string fieldText(SetupField field) const;
};

ConfigReplyRead ReadConfigReply(const std::string &reply);

// The query whose answer ReadConfigReply reads.
inline constexpr const char *kConfigurationQuery = "^XSET,NETCONFIG\r\n^XGET,CONFIG";

// Paper-type codes by item of the paper-type box, and print-method commands by item of the
// print-method box: what the setup record reports and the setup sends.
inline constexpr const char *kPaperTypeCodes[] = {"^Q1", "^Q2", "^Q3"};
inline constexpr const char *kPrintMethodCommands[] = {"^AT", "^AD"};
