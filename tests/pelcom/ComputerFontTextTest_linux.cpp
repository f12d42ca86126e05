// On Linux the library draws text with the program's Qt, whose fonts need a QGuiApplication.
#include "imaging/ComputerFontText.h"

#include <gtest/gtest.h>

namespace pelcom {
namespace {

TEST(ComputerFontText, IsRefusedWithoutAGuiApplication) {
    FontText request;
    request.ansiText = "Hi";
    request.fontName = "Arial";
    request.height = 24;
    PlacedBitmap placed;
    EXPECT_EQ(drawFontText(request, placed), FontTextOutcome::Refused);
}

} // namespace
} // namespace pelcom
