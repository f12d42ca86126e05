#include "imaging/Halftone.h"

#include <algorithm>
#include <array>

namespace pelcom {
namespace {

constexpr int kHalf = 128;

MonoBitmap threshold(const GreyImage &image) {
    MonoBitmap out(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) < kHalf)
                out.setDot(x, y);
    return out;
}

MonoBitmap orderedBayer(const GreyImage &image) {
    static constexpr std::array<std::array<int, 8>, 8> kBayer = {{
        {0, 32, 8, 40, 2, 34, 10, 42},
        {48, 16, 56, 24, 50, 18, 58, 26},
        {12, 44, 4, 36, 14, 46, 6, 38},
        {60, 28, 52, 20, 62, 30, 54, 22},
        {3, 35, 11, 43, 1, 33, 9, 41},
        {51, 19, 59, 27, 49, 17, 57, 25},
        {15, 47, 7, 39, 13, 45, 5, 37},
        {63, 31, 55, 23, 61, 29, 53, 21},
    }};
    MonoBitmap out(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Cell thresholds 2, 6, ... 254: pure black always prints, pure white never does.
            int cellThreshold = kBayer[y % 8][x % 8] * 4 + 2;
            if (image.at(x, y) < cellThreshold)
                out.setDot(x, y);
        }
    return out;
}

struct Spread {
    int dx;
    int dy;
    float share;
};

// Error diffusion over rows of floats; the spread offsets are for a left-to-right row and are
// mirrored on right-to-left rows when serpentine.
template <std::size_t N>
MonoBitmap diffuse(const GreyImage &image, const std::array<Spread, N> &spread, bool serpentine) {
    MonoBitmap out(image.width, image.height);
    const int width = image.width;
    // Three rows of error: this one and the two below (Atkinson reaches two down).
    std::array<std::vector<float>, 3> error;
    for (auto &row : error)
        row.assign(static_cast<std::size_t>(width) + 4, 0.0f);
    auto cell = [&](int row, int x) -> float & {
        return error[row][static_cast<std::size_t>(x + 2)];
    };

    for (int y = 0; y < image.height; ++y) {
        bool leftToRight = !serpentine || y % 2 == 0;
        int direction = leftToRight ? 1 : -1;
        for (int i = 0; i < width; ++i) {
            int x = leftToRight ? i : width - 1 - i;
            float value = static_cast<float>(image.at(x, y)) + cell(0, x);
            float printed = value < kHalf ? 0.0f : 255.0f;
            if (printed == 0.0f)
                out.setDot(x, y);
            float residue = value - printed;
            for (const Spread &s : spread) {
                int tx = x + s.dx * direction;
                if (tx >= 0 && tx < width)
                    cell(s.dy, tx) += residue * s.share;
            }
        }
        std::rotate(error.begin(), error.begin() + 1, error.end());
        error[2].assign(error[2].size(), 0.0f);
    }
    return out;
}

} // namespace

MonoBitmap toMonochrome(const GreyImage &image, Halftone method) {
    switch (method) {
    case Halftone::Threshold:
        return threshold(image);
    case Halftone::OrderedBayer:
        return orderedBayer(image);
    case Halftone::FloydSteinberg:
        return diffuse(
            image,
            std::array<Spread, 4>{
                {{1, 0, 7.0f / 16}, {-1, 1, 3.0f / 16}, {0, 1, 5.0f / 16}, {1, 1, 1.0f / 16}}},
            true);
    case Halftone::Atkinson:
        return diffuse(image,
                       std::array<Spread, 6>{{{1, 0, 1.0f / 8},
                                              {2, 0, 1.0f / 8},
                                              {-1, 1, 1.0f / 8},
                                              {0, 1, 1.0f / 8},
                                              {1, 1, 1.0f / 8},
                                              {0, 2, 1.0f / 8}}},
                       false);
    }
    return threshold(image);
}

} // namespace pelcom
