// One printed label: its elements between the label start and the label end.
#pragma once

#include "FPrinter.h"

// The computer font of the test label and the demonstrations.
inline constexpr const char *kLabelFont = "Arial";

template <typename DrawElements> void printLabel(DrawElements &&drawElements) {
    PrnLabelStart();
    drawElements();
    PrnLabelEnd();
}
