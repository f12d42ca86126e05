#include "ConfigText.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {
// Reply bytes >= 0x80 are characters of the code page, not control characters.
bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}
} // namespace

std::string TrimBlanksAndControls(std::string_view text) {
    auto first = std::find_if_not(text.begin(), text.end(), isBlankOrControl);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isBlankOrControl).base();
    return first < last ? std::string(first, last) : std::string();
}

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::size_t kValueWindow = 100;
constexpr std::size_t kDetailWindow = 2000;

// The printer's replies are read as zero-terminated text, so nothing after a zero byte is found.
std::string_view searchable(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

std::string valueAfterKey(std::string_view afterKey) {
    std::string_view window = searchable(afterKey.substr(0, kValueWindow));
    std::size_t lineEnd = window.find(kLineBreak);
    return lineEnd == std::string_view::npos ? std::string()
                                             : TrimBlanksAndControls(window.substr(0, lineEnd));
}

std::string textBeforeKey(std::string_view text, std::size_t keyPosition, int back) {
    // 64-bit so that an extreme `back` cannot overflow.
    int64_t length = static_cast<int64_t>(keyPosition) + 1 - back;
    if (length <= 0)
        return {};
    return TrimBlanksAndControls(text.substr(0, static_cast<std::size_t>(length)));
}

} // namespace

std::string ExtractConfigValue(const std::string &key, const std::string &source, int mode,
                               int back) {
    if (key.empty() || source.empty())
        return {};
    const std::string text = source + std::string(kLineBreak);
    const std::size_t keyPosition = searchable(text).find(key);
    if (keyPosition == std::string_view::npos)
        return {};
    const std::string_view afterKey = std::string_view(text).substr(keyPosition + key.size());
    switch (mode) {
    case 0:
        return valueAfterKey(afterKey);
    case 1:
        return textBeforeKey(text, keyPosition, back);
    case 2:
        return TrimBlanksAndControls(afterKey.substr(0, kDetailWindow));
    default:
        return {};
    }
}

namespace {

class DelimitedReader {
  public:
    DelimitedReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    std::vector<std::string> items() {
        std::vector<std::string> result;
        skipBlanks();
        while (!atEnd()) {
            result.push_back(peek() == '"' ? quotedItem() : plainItem());
            skipBlanks();
            if (!atEnd() && peek() == separator_) {
                ++pos_;
                if (atEnd())
                    result.emplace_back();
                skipBlanks();
            }
        }
        return result;
    }

  private:
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }

    void skipBlanks() {
        while (!atEnd() && isBlankOrControl(peek()))
            ++pos_;
    }

    std::string plainItem() {
        std::size_t start = pos_;
        while (!atEnd() && !isBlankOrControl(peek()) && peek() != separator_)
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // Without a closing quote the item runs to the end of the text.
    std::string quotedItem() {
        std::string item;
        ++pos_;
        while (!atEnd()) {
            char c = text_[pos_++];
            if (c != '"') {
                item += c;
            } else if (!atEnd() && peek() == '"') {
                item += '"';
                ++pos_;
            } else {
                break;
            }
        }
        return item;
    }

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<std::string> SplitDelimited(const std::string &text, char separator) {
    return DelimitedReader(text, separator).items();
}

std::string CharactersThreeToSeven(const std::string &item) {
    return item.size() <= 2 ? std::string() : item.substr(2, 5);
}
