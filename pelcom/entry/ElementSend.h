// What the element entry points share: a built command goes out whole, or the call fails.
#pragma once

#include "connection/CurrentConnection.h"
#include "imaging/ComputerFontText.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pelcom {

inline int32_t sendElement(const std::optional<std::string> &command) {
    return command && writeToPrinter(*command) ? 1 : 0;
}

// Draws text in a computer font and sends the command `build` makes of the picture. Text that
// draws no dot sends nothing and succeeds; text that cannot be drawn fails.
template <typename Build> int32_t sendDrawnText(const FontText &request, Build build) {
    PlacedBitmap placed;
    switch (drawFontText(request, placed)) {
    case FontTextOutcome::Refused:
        return 0;
    case FontTextOutcome::NoInk:
        return 1;
    case FontTextOutcome::Drawn:
        break;
    }
    return sendElement(build(placed));
}

} // namespace pelcom
