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

// "50.0 mm", "8", "gap".
std::string shownValue(Field field, int64_t value);
// For files: tenths as a decimal number, integers as they are, choices by name.
double fileNumber(Field field, int64_t value);

// What the printer says of itself; information only, never written back.
struct ReportedIdentity {
    std::string description;
    std::string model;
    std::string serial;
    std::string address;
    int32_t resolutionDpi = 0;
    std::string readAt; // ISO 8601, UTC
};

struct Configuration {
    std::array<int64_t, kFieldCount> values{};
    ReportedIdentity identity;
    // The offsets in dots as a printer reported them; one decimal of a millimetre can miss a
    // dot, so an offset left as it was goes back as these.
    std::optional<std::array<int32_t, 4>> offsetDots;

    int64_t operator[](Field field) const { return values[static_cast<std::size_t>(field)]; }
    int64_t &operator[](Field field) { return values[static_cast<std::size_t>(field)]; }
};

// The configuration as the label page would show it after a read; nothing when the reply holds
// no complete setup record, with why in the error.
std::optional<Configuration> configurationFromReply(const std::string &reply, std::string &error);

// The fields whose commands a setup sends: the gap is not sent for continuous stock, the extra
// feed not for labels with gaps.
bool fieldIsSent(const Configuration &configuration, Field field);

// The setup commands that put the given fields on a printer of dotsPerMm, in the page's order;
// fields not given keep the printer's current value from `current`.
std::vector<std::string> setupCommandsFor(const Configuration &wanted, const Configuration &current,
                                          const std::vector<Field> &fields, int32_t dotsPerMm);

// An offset as the printer holds it, in dots, when it reported it; nothing for other fields.
std::optional<int32_t> offsetDotsOf(const Configuration &configuration, Field field);
// The dots an offset's command among commands carries; nothing when none carries it.
std::optional<int32_t> offsetDotsSent(const std::vector<std::string> &commands, Field field);

struct FieldDifference {
    Field field;
    int64_t left;
    int64_t right;
};

// The fields that differ, in the page's order.
std::vector<FieldDifference> differences(const Configuration &left, const Configuration &right);
