#include "configuration/Configuration.h"

#include "ConfigText.h"
#include "NumberText.h"
#include "Resolutions.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <regex>
#include <string_view>

namespace {

constexpr const char *kPaperTypes[] = {"continuous", "gap", "mark"};
constexpr const char *kPrintMethods[] = {"thermal-transfer", "direct-thermal"};
// Items of the setup record that the page leaves to its design values, but a printer reports.
constexpr std::size_t kPageCountItem = 3;
constexpr std::size_t kCopyCountItem = 4;
constexpr std::size_t kSetupRecordItems = 17;
constexpr std::size_t kPrintMethodItem = 14;
constexpr std::size_t kPaperItem = 15;
constexpr int32_t kDpiPerDotsPerMm = 25;

// Wide enough for any label a printer of this maker takes; a value outside is a typing error.
const std::array<FieldRule, kFieldCount> kRules{{
    {Field::PaperType, "paperType", "paper type", "", FieldKind::Choice, 0, 2, kPaperTypes},
    {Field::PrintMethod, "printMethod", "print method", "", FieldKind::Choice, 0, 1, kPrintMethods},
    {Field::LabelHeight, "labelHeightMm", "label height", "mm", FieldKind::Tenths, 10, 3000, {}},
    {Field::LabelWidth, "labelWidthMm", "label width", "mm", FieldKind::Integer, 1, 300, {}},
    {Field::Gap, "gapMm", "gap or mark height", "mm", FieldKind::Tenths, 0, 1000, {}},
    {Field::Extra,
     "extraMm",
     "extra feed or mark offset",
     "mm",
     FieldKind::Tenths,
     -1000,
     1000,
     {}},
    {Field::Darkness, "darkness", "darkness", "", FieldKind::Integer, 0, 30, {}},
    {Field::Speed, "speed", "speed", "in/s", FieldKind::Integer, 1, 14, {}},
    {Field::PageCount, "pageCount", "labels", "", FieldKind::Integer, 1, 9999, {}},
    {Field::CopyCount, "copyCount", "copies", "", FieldKind::Integer, 1, 9999, {}},
    {Field::HorizontalOffset,
     "horizontalOffsetMm",
     "horizontal offset",
     "mm",
     FieldKind::Tenths,
     -1000,
     1000,
     {}},
    {Field::VerticalOffset,
     "verticalOffsetMm",
     "vertical offset",
     "mm",
     FieldKind::Tenths,
     -1000,
     1000,
     {}},
    {Field::RightOffset, "rightOffsetMm", "right offset", "mm", FieldKind::Tenths, -1000, 1000, {}},
    {Field::StartOffset, "startOffsetMm", "start offset", "mm", FieldKind::Tenths, -1000, 1000, {}},
    {Field::StopPosition,
     "stopPositionMm",
     "stop position",
     "mm",
     FieldKind::Integer,
     -100,
     100,
     {}},
}};

// The command each field travels in: the label-height command carries four.
const char *commandPrefixOf(Field field) {
    using namespace setup_commands;
    switch (field) {
    case Field::PaperType:
    case Field::LabelHeight:
    case Field::Gap:
    case Field::Extra:
        return "^Q";
    case Field::PrintMethod:
        return "^A";
    case Field::LabelWidth:
        return kLabelWidth;
    case Field::Darkness:
        return kDarkness;
    case Field::Speed:
        return kSpeed;
    case Field::PageCount:
        return kPageCount;
    case Field::CopyCount:
        return kCopyCount;
    case Field::HorizontalOffset:
        return kOffsetX;
    case Field::VerticalOffset:
        return kOffsetY;
    case Field::RightOffset:
        return kRightOffset;
    case Field::StartOffset:
        return kStartOffset;
    case Field::StopPosition:
        return kStopPosition;
    }
    return "";
}

// The reply's numbers are ASCII with a decimal point, as the page reads them.
QString latin1(const std::string &text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The page reads a text that is no number as 0; these tell a real 0 from no number at all.
// (Not Qt's expressions: their just-in-time compiler faults under Wine.)
const std::regex kZeroInteger(R"(\s*[+-]?(0+|(\$|0?[xX])0+))");
const std::regex kZeroDecimal(R"(\s*[+-]?\s*(0+\.?0*|\.0+)([eE][+-]?[0-9]+)?\s*)");
// Far beyond any label; a larger value cannot be kept in tenths.
constexpr long double kLargestMillimetres = 1e12L;

std::optional<int64_t> integerIn(const std::string &text) {
    const int32_t value = ParseIntOrZero(latin1(text));
    if (value == 0 && !std::regex_match(text, kZeroInteger))
        return std::nullopt;
    return value;
}

std::optional<int64_t> tenthsIn(const std::string &text) {
    const long double value = ParseFloatOrZero(latin1(text), QChar('.'));
    if ((value == 0 && !std::regex_match(text, kZeroDecimal)) ||
        std::fabs(value) > kLargestMillimetres)
        return std::nullopt;
    return std::llround(static_cast<double>(value * 10));
}

template <std::size_t N>
std::optional<int64_t> choiceIn(const std::string &code, const char *const (&codes)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (code == codes[i])
            return static_cast<int64_t>(i);
    return std::nullopt;
}

// As the page shows dots: in millimetres with one decimal.
std::optional<int64_t> tenthsOfDots(int32_t dots, int32_t dotsPerMm) {
    return tenthsIn(DotsToMillimetres(dots, dotsPerMm, QChar('.')).toStdString());
}

long double millimetres(int64_t tenths) {
    return static_cast<long double>(tenths) / 10;
}

std::optional<std::size_t> offsetIndex(Field field) {
    const auto offset = std::find(std::begin(kOffsetFields), std::end(kOffsetFields), field);
    if (offset == std::end(kOffsetFields))
        return std::nullopt;
    return static_cast<std::size_t>(offset - std::begin(kOffsetFields));
}

// The fields a setup command carries; the label-height command carries the gap only where the
// paper has gaps or marks, and the extra feed only where it has no gaps.
std::vector<Field> fieldsCarried(const char *prefix, const std::optional<int64_t> &paperType) {
    std::vector<Field> carried;
    for (const FieldRule &rule : kRules) {
        if (std::string_view(commandPrefixOf(rule.field)) != prefix)
            continue;
        if (paperType && ((rule.field == Field::Gap && *paperType == 0) ||
                          (rule.field == Field::Extra && *paperType == 1)))
            continue;
        carried.push_back(rule.field);
    }
    return carried;
}

const char *prefixOfCommand(const std::string &command) {
    for (const FieldRule &rule : kRules)
        if (command.starts_with(commandPrefixOf(rule.field)))
            return commandPrefixOf(rule.field);
    return "";
}

bool contains(const std::vector<Field> &fields, Field field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

} // namespace

const std::array<FieldRule, kFieldCount> &fieldRules() {
    return kRules;
}

const FieldRule &ruleOf(Field field) {
    return kRules[static_cast<std::size_t>(field)];
}

std::optional<Field> fieldNamed(const std::string &name) {
    for (const FieldRule &rule : kRules)
        if (name == rule.name)
            return rule.field;
    return std::nullopt;
}

std::string shownValue(Field field, int64_t value) {
    const FieldRule &rule = ruleOf(field);
    std::string text;
    switch (rule.kind) {
    case FieldKind::Choice:
        return value >= 0 && static_cast<std::size_t>(value) < rule.choices.size()
                   ? rule.choices[static_cast<std::size_t>(value)]
                   : "?";
    case FieldKind::Tenths:
        text = FormatOneDecimal(millimetres(value), QChar('.')).toStdString();
        break;
    case FieldKind::Integer:
        text = std::to_string(value);
        break;
    }
    return *rule.unit ? text + " " + rule.unit : text;
}

double fileNumber(Field field, int64_t value) {
    return ruleOf(field).kind == FieldKind::Tenths ? static_cast<double>(value) / 10
                                                   : static_cast<double>(value);
}

bool withinRange(Field field, int64_t value) {
    const FieldRule &rule = ruleOf(field);
    return value >= rule.minimum && value <= rule.maximum;
}

int32_t Configuration::dotsPerMm() const {
    for (const Resolution &resolution : kResolutions)
        if (std::to_string(identity.resolutionDpi) == resolution.dpi)
            return resolution.dotsPerMm;
    return 0;
}

std::string incompleteAnswer(const std::string &why) {
    return "the printer's answer was incomplete (" + why + ")";
}

std::optional<Configuration> configurationFromReply(const std::string &reply, std::string &error) {
    const ConfigReplyRead read = ReadConfigReply(reply);
    auto incomplete = [&error](const std::string &why) -> std::optional<Configuration> {
        error = incompleteAnswer(why);
        return std::nullopt;
    };
    if (reply.empty())
        return incomplete("it is empty");
    if (!reply.ends_with("\r\n"))
        return incomplete("its last line has no line end");
    if (read.items.size() != kSetupRecordItems)
        return incomplete("the setup record has " + std::to_string(read.items.size()) + " of " +
                          std::to_string(kSetupRecordItems) + " items");
    if (read.stopError)
        return incomplete("the setup record's paper item has " +
                          std::to_string(SplitDelimited(read.items[kPaperItem], ',').size()) +
                          " of 4 values");
    Configuration configuration;
    const std::string paperCode = SplitDelimited(read.items[kPaperItem], ',').front();
    configuration[Field::PaperType] = choiceIn(paperCode, kPaperTypeCodes);
    configuration[Field::PrintMethod] =
        choiceIn(read.items[kPrintMethodItem], kPrintMethodCommands);
    const std::pair<SetupField, Field> decimals[] = {{SetupField::LabelHeight, Field::LabelHeight},
                                                     {SetupField::GapFeed, Field::Gap},
                                                     {SetupField::GapOut, Field::Extra}};
    for (const auto &[from, to] : decimals)
        configuration[to] = tenthsIn(read.fieldText(from));
    const std::pair<SetupField, Field> integers[] = {{SetupField::LabelWidth, Field::LabelWidth},
                                                     {SetupField::Speed, Field::Speed},
                                                     {SetupField::Darkness, Field::Darkness},
                                                     {SetupField::Rewind, Field::StopPosition}};
    for (const auto &[from, to] : integers)
        configuration[to] = integerIn(read.fieldText(from));
    configuration[Field::PageCount] = integerIn(CharactersThreeToSeven(read.items[kPageCountItem]));
    configuration[Field::CopyCount] = integerIn(CharactersThreeToSeven(read.items[kCopyCountItem]));
    for (std::size_t key = 0; key < kOffsetCount; ++key) {
        if (!integerIn(read.offsetTexts[key]))
            continue;
        configuration.offsetDots[key] = read.offsetDots[key];
        configuration[kOffsetFields[key]] = tenthsOfDots(read.offsetDots[key], read.dotsPerMm);
    }
    configuration.identity = {read.description,
                              read.model,
                              read.serial,
                              read.address,
                              read.dotsPerMm * kDpiPerDotsPerMm,
                              {}};
    return configuration;
}

int32_t offsetDotsFor(int64_t tenths, int32_t dotsPerMm) {
    // As the page's setup converts, so that what is compared is what is sent.
    return TruncateToInt(millimetres(tenths) * static_cast<long double>(dotsPerMm));
}

bool holdsValue(const Configuration &printer, Field field, int64_t value) {
    const std::optional<int64_t> held = printer[field];
    if (!held)
        return false;
    if (*held == value)
        return true;
    const std::optional<std::size_t> offset = offsetIndex(field);
    const int32_t dotsPerMm = printer.dotsPerMm();
    return offset && printer.offsetDots[*offset] && dotsPerMm > 0 &&
           offsetDotsFor(value, dotsPerMm) == *printer.offsetDots[*offset];
}

SetupPlan planSetup(const Configuration &wanted, const Configuration &current,
                    const std::vector<Field> &fields, int32_t dotsPerMm) {
    std::vector<Field> asked;
    Configuration merged = current;
    for (Field field : fields)
        if (wanted[field] && !contains(asked, field)) {
            asked.push_back(field);
            merged[field] = wanted[field];
        }
    auto value = [&merged](Field field) { return merged[field].value_or(0); };
    LabelSetup setup;
    // Every command is built; those whose values are missing are never sent.
    setup.paperType = static_cast<int32_t>(merged[Field::PaperType].value_or(1));
    setup.heightMm = millimetres(value(Field::LabelHeight));
    setup.gapMm = millimetres(value(Field::Gap));
    setup.extraMm = millimetres(value(Field::Extra));
    setup.widthMm = static_cast<int32_t>(value(Field::LabelWidth));
    setup.darkness = static_cast<int32_t>(value(Field::Darkness));
    setup.speed = static_cast<int32_t>(value(Field::Speed));
    setup.pageCount = static_cast<int32_t>(value(Field::PageCount));
    setup.copyCount = static_cast<int32_t>(value(Field::CopyCount));
    setup.offsetXMm = millimetres(value(Field::HorizontalOffset));
    setup.offsetYMm = millimetres(value(Field::VerticalOffset));
    setup.rightOffsetMm = millimetres(value(Field::RightOffset));
    setup.startOffsetMm = millimetres(value(Field::StartOffset));
    setup.stopPositionMm = static_cast<long double>(value(Field::StopPosition));
    setup.printMethod = static_cast<int32_t>(merged[Field::PrintMethod].value_or(0));
    setup.dotsPerMm = dotsPerMm;

    SetupPlan plan;
    for (std::string command : labelSetupCommands(setup, QChar('.'))) {
        const char *prefix = prefixOfCommand(command);
        const std::vector<Field> carried = fieldsCarried(prefix, merged[Field::PaperType]);
        const auto askedHere = std::find_if(carried.begin(), carried.end(),
                                            [&](Field f) { return contains(asked, f); });
        if (askedHere == carried.end())
            continue;
        for (Field needed : carried)
            if (!merged[needed])
                return {{},
                        {},
                        std::string("the ") + ruleOf(*askedHere).label +
                            " cannot be sent: neither the file nor the printer gives the " +
                            ruleOf(needed).label};
        if (const std::optional<std::size_t> offset = offsetIndex(carried.front())) {
            const Field field = carried.front();
            // Dots read from a printer of this resolution go back as they were, unless the value
            // changed since.
            const std::optional<int32_t> wantedDots = wanted.offsetDots[*offset];
            if (wantedDots && wanted.dotsPerMm() == dotsPerMm &&
                tenthsOfDots(*wantedDots, dotsPerMm) == merged[field])
                command = setup_commands::withValue(prefix, *wantedDots);
            else if (current.offsetDots[*offset] && holdsValue(current, field, *merged[field]))
                command = setup_commands::withValue(prefix, *current.offsetDots[*offset]);
        }
        plan.commands.push_back(command);
        for (Field field : carried)
            if (contains(asked, field))
                plan.sent.push_back(field);
    }
    std::sort(plan.sent.begin(), plan.sent.end());
    return plan;
}

std::vector<FieldDifference> differences(const Configuration &left, const Configuration &right) {
    std::vector<FieldDifference> found;
    for (const FieldRule &rule : kRules) {
        const std::optional<int64_t> l = left[rule.field];
        const std::optional<int64_t> r = right[rule.field];
        if (!l || !r || holdsValue(left, rule.field, *r) || holdsValue(right, rule.field, *l))
            continue;
        found.push_back({rule.field, *l, *r});
    }
    return found;
}
