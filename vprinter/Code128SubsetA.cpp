/*
 * Turns a string into the dark and light modules of a Code 128 symbol that begins in set A. The
 * text first becomes a list of symbol values, which is closed by the check value and the stop;
 * each value then picks its row of widths in the table. The values must be complete before any
 * module is drawn, because the check depends on all of them.
 */
#include "Code128SubsetA.h"

#include <array>

namespace vprinter {
namespace {

// Bar and space widths in modules of each symbol character, by value; the stop has seven.
constexpr std::array<const char *, 107> kPatterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122",  "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123",  "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",  "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311",  "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411",  "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412",  "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211",  "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113",  "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

constexpr int kShift = 98;
constexpr int kStartA = 103;
constexpr int kStop = 106;

} // namespace

std::optional<std::vector<bool>> code128SubsetA(const std::string &data) {
    std::vector<int> values{kStartA};
    for (char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x7F)
            return std::nullopt;
        // Shift applies to one character only, so each of these needs its own. An "a" (61 hex)
        // becomes 98, 65.
        if (byte >= 0x60)
            values.push_back(kShift);
        // Set A: blank to underscore from 0, control characters from 64; set B after Shift:
        // blank to DEL from 0.
        values.push_back(byte < 0x20 ? byte + 64 : byte - 0x20);
    }
    // The start counts once and each later value times its position, a Shift included. For "A"
    // that is 103 + 1 x 33 = 136, and modulo 103 the check is 33.
    int check = kStartA;
    for (std::size_t i = 1; i < values.size(); ++i)
        check += static_cast<int>(i) * values[i];
    values.push_back(check % 103);
    values.push_back(kStop);

    std::vector<bool> modules;
    for (int value : values) {
        // Each pattern starts with a bar and then alternates; the stop's seventh width gives the
        // symbol a closing bar.
        bool dark = true;
        for (const char *width = kPatterns[std::size_t(value)]; *width; ++width, dark = !dark)
            modules.insert(modules.end(), std::size_t(*width - '0'), dark);
    }
    return modules;
}

} // namespace vprinter
