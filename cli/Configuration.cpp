/*
 * Holds the table of setup fields and carries a label setup between a printer's reply, text for
 * people, numbers for files and setup commands. One int64_t per field is the common form: tenths,
 * a whole number or a choice's index, as the field's rule says. configurationFromReply fills a
 * configuration, and setupCommandsFor lays wanted values over current ones and keeps only the
 * commands the given fields need. The four offsets are held twice, as tenths and as reported dots,
 * so an untouched one can go back unchanged. Values are not checked against their ranges here.
 */
#include "Configuration.h"

#include "ConfigText.h"
#include "NumberText.h"
#include "Resolutions.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The position is the kept value: continuous is 0, gap 1, mark 2. fieldIsSent compares with these
// numbers and kRules gives the last index as the maximum, so a new or moved entry touches both.
constexpr const char *kPaperTypes[] = {"continuous", "gap", "mark"};
constexpr const char *kPrintMethods[] = {"thermal-transfer", "direct-thermal"};
// Items of the setup record that the page leaves to its design values, but a printer reports.
constexpr std::size_t kPageCountItem = 3;
constexpr std::size_t kCopyCountItem = 4;
// Gives nominal resolutions: 8 dots per millimetre becomes 200 dpi, 12 becomes 300.
constexpr int32_t kDpiPerDotsPerMm = 25;
// In the order of the reply's offset lines.
constexpr Field kOffsetFields[] = {Field::HorizontalOffset, Field::VerticalOffset,
                                   Field::RightOffset, Field::StartOffset};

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
    // The result is compared with the start of whole commands, so it must be exactly how the
    // field's command begins. Because four fields share ^Q, asking for one of them sends all four.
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
    // Every enumerator has returned above; only a number cast from outside the enum comes this
    // far.
    return "";
}

// The reply's numbers are ASCII with a decimal point, as the page reads them.
QString latin1(const std::string &text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Rounds instead of truncating, since a product that lands just under a whole number in binary
// would otherwise lose a tenth. "50.0" becomes 500.
int64_t tenthsOf(const std::string &text) {
    return std::llround(static_cast<double>(ParseFloatOrZero(latin1(text), QChar('.')) * 10));
}

int64_t integerOf(const std::string &text) {
    return ParseIntOrZero(latin1(text));
}

long double millimetres(int64_t tenths) {
    return static_cast<long double>(tenths) / 10;
}

} // namespace

const std::array<FieldRule, kFieldCount> &fieldRules() {
    return kRules;
}

// Uses the enumerator's number as the index, so the rows of kRules must stand in the order of
// Field. A row out of place would give a field another one's name, kind and range without an
// error.
const FieldRule &ruleOf(Field field) {
    return kRules[static_cast<std::size_t>(field)];
}

// Compares the names exactly, case included; an unknown name gives nothing and the caller words
// the error.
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
        // An index outside the choices shows as "?" instead of reading past the table. Choices
        // return here and so never get a unit.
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
    // The unit follows after one space, which rangeText in the configuration file code counts on
    // when it cuts the unit off again. A label width of 104 gives "104 mm", a darkness of 8 just
    // "8".
    return *rule.unit ? text + " " + rule.unit : text;
}

// Undoes the scaling of tenths only: a label height of 505 gives 50.5, a width of 104 stays 104. A
// choice would come out as its bare index.
double fileNumber(Field field, int64_t value) {
    return ruleOf(field).kind == FieldKind::Tenths ? static_cast<double>(value) / 10
                                                   : static_cast<double>(value);
}

std::optional<Configuration> configurationFromReply(const std::string &reply, std::string &error) {
    const ConfigReplyRead read = ReadConfigReply(reply);
    // The last field of the record the page fills: without it the record was incomplete.
    if (read.setupFields.size() < 9 || read.stopError) {
        error = read.stopError ? "its setup record is cut short (" + *read.stopError + ")"
                               : "no complete setup record in the reply (" +
                                     std::to_string(read.items.size()) + " of 17 items)";
        return std::nullopt;
    }
    Configuration configuration;
    for (const SetupFieldValue &value : read.setupFields) {
        // Choices arrive as an index in item, the other fields as text. Which parser a field gets
        // must agree with its kind in kRules: tenthsOf for Tenths, integerOf for Integer, or the
        // value is off by a factor of ten.
        switch (value.field) {
        case SetupField::PaperType:
            configuration[Field::PaperType] = value.item;
            break;
        case SetupField::PrintMethod:
            configuration[Field::PrintMethod] = value.item;
            break;
        case SetupField::LabelHeight:
            configuration[Field::LabelHeight] = tenthsOf(value.text);
            break;
        case SetupField::LabelWidth:
            configuration[Field::LabelWidth] = integerOf(value.text);
            break;
        case SetupField::GapFeed:
            configuration[Field::Gap] = tenthsOf(value.text);
            break;
        case SetupField::GapOut:
            configuration[Field::Extra] = tenthsOf(value.text);
            break;
        case SetupField::Speed:
            configuration[Field::Speed] = integerOf(value.text);
            break;
        case SetupField::Darkness:
            configuration[Field::Darkness] = integerOf(value.text);
            break;
        case SetupField::Rewind:
            configuration[Field::StopPosition] = integerOf(value.text);
            break;
        }
    }
    // The two counts are not among the setup fields, so they are cut out of the raw items. This
    // has to stay below the completeness test, which returns before any item is indexed.
    configuration[Field::PageCount] = integerOf(CharactersThreeToSeven(read.items[kPageCountItem]));
    configuration[Field::CopyCount] = integerOf(CharactersThreeToSeven(read.items[kCopyCountItem]));
    // The reply gives offsets in dots, and the tenths come from the one-decimal text the page
    // would show. At 8 dots per millimetre, 20 dots are 2.5 mm, kept as 25. The key counts through
    // offsetDots and kOffsetFields together, so both need the same order.
    for (std::size_t key = 0; key < std::size(kOffsetFields); ++key)
        configuration[kOffsetFields[key]] = tenthsOf(
            DotsToMillimetres(read.offsetDots[key], read.dotsPerMm, QChar('.')).toStdString());
    // Filled by position, so the order must follow the members of ReportedIdentity. The last one,
    // readAt, stays empty here.
    configuration.identity = {read.description,
                              read.model,
                              read.serial,
                              read.address,
                              read.dotsPerMm * kDpiPerDotsPerMm,
                              {}};
    // Keeps the exact dots next to the rounded tenths; setupCommandsFor prefers them for an offset
    // that has not changed.
    configuration.offsetDots = read.offsetDots;
    return configuration;
}

