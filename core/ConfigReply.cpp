#include "ConfigReply.h"

#include "ConfigText.h"
#include "NumberText.h"

#include <QString>

namespace {

constexpr const char *kLineBreak = "\r\n";
constexpr int kValueAfterKey = 0;
constexpr int kTextBeforeKey = 1;
constexpr int kTextAfterKey = 2;
// The three characters between the model name and the first "." of the model line.
constexpr int kModelLineBack = 4;
// A printer whose model is in no list is taken for a 200-dpi one.
constexpr int32_t kUnlistedDotsPerMm = 8;
constexpr std::size_t kSetupRecordItems = 17;
constexpr std::size_t kPaperItem = 15;
constexpr std::size_t kPrintMethodItem = 14;

constexpr const char *kOffsetKeys[] = {"Horizontal Offset", "Vertical Offset", "Right Offset",
                                       "Start Offset"};

// Unknown codes select the first item.
template <std::size_t N> int itemOfCode(const std::string &code, const char *const (&codes)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (code == codes[i])
            return static_cast<int>(i);
    return 0;
}

// Only ASCII bytes can make a number, so the bytes need no code page here.
int32_t dotsOf(const std::string &text) {
    return ParseIntOrZero(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

// The paper item is read element by element; a short one stops the read at the first element
// it lacks, after the fields written before it.
void readSetupRecord(ConfigReplyRead &read) {
    const std::vector<std::string> &items = read.items;
    if (items.size() != kSetupRecordItems)
        return;
    const std::vector<std::string> paper = SplitDelimited(items[kPaperItem], ',');
    auto add = [&read](SetupField field, int item, std::string text) {
        read.setupFields.push_back({field, item, std::move(text)});
    };
    auto has = [&read, &paper](std::size_t element) {
        if (element < paper.size())
            return true;
        read.stopError = "List index out of bounds (" + std::to_string(element) + ")";
        return false;
    };
    if (!has(0))
        return;
    add(SetupField::PaperType, itemOfCode(paper[0], kPaperTypeCodes), {});
    add(SetupField::PrintMethod, itemOfCode(items[kPrintMethodItem], kPrintMethodCommands), {});
    if (!has(1))
        return;
    add(SetupField::LabelHeight, 0, paper[1]);
    add(SetupField::LabelWidth, 0, CharactersThreeToSeven(items[2]));
    if (!has(2))
        return;
    add(SetupField::GapFeed, 0, paper[2]);
    if (!has(3))
        return;
    add(SetupField::GapOut, 0, paper[3]);
    add(SetupField::Speed, 0, CharactersThreeToSeven(items[0]));
    add(SetupField::Darkness, 0, CharactersThreeToSeven(items[1]));
    add(SetupField::Rewind, 0, CharactersThreeToSeven(items[5]));
}

} // namespace

std::string ConfigReplyRead::fieldText(SetupField field) const {
    for (const SetupFieldValue &value : setupFields)
        if (value.field == field)
            return value.text;
    return {};
}

ConfigReplyRead ReadConfigReply(const std::string &reply) {
    ConfigReplyRead read;
    read.dotsPerMm = kUnlistedDotsPerMm;

    const std::string detail = ExtractConfigValue(kLineBreak, reply, kTextAfterKey, 0);
    const std::string setupRecord = ExtractConfigValue(kLineBreak, reply, kTextBeforeKey, 0);
    if (!detail.empty()) {
        read.description = ExtractConfigValue(kLineBreak, detail, kTextBeforeKey, 0);
        read.model = ExtractConfigValue(".", read.description, kTextBeforeKey, kModelLineBack);
        read.list = LastMatchingModelList(read.model);
        if (read.list)
            read.dotsPerMm = read.list->dotsPerMm;
    }
    read.serial = ExtractConfigValue("USB S/N:", detail, kValueAfterKey, 0);

    for (std::size_t key = 0; key < read.offsetDots.size(); ++key) {
        read.offsetTexts[key] = ExtractConfigValue(kOffsetKeys[key], detail, kValueAfterKey, 0);
        read.offsetDots[key] = dotsOf(read.offsetTexts[key]);
    }

    // The address line goes on after the address ("IP  10.0.0.5 static"); an address alone
    // has no blank after it and gives nothing.
    const std::string addressLine = ExtractConfigValue("IP", detail, kValueAfterKey, 0);
    read.address = ExtractConfigValue(" ", addressLine, kTextBeforeKey, 0);

    read.items = SplitDelimited(setupRecord, ';');
    readSetupRecord(read);
    return read;
}
