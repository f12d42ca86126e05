// What the element entry points share: a built command goes out whole, or the call fails.
#pragma once

#include "CurrentConnection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pelcom {

inline int32_t sendElement(const std::optional<std::string> &command) {
    return command && writeToPrinter(*command) ? 1 : 0;
}

} // namespace pelcom
