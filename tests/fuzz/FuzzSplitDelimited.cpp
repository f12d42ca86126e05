// Splitting and cutting the reply's text: separators, quotes and keys from the input.
#include "ConfigText.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const char separator = static_cast<char>(input.byte());
    const int mode = input.byte() % 4;
    const int back = input.byte() % 8;
    const std::string key = input.untilZero();
    const std::string text(input.rest());

    for (const std::string &item : SplitDelimited(text, separator))
        (void)CharactersThreeToSeven(item);
    (void)ExtractConfigValue(key, text, mode, back);
    (void)TrimBlanksAndControls(text);
    return 0;
}
