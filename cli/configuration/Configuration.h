// A printer's label setup as the label page shows it, field by field: read from a printer's
// configuration reply, kept in configuration files, compared, and turned back into the setup
// commands the page sends.
#pragma once

#include "ConfigReply.h"
#include "SetupCommands.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class FieldKind {
    Tenths,  // a decimal with one decimal, kept in tenths: 50.0 mm is 500
    Integer, // a whole number
    Choice,  // one of the field's named choices, kept as its index
};

// The fields in the order the page lists them.
enum class Field {
    PaperType,
    PrintMethod,
    LabelHeight,
    LabelWidth,
    Gap,
    Extra,
    Darkness,
    Speed,
    PageCount,
    CopyCount,
    HorizontalOffset,
    VerticalOffset,
    RightOffset,
    StartOffset,
    StopPosition,
};
inline constexpr std::size_t kFieldCount = 15;

struct FieldRule {
    Field field;
    const char *name;  // in files and on the command line
    const char *label; // for people
    const char *unit;  // "" when the value has none
    FieldKind kind;
    int64_t minimum; // in the kept form (tenths, whole numbers or choice indexes)
    int64_t maximum;
    std::span<const char *const> choices;
};

const std::array<FieldRule, kFieldCount> &fieldRules();
const FieldRule &ruleOf(Field field);
std::optional<Field> fieldNamed(const std::string &name);
// Within the range that catches typing errors in files people write.
bool withinRange(Field field, int64_t value);

// "50.0 mm", "8", "gap".
std::string shownValue(Field field, int64_t value);
// For files: tenths as a decimal number, integers as they are, choices by name.
double fileNumber(Field field, int64_t value);

// What the printer says of itself; information only, never written back. A text the printer
// did not give is empty.
struct ReportedIdentity {
    std::string description;
    std::string model;
    std::string serial;
    std::string address;
    int32_t resolutionDpi = 0;
    std::string readAt; // ISO 8601, UTC
};

inline constexpr std::size_t kOffsetCount = 4;
// Sent in the printer's dots, in the order of the reply's offset lines.
inline constexpr Field kOffsetFields[kOffsetCount] = {
    Field::HorizontalOffset, Field::VerticalOffset, Field::RightOffset, Field::StartOffset};

struct Configuration {
    // Nothing where the printer did not report the field, or the file does not give it.
    std::array<std::optional<int64_t>, kFieldCount> values{};
    ReportedIdentity identity;
    // The offsets in dots as a printer reported them, in the order of kOffsetFields; one
    // decimal of a millimetre can miss a dot, so these go back when the value is the same.
    // Files keep them beside the tenths, so that a backup puts back the very dots.
    std::array<std::optional<int32_t>, kOffsetCount> offsetDots{};

    std::optional<int64_t> operator[](Field field) const {
        return values[static_cast<std::size_t>(field)];
    }
    std::optional<int64_t> &operator[](Field field) {
        return values[static_cast<std::size_t>(field)];
    }
    // The printer dots in a millimetre at the resolution given; 0 when none is.
    int32_t dotsPerMm() const;
};

// "the printer's answer was incomplete (why)"
std::string incompleteAnswer(const std::string &why);

// The configuration as the label page would show it after a read, each value the reply does
// not give left out; nothing when the answer is incomplete (it ends inside a line, its setup
// record lacks items), with why in the error.
std::optional<Configuration> configurationFromReply(const std::string &reply, std::string &error);

// Whether a printer holds a value for one of its fields: the same value, or, for an offset,
// the dots the value is sent as at the printer's resolution, which whole dots may show as
// another tenth. Apply and diff both decide by this.
bool holdsValue(const Configuration &printer, Field field, int64_t value);
// An offset's dots as a value is sent at a resolution: truncated toward zero, as the page does.
int32_t offsetDotsFor(int64_t tenths, int32_t dotsPerMm);

// The commands that put fields of a configuration on a printer, in the page's order.
struct SetupPlan {
    std::vector<std::string> commands;
    // The fields asked for whose values the commands carry: a field the configuration does not
    // give is never sent, nor the gap for continuous stock or the extra feed for labels with
    // gaps.
    std::vector<Field> sent;
    // Why a field asked for cannot be sent: its command needs a value that neither the
    // configuration nor the printer gives. Nothing is to be sent then.
    std::optional<std::string> problem;
};

// The setup commands that put the given fields of wanted on a printer of dotsPerMm; the
// other values the same commands carry keep the printer's current ones.
SetupPlan planSetup(const Configuration &wanted, const Configuration &current,
                    const std::vector<Field> &fields, int32_t dotsPerMm);

struct FieldDifference {
    Field field;
    int64_t left;
    int64_t right;
};

// The fields that differ, in the page's order; a field one side does not give is not compared.
std::vector<FieldDifference> differences(const Configuration &left, const Configuration &right);
