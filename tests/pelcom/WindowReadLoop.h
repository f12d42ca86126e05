// The window's way of collecting a reply through the library: up to 16 reads of 2049 bytes,
// ending at the first that brings nothing.
#pragma once

#include <string>

namespace pelcom_test {

struct WindowRead {
    std::string reply;
    int calls = 0;
};

WindowRead readReplyLikeWindow();

} // namespace pelcom_test