bool fieldIsSent(const Configuration &configuration, Field field) {
    // The answer depends on the paper type of this same configuration: 0 is continuous and 1 is
    // gap. Mark stock, 2, sends both the gap and the extra feed.
    const int64_t paperType = configuration[Field::PaperType];
    if (field == Field::Gap)
        return paperType != 0;
    if (field == Field::Extra)
        return paperType != 1;
    return true;
}

std::vector<std::string> setupCommandsFor(const Configuration &wanted, const Configuration &current,
                                          const std::vector<Field> &fields, int32_t dotsPerMm) {
    // Starts from the printer's own values because a command can carry more than the fields asked
    // for. With only the gap given, ^Q still needs a paper type, height and extra feed, and those
    // must be the current ones.
    Configuration merged = current;
    for (Field field : fields)
        merged[field] = wanted[field];
    LabelSetup setup;
    // The narrowing casts lose nothing for values within kRules, where no bound is larger than
    // 9999; the ranges are not tested here.
    setup.paperType = static_cast<int32_t>(merged[Field::PaperType]);
    setup.heightMm = millimetres(merged[Field::LabelHeight]);
    setup.gapMm = millimetres(merged[Field::Gap]);
    setup.extraMm = millimetres(merged[Field::Extra]);
    setup.widthMm = static_cast<int32_t>(merged[Field::LabelWidth]);
    setup.darkness = static_cast<int32_t>(merged[Field::Darkness]);
    setup.speed = static_cast<int32_t>(merged[Field::Speed]);
    setup.pageCount = static_cast<int32_t>(merged[Field::PageCount]);
    setup.copyCount = static_cast<int32_t>(merged[Field::CopyCount]);
    setup.offsetXMm = millimetres(merged[Field::HorizontalOffset]);
    setup.offsetYMm = millimetres(merged[Field::VerticalOffset]);
    setup.rightOffsetMm = millimetres(merged[Field::RightOffset]);
    setup.startOffsetMm = millimetres(merged[Field::StartOffset]);
    setup.stopPositionMm = static_cast<long double>(merged[Field::StopPosition]);
    setup.printMethod = static_cast<int32_t>(merged[Field::PrintMethod]);
    setup.dotsPerMm = dotsPerMm;
    // The page's own commands, in its order; a subset keeps the commands its fields travel in.
    std::vector<std::string> commands;
    // All commands are built and then filtered. Looping over commands on the outside keeps their
    // order whatever the order of fields, and each command is a copy because an offset's may be
    // replaced below.
    for (std::string command : labelSetupCommands(setup, QChar('.'))) {
        for (Field field : fields) {
            if (!command.starts_with(commandPrefixOf(field)))
                continue;
            // An offset that keeps its value is sent as the dots the printer reported, not as dots
            // worked out again from rounded tenths, which could shift it by a dot. Fields that are
            // not offsets, and configurations without reported dots, give nothing here and keep
            // the command as built.
            if (const auto dots = offsetDotsOf(current, field);
                dots && merged[field] == current[field])
                command = setup_commands::withValue(commandPrefixOf(field), *dots);
            // The break after this sends a shared command once: gap and extra feed together still
            // give a single ^Q.
            commands.push_back(command);
            break;
        }
    }
    return commands;
}

// The place in kOffsetFields is also the place in offsetDots, so VerticalOffset reads element 1.
// Dots are absent in a configuration that was not read from a printer's reply.
std::optional<int32_t> offsetDotsOf(const Configuration &configuration, Field field) {
    const auto offset = std::find(std::begin(kOffsetFields), std::end(kOffsetFields), field);
    if (offset == std::end(kOffsetFields) || !configuration.offsetDots)
        return std::nullopt;
    return (
        *configuration.offsetDots)[static_cast<std::size_t>(offset - std::begin(kOffsetFields))];
}

std::optional<int32_t> offsetDotsSent(const std::vector<std::string> &commands, Field field) {
    // The first command with the field's prefix decides, and everything after the prefix is read
    // as the number. Meant for offsets only: the field is not tested, and ^Q, for one, carries
    // more than a single value.
    const std::string prefix = commandPrefixOf(field);
    for (const std::string &command : commands)
        if (command.starts_with(prefix))
            return ParseIntOrZero(latin1(command.substr(prefix.size())));
    return std::nullopt;
}

// Compares the kept values alone. Identity and reported dots do not count, so two offsets whose
// dots differ but round to the same tenth are equal.
std::vector<FieldDifference> differences(const Configuration &left, const Configuration &right) {
    std::vector<FieldDifference> found;
    for (const FieldRule &rule : kRules)
        if (left[rule.field] != right[rule.field])
            found.push_back({rule.field, left[rule.field], right[rule.field]});
    return found;
}
